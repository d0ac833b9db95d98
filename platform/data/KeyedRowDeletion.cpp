#include "KeyedRowDeletion.h"

#include "OdbcStatement.h"
#include "TADOConnection.h"
#include "TDataSet.h"

#include <QByteArray>
#include <QUuid>
#include <sqlext.h>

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

[[noreturn]] void refuse(TADOConnection& connection, const QString& reason)
{
    connection.raise({QStringLiteral("The record cannot be deleted: %1").arg(reason), 0, {}});
}

// An empty part is passed as no value, which leaves it out of the search.
SQLWCHAR* wideOrNull(const QString& text)
{
    return text.isEmpty() ? nullptr : const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

QStringList primaryKeyColumns(TADOConnection& connection, const BaseColumn& table)
{
    OdbcStatement statement(connection.handle());
    const SQLHSTMT handle = statement.handle();
    if (!SQL_SUCCEEDED(SQLPrimaryKeysW(handle, wideOrNull(table.catalog), SQL_NTS, wideOrNull(table.schema), SQL_NTS,
                                       wideOrNull(table.table), SQL_NTS)))
        connection.raiseDiagnostics(SQL_HANDLE_STMT, handle,
                                    QStringLiteral("The primary key of %1 could not be read").arg(table.table));
    std::vector<std::pair<int, QString>> columns;
    for (SQLRETURN rc = SQLFetch(handle); SQL_SUCCEEDED(rc); rc = SQLFetch(handle)) {
        SQLWCHAR name[256] = {};
        SQLLEN length = 0;
        SQLINTEGER sequence = 0;
        SQLLEN sequenceIndicator = 0;
        SQLGetData(handle, 4, SQL_C_WCHAR, name, sizeof name, &length);
        SQLGetData(handle, 5, SQL_C_SLONG, &sequence, 0, &sequenceIndicator);
        columns.emplace_back(sequence, QString::fromUtf16(reinterpret_cast<const char16_t*>(name)));
    }
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& column : columns)
        names.append(column.second);
    return names;
}

QString quoteCharacter(SQLHDBC connection)
{
    SQLWCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        return {};
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(quote)).trimmed();
    return text;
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

// One parameter's value, kept where the driver reads it until the statement has run.
struct Parameter {
    std::variant<qint64, double, SQLGUID, QString, QByteArray> value;
    SQLLEN length = 0;
};

// Integers and floats go as numbers, GUIDs and binary values as bytes; anything else as its text form,
// which keeps decimals exact and gives dates and times the form the driver gave them.
Parameter parameterFor(const TField& field)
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
        SQLGUID guid{uuid.data1, uuid.data2, uuid.data3, {}};
        std::copy(std::begin(uuid.data4), std::end(uuid.data4), guid.Data4);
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

void bindParameter(TADOConnection& connection, SQLHSTMT statement, SQLUSMALLINT number, Parameter& parameter)
{
    SQLRETURN rc = SQL_ERROR;
    if (auto* integer = std::get_if<qint64>(&parameter.value)) {
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, integer, 0, nullptr);
    } else if (auto* real = std::get_if<double>(&parameter.value)) {
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, real, 0, nullptr);
    } else if (auto* guid = std::get_if<SQLGUID>(&parameter.value)) {
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_GUID, SQL_GUID, 0, 0, guid, 0, nullptr);
    } else if (auto* text = std::get_if<QString>(&parameter.value)) {
        parameter.length = SQLLEN(text->size() * qsizetype(sizeof(SQLWCHAR)));
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                              SQLULEN(std::max<qsizetype>(text->size(), 1)), 0,
                              const_cast<char16_t*>(reinterpret_cast<const char16_t*>(text->utf16())), parameter.length,
                              &parameter.length);
    } else {
        auto& bytes = std::get<QByteArray>(parameter.value);
        parameter.length = SQLLEN(bytes.size());
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                              SQLULEN(std::max<qsizetype>(bytes.size(), 1)), 0, bytes.data(), parameter.length,
                              &parameter.length);
    }
    if (!SQL_SUCCEEDED(rc))
        connection.raiseDiagnostics(SQL_HANDLE_STMT, statement, QStringLiteral("A value could not be passed to the driver"));
}

// Turns the connection's automatic commit off while it lives, and back on at the end.
class ManualCommit {
public:
    explicit ManualCommit(TADOConnection& connection) : connection_(connection)
    {
        if (!SQL_SUCCEEDED(SQLSetConnectAttrW(connection_.handle(), SQL_ATTR_AUTOCOMMIT,
                                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER)))
            connection_.raiseDiagnostics(SQL_HANDLE_DBC, connection_.handle(),
                                         QStringLiteral("The driver cannot run a transaction"));
    }
    ~ManualCommit()
    {
        if (!ended_)
            SQLEndTran(SQL_HANDLE_DBC, connection_.handle(), SQL_ROLLBACK);
        SQLSetConnectAttrW(connection_.handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                           SQL_IS_UINTEGER);
    }
    ManualCommit(const ManualCommit&) = delete;
    ManualCommit& operator=(const ManualCommit&) = delete;

    void commit()
    {
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_.handle(), SQL_COMMIT)))
            connection_.raiseDiagnostics(SQL_HANDLE_DBC, connection_.handle(),
                                         QStringLiteral("The delete could not be committed"));
        ended_ = true;
    }

private:
    TADOConnection& connection_;
    bool ended_ = false;
};

} // namespace

KeyedTable findKeyedTable(TADOConnection& connection, const std::vector<const TField*>& fields)
{
    std::vector<const TField*> traced;
    const TField* untraced = nullptr;
    for (const TField* field : fields) {
        if (field->base().table.isEmpty()) {
            untraced = untraced ? untraced : field;
            continue;
        }
        if (!traced.empty() && !sameTable(field->base(), traced.front()->base()))
            refuse(connection, QStringLiteral("its columns come from more than one table"));
        for (const TField* earlier : traced)
            if (sameName(field->base().column, earlier->base().column))
                refuse(connection, QStringLiteral("it shows column %1 of table %2 more than once")
                                       .arg(field->base().column, field->base().table));
        traced.push_back(field);
    }
    if (traced.empty())
        refuse(connection, QStringLiteral("the driver does not tell which table it comes from"));

    const BaseColumn& base = traced.front()->base();
    KeyedTable keyed{{base.catalog, base.schema, base.table, {}}, {}, {}};
    const QStringList keyColumns = primaryKeyColumns(connection, keyed.table);
    if (keyColumns.isEmpty())
        refuse(connection, QStringLiteral("table %1 has no primary key").arg(keyed.table.table));
    for (const QString& keyColumn : keyColumns) {
        const auto holder = std::find_if(traced.begin(), traced.end(), [&](const TField* field) {
            return sameName(field->base().column, keyColumn);
        });
        if (holder == traced.end())
            refuse(connection, QStringLiteral("the result does not hold the key column %1 of table %2")
                                   .arg(keyColumn, keyed.table.table));
        if (!comparesExactly(**holder))
            refuse(connection, QStringLiteral("its key column %1 cannot be compared exactly").arg(keyColumn));
        keyed.keyFields.push_back((*holder)->Index());
    }
    // A column the driver does not trace (an aggregate, an expression) may stand for several rows.
    if (untraced)
        refuse(connection, QStringLiteral("column %1 does not come from a table").arg(untraced->FieldName()));
    for (const TField* field : traced)
        if (comparesExactly(*field)
            && std::find(keyed.keyFields.begin(), keyed.keyFields.end(), field->Index()) == keyed.keyFields.end())
            keyed.shownFields.push_back(field->Index());
    return keyed;
}

void checkKeyedRow(TADOConnection& connection, const KeyedTable& table, const TDataSet& dataSet)
{
    for (int key : table.keyFields)
        if (dataSet.Fields(key).IsNull())
            refuse(connection, QStringLiteral("its key is empty"));
}

void deleteKeyedRow(TADOConnection& connection, const KeyedTable& table, const TDataSet& dataSet)
{
    checkKeyedRow(connection, table, dataSet);

    const QString quote = quoteCharacter(connection.handle());
    QStringList conditions;
    std::vector<Parameter> parameters;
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

    ManualCommit transaction(connection);
    OdbcStatement statement(connection.handle());
    const SQLHSTMT handle = statement.handle();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        bindParameter(connection, handle, SQLUSMALLINT(i + 1), parameters[i]);

    const SQLRETURN rc = statement.executeDirect(QStringLiteral("DELETE FROM %1 WHERE %2")
                                                     .arg(tableName(table.table, quote),
                                                          conditions.join(QStringLiteral(" AND "))));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        connection.raiseDiagnostics(SQL_HANDLE_STMT, handle, QStringLiteral("The record could not be deleted"));
    SQLLEN count = 0;
    if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(SQLRowCount(handle, &count)))
        count = 0;
    if (count != 1)
        connection.raise({QStringLiteral("The record was not deleted: its values name %1 rows of table %2")
                              .arg(count)
                              .arg(table.table.table),
                          0,
                          {}});
    transaction.commit();
}

} // namespace data
