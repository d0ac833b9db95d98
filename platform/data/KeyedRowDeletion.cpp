#include "KeyedRowDeletion.h"

#include "OdbcConnection.h"
#include "OdbcStatement.h"
#include "TADOError.h"
#include "TDataSet.h"

#include <QByteArray>
#include <QUuid>

#include <algorithm>
#include <variant>

namespace data {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameTable(const BaseColumn& a, const BaseColumn& b)
{
    return sameName(a.catalog, b.catalog) && sameName(a.schema, b.schema) && sameName(a.table, b.table);
}

[[noreturn]] void refuse(const QString& reason)
{
    failWith(QStringLiteral("The record cannot be deleted: %1").arg(reason));
}

QString quoted(const QString& name, const QString& quote)
{
    if (quote.isEmpty())
        return name;
    return quote + QString(name).replace(quote, quote + quote) + quote;
}

QString tableName(const BaseColumn& table, const QString& quote)
{
    QStringList parts;
    for (const QString& part : {table.catalog, table.schema, table.table})
        if (!part.isEmpty())
            parts.append(quoted(part, quote));
    return parts.join(u'.');
}

// Whether a field's value, passed as parameterFor passes it, equals the table's value exactly when it is
// the value that was read. The others are left out of the row's name rather than risk refusing every delete.
bool comparesExactly(const TField& field)
{
    switch (field.DataType()) {
    case ftMemo:
    case ftBlob:
    // A driver may hand a double over through a shorter text form (SQLite's does), so the value read
    // need not be the one stored.
    case ftFloat:
    // SQL Server compares a datetime column with a timestamp parameter as datetime2, where its 1/300 s
    // steps are no round fractions, and reads a datetime's text by the session's date format.
    case ftDateTime:
    // sql_variant values of different base types compare by type family, never as equal.
    case ftVariant:
        return false;
    default:
        return true;
    }
}

// Integers and floats go as numbers, GUIDs and binary values as bytes; anything else as its text form,
// which keeps decimals exact and gives dates and times the form the driver gave them.
OdbcParameter parameterFor(const TField& field)
{
    switch (field.DataType()) {
    case ftBoolean:
    case ftWord:
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return {field.Value().toLongLong()};
    case ftFloat:
        return {field.Value().toDouble()};
    case ftGuid: {
        const QUuid uuid = field.Value().toUuid();
        Guid guid{uuid.data1, uuid.data2, uuid.data3, {}};
        std::copy(std::begin(uuid.data4), std::end(uuid.data4), guid.data4);
        return {guid};
    }
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return {field.AsBytes()};
    default:
        return {field.AsString()};
    }
}

} // namespace

KeyedTable findKeyedTable(OdbcConnection& connection, const std::vector<const TField*>& fields)
{
    std::vector<const TField*> traced;
    const TField* untraced = nullptr;
    for (const TField* field : fields) {
        if (field->base().table.isEmpty()) {
            untraced = untraced ? untraced : field;
            continue;
        }
        if (!traced.empty() && !sameTable(field->base(), traced.front()->base()))
            refuse(QStringLiteral("its columns come from more than one table"));
        for (const TField* earlier : traced)
            if (sameName(field->base().column, earlier->base().column))
                refuse(QStringLiteral("it shows column %1 of table %2 more than once")
                           .arg(field->base().column, field->base().table));
        traced.push_back(field);
    }
    if (traced.empty())
        refuse(QStringLiteral("the driver does not tell which table it comes from"));

    const BaseColumn& base = traced.front()->base();
    KeyedTable keyed{{base.catalog, base.schema, base.table, {}}, {}, {}};
    const QStringList keyColumns =
        OdbcStatement(connection).primaryKeyColumns(keyed.table.catalog, keyed.table.schema, keyed.table.table);
    if (keyColumns.isEmpty())
        refuse(QStringLiteral("table %1 has no primary key").arg(keyed.table.table));
    for (const QString& keyColumn : keyColumns) {
        const auto holder = std::find_if(traced.begin(), traced.end(), [&](const TField* field) {
            return sameName(field->base().column, keyColumn);
        });
        if (holder == traced.end())
            refuse(QStringLiteral("the result does not hold the key column %1 of table %2")
                       .arg(keyColumn, keyed.table.table));
        if (!comparesExactly(**holder))
            refuse(QStringLiteral("its key column %1 cannot be compared exactly").arg(keyColumn));
        keyed.keyFields.push_back((*holder)->Index());
    }
    // A column the driver does not trace (an aggregate, an expression) may stand for several rows.
    if (untraced)
        refuse(QStringLiteral("column %1 does not come from a table").arg(untraced->FieldName()));
    for (const TField* field : traced)
        if (comparesExactly(*field)
            && std::find(keyed.keyFields.begin(), keyed.keyFields.end(), field->Index()) == keyed.keyFields.end())
            keyed.shownFields.push_back(field->Index());
    return keyed;
}

void checkKeyedRow(const KeyedTable& table, const TDataSet& dataSet)
{
    for (int key : table.keyFields)
        if (dataSet.Fields(key).IsNull())
            refuse(QStringLiteral("its key is empty"));
}

void deleteKeyedRow(OdbcConnection& connection, const KeyedTable& table, const TDataSet& dataSet)
{
    checkKeyedRow(table, dataSet);

    const QString quote = connection.identifierQuoteCharacter();
    QStringList conditions;
    std::vector<OdbcParameter> parameters;
    std::vector<int> naming = table.keyFields;
    naming.insert(naming.end(), table.shownFields.begin(), table.shownFields.end());
    for (int index : naming) {
        const TField& field = dataSet.Fields(index);
        const QString column = quoted(field.base().column, quote);
        if (field.IsNull()) {
            conditions.append(column + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(column + QStringLiteral(" = ?"));
            parameters.push_back(parameterFor(field));
        }
    }

    OdbcTransaction transaction(connection);
    OdbcStatement statement(connection);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement.bindParameter(int(i + 1), parameters[i]);
    const bool counted = statement.executeDirect(
        QStringLiteral("DELETE FROM %1 WHERE %2")
            .arg(tableName(table.table, quote), conditions.join(QStringLiteral(" AND "))));
    const qint64 count = counted ? statement.rowCount() : 0;
    if (count != 1)
        failWith(QStringLiteral("The record was not deleted: its values name %1 rows of table %2")
                     .arg(std::max<qint64>(count, 0))
                     .arg(table.table.table));
    transaction.commit();
}

} // namespace data
