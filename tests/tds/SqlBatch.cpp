/*
 * Extracts a batch's text and recognizes the two kinds of batch that the session answers itself: a
 * lone USE statement and a batch made only of SET statements.
 */
#include "tds/SqlBatch.h"

#include "tds/Wire.h"

#include <QRegularExpression>

namespace tds {

using namespace Qt::Literals::StringLiterals;

QString sqlBatchText(const QByteArray& payload)
{
    qsizetype textStart = 0;
    if (payload.size() >= 4) {
        // The leading 32-bit value is taken as the total header length; it is skipped only when it
        // lies between 4 and the payload size, otherwise the text starts at byte 0.
        const qsizetype headersLength = wire::readU32(payload, 0);
        if (headersLength >= 4 && headersLength <= payload.size())
            textStart = headersLength;
    }
    // An odd trailing byte is dropped. Example: 11 bytes after the headers give 10 bytes, which is
    // 5 characters.
    const qsizetype bytes = (payload.size() - textStart) & ~qsizetype(1);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(payload.constData() + textStart), bytes / 2);
}

std::optional<QString> useStatementTarget(const QString& text)
{
    // A bracketed name writes each "]" in it as "]]".
    static const QRegularExpression use(u"^use\\s+(?:\\[((?:[^\\]]|\\]\\])+)\\]|\"([^\"]+)\"|([^\\s;\\[\\]\"]+))\\s*;?$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = use.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Group 1 holds a bracketed name, 2 a quoted name and 3 a bare one. Example: "use [a]]b]"
    // yields "a]b".
    if (match.capturedLength(1) > 0)
        return match.captured(1).replace(u"]]"_s, u"]"_s);
    for (int group = 2; group <= 3; ++group) {
        if (match.capturedLength(group) > 0)
            return match.captured(group);
    }
    return std::nullopt;
}

std::optional<SetStatements> setStatements(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;\\r\\n]+"));
    static const QRegularExpression setStart(QStringLiteral("^set\\s+\\w"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression textSize(QStringLiteral("\\bset\\s+textsize\\s+(-?\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    bool any = false;
    // Statements are split at semicolons and line breaks; any piece that does not start with "set"
    // and a word character rejects the whole batch.
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
        const QString statement = piece.trimmed();
        if (statement.isEmpty())
            continue;
        if (!setStart.match(statement).hasMatch())
            return std::nullopt;
        any = true;
    }
    if (!any)
        return std::nullopt;
    static const QRegularExpression noBrowseTable(QStringLiteral("\\bset\\s+no_browsetable\\s+(on|off)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    SetStatements result;
    // Values are searched across the whole text, and the last one wins. Example: "set textsize 10;
    // set textsize 20" gives 20.
    for (const auto& match : textSize.globalMatch(text))
        result.textSize = match.captured(1).toLongLong();
    for (const auto& match : noBrowseTable.globalMatch(text))
        result.noBrowseTable = match.captured(1).compare(u"on"_s, Qt::CaseInsensitive) == 0;
    // Other SET statements are accepted, leaving both fields empty.
    return result;
}

} // namespace tds
