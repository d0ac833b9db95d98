/*
 * Holds the fixed statement texts; each comment line ends with "\r", so the statement runs on the
 * lines after it while the comment shows in the editor.
 */
#include "CannedStatements.h"

namespace canned {

const QString CurrentDatabaseAndServer =
    QStringLiteral("--Текущие сервер и база\rselect db_name() as DB_NAME, serverproperty('servername') as SERVER");
const QString DatabaseFiles = QStringLiteral("--Размер базы\rexec sp_helpfile");
const QString ServerName = QStringLiteral("--Текущий сервер\rselect serverproperty('servername') as SERVER");
// The collation name is read once into a variable, cast to varchar(250), and passed to
// COLLATIONPROPERTY for its code page and LCID.
const QString ServerCollation = QStringLiteral(
    "--collation for the server\r"
    "declare @CollateName varchar(250)\r"
    "set @CollateName=(select cast(serverproperty('Collation') as varchar(250)))\r"
    "SELECT @CollateName as Collate_Name, COLLATIONPROPERTY(@CollateName,'CodePage') as CodePage,\r"
    "       COLLATIONPROPERTY(@CollateName,'LCID') as LCID");
const QString ServerEdition =
    QStringLiteral("--The edition of the Microsoft® SQL Server™\rselect serverproperty('Edition') as Edition");
// The adjacent literals join without any line break, so the whole case expression sits on the line
// after the comment; a property value other than 0 or 1 gives null, as a case with no else does.
const QString IntegratedSecurity = QStringLiteral(
    "--IntegratedSecurity\r"
    "select case serverproperty('IsIntegratedSecurityOnly')"
    "       when 0 then 'Not Integrated Security'"
    "       when 1 then 'Integrated Security'"
    "       end as IntegratedSecurity");
// Built like IntegratedSecurity: one comment line, then a single-line case over the property with
// null for any other value.
const QString SingleUser = QStringLiteral(
    "--Single/Not Single User\r"
    "select case serverproperty('IsSingleUser')"
    "       when 0 then 'Not Single User'"
    "       when 1 then 'Single User'"
    "       end as 'Single/Not Single'");
const QString MachineName = QStringLiteral("--MachineName\rselect serverproperty('MachineName') as MachineName");
const QString ServerProcess = QStringLiteral("--ProcessID\rselect serverproperty('ProcessID') as ProcessID");
const QString ProductVersion = QStringLiteral(
    "--Цифровая версия сервера\rselect serverproperty('ProductVersion') as 'Цифровая версия сервера'");
const QString ProductLevel =
    QStringLiteral("--Подробности ОС\rselect serverproperty('ProductLevel') as 'Подробности ОС'");
const QString CurrentDatabase = QStringLiteral("--Текущая база\rselect db_name() as DB_NAME");
const QString DatabaseCollation =
    QStringLiteral("--Collation базы\rSELECT DATABASEPROPERTYEX(db_name(),'Collation') as Collation");
// Runs sp_helpfile by name alone, without the exec that DatabaseFiles uses.
const QString DatabaseFilesByName = QStringLiteral("--Файлы базы и из размер \rsp_helpfile");

} // namespace canned
