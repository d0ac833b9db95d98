/*
 * Parses an OLE DB connection string into pairs that keep each value's unquoted text and its
 * position in the original text. The constructor calls readPair repeatedly, and each call returns
 * where the next pair starts. value looks up pairs, and withValuesRewritten rebuilds the text from
 * the recorded positions, which index into text_. Any syntax error throws EDatabaseError through
 * malformed.
 */
#include "ConnectionString.h"

#include "EDatabaseError.h"

namespace data {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

[[noreturn]] void malformed(const QString& problem)
{
    throw EDatabaseError(
        QStringLiteral("The connection string is not well formed: %1")
            .arg(problem));
}

// Reads one pair from position `at` up to its ";" (or the end); returns where the next pair starts.
qsizetype readPair(const QString& text, qsizetype at, std::vector<ConnectionStringPair>& pairs)
{
    const qsizetype n = text.size();
    qsizetype equals = at;
    // Stops at the first "=" or ";", whichever comes first, so a ";" before any "=" ends a pair
    // that has no value.
    while (equals < n && text[equals] != u'=' && text[equals] != u';')
        ++equals;
    const QString keyword = text.mid(at, equals - at).trimmed();
    // An empty segment is skipped: in "x=1;;y=2" the scan at 4 meets ";" at once and returns 5. At
    // the end of the text it returns n + 1, which ends the constructor's loop.
    if (equals == n || text[equals] == u';') {
        if (!keyword.isEmpty())
            malformed(QStringLiteral("the pair at character %1 has no \"=\"").arg(at + 1));
        return equals + 1;
    }
    if (keyword.isEmpty())
        malformed(QStringLiteral("the pair at character %1 has no keyword").arg(at + 1));

    qsizetype start = equals + 1;
    while (start < n && isBlank(text[start]))
        ++start;
    // valueLength is filled in once the value's end is known.
    ConnectionStringPair pair{keyword, {}, start, 0};

    if (start < n && (text[start] == u'"' || text[start] == u'\'')) {
        const QChar quote = text[start];
        qsizetype i = start + 1;
        for (;;) {
            if (i >= n)
                malformed(QStringLiteral("the value of \"%1\" has no closing quote").arg(keyword));
            if (text[i] == quote) {
                // A doubled quote stands for one, so 'it''s' yields it's and i moves past both
                // quotes.
                if (i + 1 < n && text[i + 1] == quote) {
                    pair.value += quote;
                    i += 2;
                    continue;
                }
                break;
            }
            pair.value += text[i++];
        }
        // The length covers both quotes: a quoted "ab" starting at 5 closes at 8, so the length is
        // 4.
        pair.valueLength = i + 1 - start;
        qsizetype end = i + 1;
        while (end < n && isBlank(text[end]))
            ++end;
        // Only blanks may follow the closing quote before the ";" or the end of the text.
        if (end < n && text[end] != u';')
            malformed(QStringLiteral("unexpected text after the quoted value of \"%1\"").arg(keyword));
        pairs.push_back(std::move(pair));
        return end + 1;
    }

    qsizetype end = start;
    while (end < n && text[end] != u';')
        ++end;
    qsizetype valueEnd = end;
    // Trailing blanks are dropped, and leading ones were skipped above. So "k=  ab  ;" records
    // "ab" with length 2, and "k=;" records an empty value of length 0 at the ";".
    while (valueEnd > start && isBlank(text[valueEnd - 1]))
        --valueEnd;
    pair.value = text.mid(start, valueEnd - start);
    pair.valueLength = valueEnd - start;
    pairs.push_back(std::move(pair));
    return end + 1;
}

} // namespace

ConnectionString::ConnectionString(const QString& text) : text_(text)
{
    qsizetype at = 0;
    while (at < text_.size())
        at = readPair(text_, at, pairs_);
}

std::optional<QString> ConnectionString::value(const QString& keyword) const
{
    std::optional<QString> found;
    for (const ConnectionStringPair& pair : pairs_)
        if (pair.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            found = pair.value;
    return found;
}

QString ConnectionString::withValuesRewritten(
    const std::function<QString(const ConnectionStringPair& pair, const QString& written)>& rewrite) const
{
    // From the last pair to the first, so that the positions of those before stay valid.
    QString result = text_;
    // rewrite is given the value as written, with quotes, taken from text_ and not from the partly
    // rewritten result.
    for (auto pair = pairs_.rbegin(); pair != pairs_.rend(); ++pair)
        result.replace(pair->valueStart, pair->valueLength,
                       rewrite(*pair, text_.mid(pair->valueStart, pair->valueLength)));
    return result;
}

} // namespace data
