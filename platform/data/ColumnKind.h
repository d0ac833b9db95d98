#pragma once

#include "FieldDef.h"
#include "RecordStore.h"

#include <QVariant>
#include <sql.h>

namespace data {

// How the values of one kind of column travel: the C type they are fetched as, the store column that
// keeps them, and the forms a field gives them in. Every reader and every field goes by this one table.
struct ColumnKind {
    SQLSMALLINT cType;
    // The bytes of a value as the driver writes it; 0 for text and binary values, whose length varies.
    SQLLEN valueBytes;
    StoreColumn (*newColumn)(const FieldDef& field);
    // Appends one whole value as the driver wrote it; `length` is its indicator, the bytes of a text or
    // binary value.
    void (*append)(StoreColumn& column, const char* value, SQLLEN length);
    // Only for rows where the value is not null.
    QVariant (*value)(const StoreColumn& column, std::size_t row);
    QString (*text)(const StoreColumn& column, std::size_t row, const FieldDef& field);
    // The same text appended to out.
    void (*appendText)(QString& out, const StoreColumn& column, std::size_t row, const FieldDef& field);
};

const ColumnKind& columnKindFor(const FieldDef& field);

inline bool hasVariableLength(const ColumnKind& kind)
{
    return kind.valueBytes == 0;
}

inline void appendNull(StoreColumn& column)
{
    std::visit([](auto& typed) { typed.appendNull(); }, column);
}

} // namespace data
