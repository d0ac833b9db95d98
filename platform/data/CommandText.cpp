/*
 * Text helpers for command strings. Lines are split at any break and joined with CR LF.
 * Placeholders ":name" are swapped for "?", and escapeForParameterParsing undoes what that would
 * change. Two scanners look for set-operator words or a table name. The parameter functions track
 * one quoted flag flipped by any of three quote characters, while the scanners skip each quoted
 * run or comment to its own closer.
 */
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
        // CR LF counts as one break, so "a\r\nb" gives "a" and "b" while "a\n\nb" gives "a", ""
        // and "b".
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line; a break at the end adds none.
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
            // A doubled colon stays one colon and names nothing.
            if (i + 1 < n && command[i + 1] == u':') {
                parsed.text += u':';
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < n && !endsName(command[end]))
                ++end;
            // A colon right before a blank gives an empty name, yet still a "?".
            parsed.parameterNames.append(command.mid(i + 1, end - i - 1));
            parsed.text += u'?';
            // The loop's increment lands on the character that ended the name, which is then
            // copied as it is. For example, "id = :id)" becomes "id = ?)" with the name "id".
            i = end - 1;
            continue;
        }
        parsed.text += c;
    }
    return parsed;
}

QString escapeForParameterParsing(const QString& command)
{
    QString escaped;
    escaped.reserve(command.size());
    bool quoted = false;
    for (const QChar c : command) {
        if (isQuote(c))
            quoted = !quoted;
        else if (c == u':' && !quoted)
            escaped += u':';
        escaped += c;
    }
    return escaped;
}

namespace {

// The index just past a quoted text or comment starting at `at`, or `at` when none starts there.
qsizetype skipQuotedOrComment(const QString& text, qsizetype at)
{
    const QChar c = text[at];
    const QChar next = at + 1 < text.size() ? text[at + 1] : QChar();
    QString close;
    if (c == u'\'' || c == u'"' || c == u'`')
        close = c;
    else if (c == u'[')
        close = QStringLiteral("]");
    else if (c == u'-' && next == u'-')
        close = QStringLiteral("\n");
    else if (c == u'/' && next == u'*')
        close = QStringLiteral("*/");
    else
        return at;
    const qsizetype end = text.indexOf(close, at + (close.size() == 2 ? 2 : 1));
    return end < 0 ? text.size() : end + close.size();
}

bool isWordCharacter(QChar c)
{
    // "@", "#" and "$" join words, so "@union" is one word and not the operator.
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

qsizetype wordEnd(const QString& text, qsizetype at)
{
    while (at < text.size() && isWordCharacter(text[at]))
        ++at;
    return at;
}

bool opensQuotedName(QChar c)
{
    return c == u'"' || c == u'`' || c == u'[';
}

// The name quoted from `at`, with a doubled closing character read as one; `at` moves past its end.
QString quotedName(const QString& text, qsizetype& at)
{
    // A bracketed name closes with "]" and the others with their opener; "a]]b" in brackets reads
    // as "a]b". An unclosed name runs to the end of the text.
    const QChar close = text[at] == u'[' ? QChar(u']') : text[at];
    QString name;
    for (++at; at < text.size(); ++at) {
        if (text[at] != close) {
            name += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == close) {
            name += close;
            ++at;
        } else {
            ++at;
            break;
        }
    }
    return name;
}

} // namespace

bool combinesQueries(const QString& command)
{
    static const QStringList setOperators{QStringLiteral("union"), QStringLiteral("except"), QStringLiteral("intersect")};
    qsizetype at = 0;
    while (at < command.size()) {
        const qsizetype skipped = skipQuotedOrComment(command, at);
        if (skipped != at) {
            at = skipped;
        } else if (isWordCharacter(command[at])) {
            const qsizetype end = wordEnd(command, at);
            // The whole word is compared, so "reunion" does not match.
            if (setOperators.contains(command.mid(at, end - at).toLower()))
                return true;
            at = end;
        } else {
            ++at;
        }
    }
    return false;
}

bool namesTable(const QString& command, const QString& table)
{
    qsizetype at = 0;
    while (at < command.size()) {
        QString name;
        // Double quotes, backquotes and brackets are read as names before the skip is tried, so
        // the skip here passes over only single-quoted literals and comments.
        if (opensQuotedName(command[at])) {
            name = quotedName(command, at);
        } else if (isWordCharacter(command[at])) {
            const qsizetype end = wordEnd(command, at);
            // "." is no word character, so "main.t" yields "main" and then "t".
            name = command.mid(at, end - at);
            at = end;
        } else {
            const qsizetype skipped = skipQuotedOrComment(command, at);
            // With nothing skipped, one character moves the scan on.
            at = skipped != at ? skipped : at + 1;
            continue;
        }
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace data
