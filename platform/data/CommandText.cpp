#include "CommandText.h"

namespace data {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList& lines)
{
    QString command;
    for (const QString& line : lines)
        command += line + QStringLiteral("\r\n");
    return command;
}

namespace {

bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"' || c == u'`';
}

bool endsName(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u' ' || c == u')' || c == u',' || c == u';';
}

} // namespace

ParsedCommand parseParameters(const QString& command)
{
    ParsedCommand parsed;
    parsed.text.reserve(command.size());
    bool quoted = false;
    const qsizetype n = command.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = command[i];
        if (isQuote(c)) {
            quoted = !quoted;
        } else if (c == u':' && !quoted) {
            if (i + 1 < n && command[i + 1] == u':') {
                parsed.text += u':';
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < n && !endsName(command[end]))
                ++end;
            parsed.parameterNames.append(command.mid(i + 1, end - i - 1));
            parsed.text += u'?';
            i = end - 1;
            continue;
        }
        parsed.text += c;
    }
    return parsed;
}

} // namespace data
