/*
 * Reads a result's rows through buffers bound once per column. canReadBound decides whether every
 * field's values fit such buffers, and boundColumnFor sizes each buffer from the column kind and
 * the field's declared size. readRowsBound binds all buffers, then on each fetch hands every
 * filled buffer to its kind's appender in the store. A null becomes a null entry, and a value the
 * buffer could not hold whole fails the statement.
 */
#include "BoundRowReader.h"

#include <sqlext.h>

#include <algorithm>

namespace data {

namespace {

// Longest bounded value: varchar(8000).
constexpr int MaxBoundSize = 8000;

// One column bound for the whole read: the buffer the driver fills on each fetch.
struct BoundColumn {
    const ColumnKind* kind;
    SQLLEN elementBytes;
    std::vector<char> value;
    SQLLEN indicator = 0;

    // Room in the element for the value: all of it but a text's terminating NUL.
    SQLLEN valueRoom() const
    {
        // A wide text gives up two bytes and a narrow text one byte to the NUL the driver writes;
        // binary and fixed values use the whole element. For example, a decimal's 80-byte element
        // holds 79 characters.
        return kind->cType == SQL_C_WCHAR ? elementBytes - 2 : kind->cType == SQL_C_CHAR ? elementBytes - 1
                                                                                          : elementBytes;
    }
};

BoundColumn boundColumnFor(const ColumnKind& kind, const FieldDef& field)
{
    // A fixed kind's element is exactly the bytes the driver writes for it.
    if (!hasVariableLength(kind))
        return {&kind, kind.valueBytes, {}};
    if (kind.cType == SQL_C_WCHAR)
        return {&kind, static_cast<SQLLEN>(field.size + 4) * 2, {}};
    return {&kind, static_cast<SQLLEN>(field.size), {}};
}

} // namespace

bool canReadBound(const std::vector<FieldDef>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const FieldDef& field) {
        if (!hasVariableLength(columnKindFor(field)))
            return true;
        // Fixed kinds always qualify; a variable one needs a declared size from 1 to 8000 and may
        // not be memo or blob. An empty field list qualifies.
        return field.type != ftMemo && field.type != ftBlob && field.size > 0 && field.size <= MaxBoundSize;
    });
}

void readRowsBound(OdbcStatement& statement, const std::vector<FieldDef>& fields,
                   const std::vector<const ColumnKind*>& kinds, RecordStore& store)
{
    std::vector<BoundColumn> columns;
    for (std::size_t i = 0; i < fields.size(); ++i)
        columns.push_back(boundColumnFor(*kinds[i], fields[i]));
    // Binding waits until every column is pushed, because the driver keeps the addresses of each
    // element's buffer and indicator, and a later push_back could move the elements.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        BoundColumn& column = columns[i];
        column.value.resize(std::size_t(column.elementBytes));
        // Driver column numbers start at 1.
        statement.bindColumn(int(i + 1), column.kind->cType, column.value.data(), column.elementBytes,
                             &column.indicator);
    }
    while (statement.fetch()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const BoundColumn& column = columns[i];
            if (column.indicator == SQL_NULL_DATA)
                appendNull(store.column(i));
            else if (column.indicator == SQL_NO_TOTAL || column.indicator > column.valueRoom())
                statement.fail(QStringLiteral("A value is longer than its column's declared size"));
            else
                column.kind->append(store.column(i), column.value.data(), column.indicator);
        }
        // The row is closed only after every column got a value or a null.
        store.endRow();
    }
    statement.unbindColumns();
}

} // namespace data
