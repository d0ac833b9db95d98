#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace data {

// One "keyword=value" pair of an OLE DB connection string.
struct ConnectionStringPair {
    QString keyword;          // as written, without the blanks around it
    QString value;            // unquoted: a quoted value loses its quotes and its doubled quotes are single
    qsizetype valueStart = 0; // where the value stands in the string, quotes included, blanks around excluded
    qsizetype valueLength = 0;
};

// An OLE DB connection string read by its syntax: pairs separated by ";", keyword and value by "=". A value
// enclosed in double or single quotes runs to the matching closing quote and may hold ";"; a doubled quote
// inside stands for one. Keywords are compared without regard to letter case. An unquoted value loses the
// blanks around it. Empty pairs (";;" or a trailing ";") are allowed.
class ConnectionString {
public:
    // Throws EDatabaseError naming the problem (an unclosed quote, a pair without "=", an empty keyword,
    // text after a closing quote). The message never holds a value.
    explicit ConnectionString(const QString& text);

    const QString& text() const { return text_; }
    const std::vector<ConnectionStringPair>& pairs() const { return pairs_; }

    // The value of the last pair with this keyword; nothing when no pair has it.
    std::optional<QString> value(const QString& keyword) const;

    // The text with each pair's value, as written (quotes included), replaced by what `rewrite` makes of
    // it; everything else stays byte-identical.
    QString withValuesRewritten(const std::function<QString(const ConnectionStringPair& pair, const QString& written)>& rewrite) const;

private:
    QString text_;
    std::vector<ConnectionStringPair> pairs_;
};

} // namespace data
