/*
 * Sets up a demo database on the server. installDemoDatabase registers three database names and
 * answerDemo as the handler. answerDemo tests each batch's text against anchored patterns in a
 * fixed order. It returns a database list, a table list, two fixed tables, or generated benchmark
 * rows, and nullopt when no pattern matches. Tables can be seen only while the batch's current
 * database is the demo one; otherwise the reply is error 208. benchmarkResult does not store its
 * rows: fillRow builds each row from its index alone, so the same index always gives the same row.
 */
#include "tds/DemoDatabase.h"

#include "tds/StandInServer.h"

#include <QRegularExpression>

#include <array>

namespace tds {

namespace {

const QString demoDatabase = QStringLiteral("Склад");
// The row count returned for "select * from big" when no TOP is given.
constexpr std::uint64_t bigRowCount = 1'000'000;

// Decimal values are given as text with two decimals to match scale 2. The third row's date is
// null.
ResultSet goods()
{
    return ResultSet{
        {{QStringLiteral("Код"), ColumnType::Int},
         {QStringLiteral("Наименование"), ColumnType::NVarChar, 100},
         {QStringLiteral("Цена"), ColumnType::Decimal, 0, 18, 2},
         {QStringLiteral("Остаток"), ColumnType::Int},
         {QStringLiteral("Поступление"), ColumnType::DateTime}},
        {{qint64(1), QStringLiteral("Чай зелёный"), QStringLiteral("215.50"), qint64(40),
          QDateTime(QDate(2024, 3, 5), QTime(9, 30))},
         {qint64(2), QStringLiteral("Кофе в зёрнах"), QStringLiteral("1290.00"), qint64(12),
          QDateTime(QDate(2024, 3, 7), QTime(14, 5, 30))},
         {qint64(3), QStringLiteral("Сахар, 1 кг"), QStringLiteral("89.90"), qint64(0), Null{}}},
    };
}

// The city column is VarChar while the names are NVarChar. The second customer's note is null.
ResultSet customers()
{
    return ResultSet{
        {{QStringLiteral("Код"), ColumnType::Int},
         {QStringLiteral("Имя"), ColumnType::NVarChar, 60},
         {QStringLiteral("Город"), ColumnType::VarChar, 40},
         {QStringLiteral("Примечание"), ColumnType::NText}},
        {{qint64(1), QStringLiteral("Анна Петрова"), QStringLiteral("Москва"), QStringLiteral("Постоянный клиент")},
         {qint64(2), QStringLiteral("Иван Сидоров"), QStringLiteral("Санкт-Петербург"), Null{}},
         {qint64(3), QStringLiteral("Ольга Смирнова"), QStringLiteral("Казань"),
          QStringLiteral("Доставка по вторникам и четвергам, звонить заранее.")}},
    };
}

// Each value becomes its own row. An empty list still describes the column but gives no rows.
ResultSet singleColumn(const QString& name, const QStringList& values)
{
    ResultSet result{{{name, ColumnType::NVarChar, 128}}, {}};
    for (const QString& value : values)
        result.rows.push_back({value});
    return result;
}

Reply invalidObject(const QString& name)
{
    return Reply{ServerError{.number = 208, .text = QStringLiteral("Invalid object name '%1'.").arg(name)}};
}

std::optional<Reply> answerDemo(const Batch& batch)
{
    using Re = QRegularExpression;
    // The first, fourth and fifth patterns must match the whole text, with an optional trailing
    // semicolon. The database and table patterns check only the start, so any WHERE clause after
    // them is ignored.
    static const Re currentDatabase(QStringLiteral(R"(^\s*select\s+db_name\(\)\s+as\s+\[?CurDb\]?\s*;?\s*$)"), Re::CaseInsensitiveOption);
    static const Re databases(QStringLiteral(R"(^\s*select\s+\[?name\]?\s+from\s+master\.\.sysdatabases\b)"), Re::CaseInsensitiveOption);
    static const Re tables(QStringLiteral(R"(^\s*select\s+TABLE_NAME\s+from\s+INFORMATION_SCHEMA\.TABLES\b)"), Re::CaseInsensitiveOption);
    // This is tested before wholeTable, which also matches "select top 5 * from big" but would
    // send a million rows. For other tables TOP is ignored: "top 1" on a fixed table still returns
    // all three rows.
    static const Re topOfBig(QStringLiteral(R"(^\s*select\s+top\s+(\d+)\s+\*\s+from\s+(?:\[?dbo\]?\.)?\[?big\]?\s*;?\s*$)"), Re::CaseInsensitiveOption);
    // A bracketed name lands in group 1 and a bare name in group 2. For example, "select * from
    // [dbo].[big]" gives "big" in group 1. A bare name stops at whitespace or ';'.
    static const Re wholeTable(QStringLiteral(R"(^\s*select\s+(?:top\s+\d+\s+)?\*\s+from\s+(?:\[?dbo\]?\.)?(?:\[([^\]]+)\]|([^\s;]+))\s*;?\s*$)"), Re::CaseInsensitiveOption);

    // An exact, case-sensitive comparison with the demo database's name.
    const bool inDemo = batch.database == demoDatabase;
    if (currentDatabase.match(batch.text).hasMatch())
        return Reply{singleColumn(QStringLiteral("CurDb"), {batch.database})};
    if (databases.match(batch.text).hasMatch())
        return Reply{singleColumn(QStringLiteral("name"), {QStringLiteral("master"), QStringLiteral("tempdb"), demoDatabase})};
    if (tables.match(batch.text).hasMatch()) {
        const QStringList names = inDemo ? QStringList{QStringLiteral("big"), QStringLiteral("Клиенты"), QStringLiteral("Товары")}
                                         : QStringList{};
        return Reply{singleColumn(QStringLiteral("TABLE_NAME"), names)};
    }
    if (const auto top = topOfBig.match(batch.text); top.hasMatch()) {
        if (!inDemo)
            return invalidObject(QStringLiteral("big"));
        // toULongLong gives 0 when the digits overflow, which yields zero rows.
        return Reply{benchmarkResult(top.captured(1).toULongLong())};
    }
    if (const auto whole = wholeTable.match(batch.text); whole.hasMatch()) {
        const QString table = whole.captured(1).isEmpty() ? whole.captured(2) : whole.captured(1);
        if (!inDemo)
            return invalidObject(table);
        if (table.compare(QStringLiteral("Товары"), Qt::CaseInsensitive) == 0)
            return Reply{goods()};
        if (table.compare(QStringLiteral("Клиенты"), Qt::CaseInsensitive) == 0)
            return Reply{customers()};
        if (table.compare(QStringLiteral("big"), Qt::CaseInsensitive) == 0)
            return Reply{benchmarkResult(bigRowCount)};
        // Any other name, including a table of another schema the patterns let through, is an
        // invalid object.
        return invalidObject(table);
    }
    return std::nullopt;
}

} // namespace

void installDemoDatabase(StandInServer& server)
{
    server.setDatabases({QStringLiteral("master"), QStringLiteral("tempdb"), demoDatabase});
    server.setDefaultDatabase(demoDatabase);
    server.setHandler(answerDemo);
}

// Column order here fixes the row slots fillRow writes, 0 to 9.
GeneratedResultSet benchmarkResult(std::uint64_t rowCount)
{
    static const std::array<QString, 4> descriptions = {
        QStringLiteral("Длинное описание позиции: поставка со склада в Подольске, упаковка по двенадцать штук, "
                       "срок хранения восемнадцать месяцев, хранить в сухом прохладном месте вдали от солнца."),
        QStringLiteral("Товар поступил от нового поставщика; партия проверена отделом качества, замечаний нет. "
                       "Цена согласована до конца квартала, скидка постоянным клиентам три процента."),
        QStringLiteral("Long description in Latin letters: shipped from the central warehouse, twelve units per box, "
                       "best before eighteen months after production, keep dry and away from sunlight."),
        QStringLiteral("Смешанный текст / mixed text: артикул A-1234-Б, размер 40x60 см, цвет «графит», "
                       "материал — хлопок 100 %, страна производства — Россия."),
    };
    static const std::array<QString, 5> cities = {QStringLiteral("Москва"), QStringLiteral("Санкт-Петербург"),
                                                   QStringLiteral("Новосибирск"), QStringLiteral("Екатеринбург"),
                                                   QStringLiteral("Казань")};
    static const QDateTime firstDay(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC); // UTC: no time-zone work per row

    GeneratedResultSet result;
    result.columns = {
        {QStringLiteral("id"), ColumnType::Int},
        {QStringLiteral("Код"), ColumnType::BigInt},
        {QStringLiteral("Сумма"), ColumnType::Decimal, 0, 18, 2},
        {QStringLiteral("Коэффициент"), ColumnType::Float},
        {QStringLiteral("Название"), ColumnType::NVarChar, 40},
        {QStringLiteral("Описание"), ColumnType::NVarChar, 400},
        {QStringLiteral("Город"), ColumnType::VarChar, 40},
        {QStringLiteral("Создано"), ColumnType::DateTime},
        {QStringLiteral("Активен"), ColumnType::Bit},
        {QStringLiteral("Примечание"), ColumnType::NVarChar, 100},
    };
    result.rowCount = rowCount;
    result.fillRow = [](std::uint64_t index, Row& row) {
        const auto i = qint64(index);
        // For example, index 1 gives 7919 cents, "79.19", and index 0 gives "0.00". rightJustified
        // pads 5 cents to "05".
        const qint64 cents = (i * 7919) % 100'000'000;
        row[0] = i + 1;
        // Even at index 999999 this is about 1.000003e12, which fits a bigint.
        row[1] = (i + 1) * 1'000'003;
        row[2] = QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
        row[3] = double(i % 1000) / 7.0;
        row[4] = QStringLiteral("Позиция №") + QString::number(i + 1);
        // Descriptions repeat every four rows and cities every five, so neighbouring rows differ.
        row[5] = descriptions[index % descriptions.size()];
        row[6] = cities[index % cities.size()];
        // Each row is 37 seconds after the one before it, so a million rows span about 428 days.
        row[7] = firstDay.addSecs(i * 37);
        row[8] = i % 2 == 0;
        // Rows at indexes 2, 5, 8 and so on get a null note.
        if (i % 3 == 2)
            row[9] = Null{};
        else
            row[9] = QStringLiteral("примечание ") + QString::number(i % 100);
    };
    return result;
}

} // namespace tds
