#include "DataLinkDialog.h"

#include "InitializationString.h"
#include "SourceProbe.h"
#include "app/Exception.h"
#include "app/Guard.h"
#include "app/Prompts.h"

#include <QPushButton>

namespace datalink {

namespace {

enum ProviderRow { SqlServerRow, OdbcRow };

} // namespace

DataLinkDialog::DataLinkDialog(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));

    providerList->addItem(QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
    providerList->addItem(QStringLiteral("Microsoft OLE DB Provider for ODBC Drivers"));
    providerList->setCurrentRow(SqlServerRow);
    fillOdbcSources();
    updateLoginFields();

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(providerList, &QListWidget::currentRowChanged, this, &DataLinkDialog::showProviderPage);
    connect(nextButton, &QPushButton::clicked, this, [this] { pages->setCurrentWidget(connectionPage); });
    connect(integratedSecurity, &QRadioButton::toggled, this, &DataLinkDialog::updateLoginFields);
    connect(blankPassword, &QCheckBox::toggled, this, &DataLinkDialog::updateLoginFields);
    connect(odbcSources, &QComboBox::activated, this, &DataLinkDialog::useOdbcSource);
    connect(refreshDatabases, &QPushButton::clicked, this, [this] { app::guard([this] { readDatabaseList(); }); });
    connect(testConnection, &QPushButton::clicked, this, [this] { app::guard([this] { runConnectionTest(); }); });
}

bool DataLinkDialog::sqlServerChosen() const
{
    return providerList->currentRow() != OdbcRow;
}

void DataLinkDialog::showProviderPage(int row)
{
    sourcePages->setCurrentWidget(row == OdbcRow ? odbcPage : sqlServerPage);
}

void DataLinkDialog::updateLoginFields()
{
    const bool named = !integratedSecurity->isChecked();
    userName->setEnabled(named);
    blankPassword->setEnabled(named);
    password->setEnabled(named && !blankPassword->isChecked());
}

void DataLinkDialog::fillOdbcSources()
{
    odbcSources->addItem(QString());
    for (const OdbcSourceEntry& entry : odbcSourceEntries())
        odbcSources->addItem(entry.title, entry.connectionString);
}

void DataLinkDialog::useOdbcSource(int index)
{
    const QString prefix = odbcSources->itemData(index).toString();
    if (!prefix.isEmpty())
        odbcConnectionString->setText(prefix);
}

QString DataLinkDialog::initializationString() const
{
    if (!sqlServerChosen())
        return datalink::initializationString(
            OdbcSource{odbcConnectionString->text(), odbcUserName->text(), odbcPassword->text()});
    return datalink::initializationString(sqlServerSource());
}

SqlServerSource DataLinkDialog::sqlServerSource() const
{
    SqlServerSource source;
    source.server = serverName->text().trimmed();
    source.integratedSecurity = integratedSecurity->isChecked();
    if (!source.integratedSecurity) {
        source.userName = userName->text();
        if (!blankPassword->isChecked())
            source.password = password->text();
    }
    source.database = database->currentText().trimmed();
    return source;
}

void DataLinkDialog::readDatabaseList()
{
    const QString typed = database->currentText();
    SqlServerSource withoutDatabase = sqlServerSource();
    withoutDatabase.database.clear();
    const QStringList names = databaseNames(datalink::initializationString(withoutDatabase));
    database->clear();
    database->addItems(names);
    database->setCurrentText(typed);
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
    if (app::prompts().execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString text = dialog.initializationString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace datalink
