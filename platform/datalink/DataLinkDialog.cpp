/*
 * Collects either SQL Server or ODBC connection details and turns them into an OLE DB
 * initialisation string through the two builders in InitializationString. The provider list
 * selects which source page shows and which builder initializationString calls; the Next button
 * only switches to the connection page. The enabled state of the login fields follows the security
 * and blank-password choices. Refreshing the database list and testing the connection both use the
 * string built from the current fields and run inside app::guard.
 */
#include "DataLinkDialog.h"

#include "InitializationString.h"
#include "SourceProbe.h"
#include "ui_DataLinkDialog.h"
#include "app/Exception.h"
#include "app/Guard.h"
#include "app/Prompts.h"

#include <QPushButton>

namespace datalink {

namespace {

// Rows in the order the constructor adds the providers; comparisons with currentRow rely on that
// order.
enum ProviderRow { SqlServerRow, OdbcRow };

} // namespace

DataLinkDialog::DataLinkDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::DataLinkDialog>())
{
    ui_->setupUi(this);
    ui_->buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui_->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));

    ui_->providerList->addItem(QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
    ui_->providerList->addItem(QStringLiteral("Microsoft OLE DB Provider for ODBC Drivers"));
    ui_->providerList->setCurrentRow(SqlServerRow);
    fillOdbcSources();
    // Run once so the enabled states match the initial buttons before any toggle signal arrives.
    updateLoginFields();

    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui_->providerList, &QListWidget::currentRowChanged, this, &DataLinkDialog::showProviderPage);
    connect(ui_->nextButton, &QPushButton::clicked, this, [this] { ui_->pages->setCurrentWidget(ui_->connectionPage); });
    connect(ui_->integratedSecurity, &QRadioButton::toggled, this, &DataLinkDialog::updateLoginFields);
    connect(ui_->blankPassword, &QCheckBox::toggled, this, &DataLinkDialog::updateLoginFields);
    connect(ui_->odbcSources, &QComboBox::activated, this, &DataLinkDialog::useOdbcSource);
    connect(ui_->refreshDatabases, &QPushButton::clicked, this, [this] { app::guard([this] { readDatabaseList(); }); });
    connect(ui_->testConnection, &QPushButton::clicked, this, [this] { app::guard([this] { runConnectionTest(); }); });
}

DataLinkDialog::~DataLinkDialog() = default;

bool DataLinkDialog::sqlServerChosen() const
{
    // Any row but ODBC, including -1 when nothing is selected, counts as SQL Server.
    return ui_->providerList->currentRow() != OdbcRow;
}

void DataLinkDialog::showProviderPage(int row)
{
    ui_->sourcePages->setCurrentWidget(row == OdbcRow ? ui_->odbcPage : ui_->sqlServerPage);
}

void DataLinkDialog::updateLoginFields()
{
    // Integrated security disables both user name and password; a blank password disables the
    // password field alone.
    const bool named = !ui_->integratedSecurity->isChecked();
    ui_->userName->setEnabled(named);
    ui_->blankPassword->setEnabled(named);
    ui_->password->setEnabled(named && !ui_->blankPassword->isChecked());
}

void DataLinkDialog::fillOdbcSources()
{
    // An empty first entry with no data, so choosing it leaves the typed connection string alone.
    ui_->odbcSources->addItem(QString());
    for (const OdbcSourceEntry& entry : odbcSourceEntries())
        ui_->odbcSources->addItem(entry.title, entry.connectionString);
}

void DataLinkDialog::useOdbcSource(int index)
{
    const QString prefix = ui_->odbcSources->itemData(index).toString();
    // A chosen source replaces the whole ODBC connection-string text with its stored string.
    if (!prefix.isEmpty())
        ui_->odbcConnectionString->setText(prefix);
}

QString DataLinkDialog::initializationString() const
{
    if (!sqlServerChosen())
        return datalink::initializationString(
            OdbcSource{ui_->odbcConnectionString->text(), ui_->odbcUserName->text(), ui_->odbcPassword->text()});
    return datalink::initializationString(sqlServerSource());
}

SqlServerSource DataLinkDialog::sqlServerSource() const
{
    SqlServerSource source;
    source.server = ui_->serverName->text().trimmed();
    source.integratedSecurity = ui_->integratedSecurity->isChecked();
    // With integrated security the user name and password stay empty whatever was typed; a blank
    // password leaves the password empty even if its field holds text.
    if (!source.integratedSecurity) {
        source.userName = ui_->userName->text();
        if (!ui_->blankPassword->isChecked())
            source.password = ui_->password->text();
    }
    source.database = ui_->database->currentText().trimmed();
    return source;
}

void DataLinkDialog::readDatabaseList()
{
    const QString typed = ui_->database->currentText();
    SqlServerSource withoutDatabase = sqlServerSource();
    // The server is asked for its databases with no Initial Catalog in the string.
    withoutDatabase.database.clear();
    const QStringList names = databaseNames(datalink::initializationString(withoutDatabase));
    ui_->database->clear();
    ui_->database->addItems(names);
    // clear() drops the typed text, so it is saved first and put back after the list is refilled.
    ui_->database->setCurrentText(typed);
}

void DataLinkDialog::runConnectionTest()
{
    try {
        testConnectionString(initializationString());
    } catch (const app::Exception& e) {
        app::showMessage(QStringLiteral("Проверка подключения не выполнена из-за ошибки:\n") + e.message());
        return;
    }
    app::showMessage(QStringLiteral("Проверка подключения выполнена успешно."));
}

std::optional<QString> DataLinkDialog::prompt()
{
    DataLinkDialog dialog;
    // Shown through the prompts seam; anything but Accepted yields nothing.
    if (app::prompts().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString text = dialog.initializationString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace datalink
