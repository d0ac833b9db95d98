#include "KeyedRowDeletion.h"

#include "EDatabaseError.h"
#include "OdbcDiagnostics.h"
#include "OdbcStatement.h"
#include "TDataSet.h"

#include <QByteArray>
#include <sqlext.h>

#include <algorithm>
#include <variant>

namespace data {

namespace {

[[noreturn]] void raiseFrom(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    const std::vector<TADOError> errors = odbcDiagnostics(handleType, handle);
    throw EDatabaseError(errors.empty() ? fallback : errors.front().Description);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameTable(const BaseColumn& a, const BaseColumn& b)
{
    return sameName(a.catalog, b.catalog) && sameName(a.schema, b.schema) && sameName(a.table, b.table);
}

QString refusal(const QString& reason)
{
    return QStringLiteral("The record cannot be deleted: %1").arg(reason);
}

// An empty part is passed as no value, which leaves it out of the search.
SQLWCHAR* wideOrNull(const QString& text)
{
    return text.isEmpty() ? nullptr : const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

QStringList primaryKeyColumns(SQLHDBC connection, const BaseColumn& table)
{
    OdbcStatement statement(connection);
    const SQLHSTMT handle = statement.handle();
    if (!SQL_SUCCEEDED(SQLPrimaryKeysW(handle, wideOrNull(table.catalog), SQL_NTS, wideOrNull(table.schema), SQL_NTS,
                                       wideOrNull(table.table), SQL_NTS)))
        raiseFrom(SQL_HANDLE_STMT, handle, QStringLiteral("The primary key of %1 could not be read").arg(table.table));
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

QString deleteStatement(SQLHDBC connection, const KeyedTable& table)
{
    const QString quote = quoteCharacter(connection);
    QStringList tableName;
    for (const QString& part : {table.table.catalog, table.table.schema, table.table.table})
        if (!part.isEmpty())
            tableName.append(quoted(part, quote));
    QStringList conditions;
    for (const QString& column : table.keyColumns)
        conditions.append(quoted(column, quote) + QStringLiteral(" = ?"));
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableName.join(u'.'), conditions.join(QStringLiteral(" AND ")));
}

// One parameter's value, kept where the driver reads it until the statement has run.
struct Parameter {
    std::variant<qint64, double, QString, QByteArray> value;
    SQLLEN length = 0;
};

// Integers and floats go as numbers and binary values as bytes; anything else as its text form, which
// keeps decimals exact and gives dates and times the form the driver gave them.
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
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return {field.AsBytes()};
    default:
        return {field.AsString()};
    }
}

void bindParameter(SQLHSTMT statement, SQLUSMALLINT number, Parameter& parameter)
{
    SQLRETURN rc = SQL_ERROR;
    if (auto* integer = std::get_if<qint64>(&parameter.value)) {
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, integer, 0, nullptr);
    } else if (auto* real = std::get_if<double>(&parameter.value)) {
        rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, real, 0, nullptr);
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
        raiseFrom(SQL_HANDLE_STMT, statement, QStringLiteral("A key value could not be passed to the driver"));
}

// Turns the connection's automatic commit off while it lives, and back on at the end.
class ManualCommit {
public:
    explicit ManualCommit(SQLHDBC connection) : connection_(connection)
    {
        if (!SQL_SUCCEEDED(SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT,
                                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER)))
            raiseFrom(SQL_HANDLE_DBC, connection_, QStringLiteral("The driver cannot run a transaction"));
    }
    ~ManualCommit()
    {
        if (!ended_)
            SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
        SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                           SQL_IS_UINTEGER);
    }
    ManualCommit(const ManualCommit&) = delete;
    ManualCommit& operator=(const ManualCommit&) = delete;

    void commit()
    {
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT)))
            raiseFrom(SQL_HANDLE_DBC, connection_, QStringLiteral("The delete could not be committed"));
        ended_ = true;
    }

private:
    SQLHDBC connection_;
    bool ended_ = false;
};

} // namespace

KeyedTable findKeyedTable(SQLHDBC connection, const std::vector<const TField*>& fields)
{
    const TField* first = nullptr;
    for (const TField* field : fields) {
        if (field->base().table.isEmpty())
            continue;
        if (!first)
            first = field;
        else if (!sameTable(field->base(), first->base()))
            throw EDatabaseError(refusal(QStringLiteral("its columns come from more than one table")));
    }
    if (!first)
        throw EDatabaseError(refusal(QStringLiteral("the driver does not tell which table it comes from")));

    KeyedTable keyed{{first->base().catalog, first->base().schema, first->base().table, {}}, {}, {}};
    keyed.keyColumns = primaryKeyColumns(connection, keyed.table);
    if (keyed.keyColumns.isEmpty())
        throw EDatabaseError(refusal(QStringLiteral("table %1 has no primary key").arg(keyed.table.table)));
    for (const QString& keyColumn : keyed.keyColumns) {
        const auto holder = std::find_if(fields.begin(), fields.end(), [&](const TField* field) {
            return !field->base().table.isEmpty() && sameName(field->base().column, keyColumn);
        });
        if (holder == fields.end())
            throw EDatabaseError(refusal(QStringLiteral("the result does not hold the key column %1 of table %2")
                                             .arg(keyColumn, keyed.table.table)));
        keyed.keyFields.push_back((*holder)->Index());
    }
    return keyed;
}

void deleteKeyedRow(SQLHDBC connection, const KeyedTable& table, const TDataSet& dataSet)
{
    ManualCommit transaction(connection);
    OdbcStatement statement(connection);
    const SQLHSTMT handle = statement.handle();
    std::vector<Parameter> parameters;
    for (int field : table.keyFields)
        parameters.push_back(parameterFor(dataSet.Fields(field)));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        bindParameter(handle, SQLUSMALLINT(i + 1), parameters[i]);

    const SQLRETURN rc = statement.executeDirect(deleteStatement(connection, table));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        raiseFrom(SQL_HANDLE_STMT, handle, QStringLiteral("The record could not be deleted"));
    SQLLEN count = 0;
    if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(SQLRowCount(handle, &count)))
        count = 0;
    if (count != 1)
        throw EDatabaseError(QStringLiteral("The record was not deleted: its key values name %1 rows of table %2")
                                 .arg(count)
                                 .arg(table.table.table));
    transaction.commit();
}

} // namespace data
