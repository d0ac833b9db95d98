#pragma once

#include <QString>
#include <vector>

namespace data {

// One "keyword=value" attribute of an ODBC connection string.
struct OdbcAttribute {
    QString keyword;          // without the blanks around it
    qsizetype valueStart = 0; // where the value stands, braces included
    qsizetype valueLength = 0;
};

// The attributes of an ODBC connection string: separated by ";", keyword and value by "="; a value in
// braces runs to the closing brace and may hold ";" ("}}" inside stands for one brace). Text without "="
// counts as no attribute. Never fails: the driver manager judges what it cannot read.
std::vector<OdbcAttribute> readOdbcAttributes(const QString& text);

// Whether the keyword names a password: PWD or Password, in any letter case.
bool isOdbcPasswordKeyword(const QString& keyword);

// Whether the ODBC string carries a password attribute.
bool holdsOdbcPassword(const QString& text);

} // namespace data
