/*
 * Answers sp_pkeys procedure calls from a list of primary keys. catalogReply picks out the call by
 * request kind and procedure name. primaryKeyColumns reads the named parameters without regard to
 * case and rejects a qualifier that names another database with error 15250. Otherwise it returns
 * a six-column result with one row per key column.
 */
#include "tds/CatalogProcedures.h"

namespace tds {

namespace {

// Only the first parameter with the given name counts. A value that is not text, such as a null,
// is treated the same as a missing parameter.
std::optional<QString> textParameter(const Batch& call, QStringView name)
{
    for (const Parameter& parameter : call.parameters) {
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (const auto* text = std::get_if<QString>(&parameter.value))
                return *text;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Reply primaryKeyColumns(const Batch& call, const std::vector<PrimaryKey>& keys)
{
    const auto table = textParameter(call, u"@table_name");
    const auto owner = textParameter(call, u"@table_owner");
    const auto qualifier = textParameter(call, u"@table_qualifier");
    // A missing qualifier is accepted, and so is one naming the current database in any case.
    if (qualifier && !sameName(*qualifier, call.database)) {
        return Reply{ServerError{.number = 15250,
                                 .text = QStringLiteral("The database name component of the object qualifier must be "
                                                        "the name of the current database.")}};
    }
    const auto name = [](const char* text) { return Column{QLatin1StringView(text).toString(), ColumnType::NVarChar, 128}; };
    ResultSet result{{name("TABLE_QUALIFIER"), name("TABLE_OWNER"), name("TABLE_NAME"), name("COLUMN_NAME"),
                      Column{QStringLiteral("KEY_SEQ"), ColumnType::Int}, name("PK_NAME")}};
    for (const PrimaryKey& key : keys) {
        // Without a table name the result has its columns but no rows. The owner filters rows only
        // when it is given.
        if (!table || !sameName(key.table, *table) || (owner && !sameName(key.schema, *owner)))
            continue;
        // For a key on table T with columns a and b, this adds rows with KEY_SEQ 1 and 2, both
        // with PK_NAME "PK_T".
        for (qsizetype i = 0; i < key.columns.size(); ++i)
            result.rows.push_back({call.database, key.schema, key.table, key.columns[i], qint64(i + 1),
                                   QStringLiteral("PK_") + key.table});
    }
    return Reply{std::move(result)};
}

} // namespace

std::optional<Reply> catalogReply(const Batch& call, const std::vector<PrimaryKey>& keys)
{
    // Any other request gives nullopt, so the caller can answer it another way.
    if (call.kind == RequestKind::ProcedureCall && sameName(call.procedure, QStringLiteral("sp_pkeys")))
        return primaryKeyColumns(call, keys);
    return std::nullopt;
}

} // namespace tds
