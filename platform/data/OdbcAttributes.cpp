/*
 * Splits an ODBC connection string into attribute keywords and value positions without ever
 * failing, and uses that split to tell whether a password keyword is present. Braced values are
 * scanned separately, so a ";" inside braces does not end them.
 */
#include "OdbcAttributes.h"

namespace data {

namespace {

// The end of a braced value starting at `open`: just past its closing brace, or the end of the text.
qsizetype endOfBracedValue(const QString& text, qsizetype open)
{
    qsizetype at = open + 1;
    while (at < text.size()) {
        if (text[at] == u'}') {
            // "}}" is an escaped brace and is stepped over as a unit, so it never closes the
            // value.
            if (at + 1 < text.size() && text[at + 1] == u'}') {
                at += 2;
                continue;
            }
            return at + 1;
        }
        ++at;
    }
    // An unclosed brace runs the value to the end of the text.
    return text.size();
}

} // namespace

std::vector<OdbcAttribute> readOdbcAttributes(const QString& text)
{
    std::vector<OdbcAttribute> attributes;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        // The text up to the next ";" holds no "=", so it is skipped; when no ";" follows, the
        // rest of the text is dropped.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0)
                break;
            at = semicolon + 1;
            continue;
        }
        OdbcAttribute attribute;
        attribute.keyword = text.mid(at, equals - at).trimmed();
        qsizetype start = equals + 1;
        // Only spaces are skipped before a value, not tabs.
        while (start < text.size() && text[start] == u' ')
            ++start;
        // In "PWD={a;b};X=1" the value ends just past "}", so the next ";" is searched for after
        // it and the inner ";" splits nothing.
        qsizetype end = start < text.size() && text[start] == u'{' ? endOfBracedValue(text, start) : start;
        const qsizetype next = text.indexOf(u';', end);
        // For an unbraced value, end is still start here, so the value runs to the next ";" or the
        // end of the text.
        if (end == start)
            end = next < 0 ? text.size() : next;
        attribute.valueStart = start;
        attribute.valueLength = end - start;
        attributes.push_back(attribute);
        at = next < 0 ? text.size() : next + 1;
    }
    return attributes;
}

bool isOdbcPasswordKeyword(const QString& keyword)
{
    return keyword.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0
           || keyword.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0;
}

bool holdsOdbcPassword(const QString& text)
{
    // Returns at the first attribute whose keyword names a password.
    for (const OdbcAttribute& attribute : readOdbcAttributes(text))
        if (isOdbcPasswordKeyword(attribute.keyword))
            return true;
    return false;
}

} // namespace data
