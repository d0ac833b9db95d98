/*
 * Builds the field definitions of a statement's current result and then reads all its rows into a
 * column store. describeResult asks the driver about each column and makes the names unique.
 * readAllRows takes those fields, creates one store column per field and fills the columns through
 * bound buffers or cell by cell. It then releases spare capacity.
 */
#include "ResultReader.h"

#include "BoundRowReader.h"
#include "CellReader.h"
#include "FieldNames.h"
#include "FieldTypeMapping.h"

#include <algorithm>
#include <climits>

namespace data {

std::vector<FieldDef> describeResult(OdbcStatement& statement, int columnCount)
{
    std::vector<ColumnDescription> columns;
    QStringList names;
    // ODBC numbers columns from 1, so columns[0] holds column 1.
    for (int i = 1; i <= columnCount; ++i) {
        columns.push_back(statement.describeColumn(i));
        names.append(columns.back().name);
    }
    names = uniqueFieldNames(names);
    std::vector<FieldDef> fields;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDescription& column = columns[i];
        BaseColumn base = column.base;
        // The FreeTDS driver names the base column only when the result calls it otherwise.
        if (!base.table.isEmpty() && base.column.isEmpty())
            base.column = column.name;
        // The declared size is compared as a 64-bit value and clamped, so a size of 2^31 or more
        // becomes 2147483647.
        fields.push_back({names[qsizetype(i)], fieldTypeFor(column), int(std::min<qint64>(column.size, INT_MAX)),
                          column.decimalDigits, base});
    }
    return fields;
}

RecordStore readAllRows(OdbcStatement& statement, const std::vector<FieldDef>& fields, bool declaredSizesHold)
{
    RecordStore store;
    std::vector<const ColumnKind*> kinds;
    for (const FieldDef& field : fields) {
        // kinds[i] both creates store column i and is later used to fill it, so it must stay in
        // field order.
        kinds.push_back(&columnKindFor(field));
        store.addColumn(kinds.back()->newColumn(field));
    }
    if (declaredSizesHold && canReadBound(fields))
        readRowsBound(statement, fields, kinds, store);
    else
        readRowsCellByCell(statement, kinds, store);
    store.compact();
    return store;
}

} // namespace data
