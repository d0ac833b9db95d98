#pragma once

#include "tds/Reply.h"

#include <QByteArray>

#include <stdexcept>

namespace tds {

// A scripted column or value that the wire format cannot carry; the batch is answered with an error.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The server's collation, Cyrillic_General_CI_AS: LCID 0x419, case insensitive, accent sensitive.
void appendCollation(QByteArray& out);

// TYPE_INFO of the column, followed by the table name that text, ntext and image columns carry.
void appendColumnType(QByteArray& out, const Column& column);

// The column's value as a ROW token carries it. textSize cuts text, ntext, image and (max) values.
void appendColumnValue(QByteArray& out, const Column& column, const Value& value, qint64 textSize);

} // namespace tds
