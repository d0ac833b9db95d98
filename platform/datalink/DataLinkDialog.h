#pragma once

#include "InitializationString.h"
#include "ui_DataLinkDialog.h"

#include <QDialog>
#include <optional>

namespace datalink {

// The data-link dialog: a provider page and a connection page that build an OLE DB initialisation
// string. It always starts empty.
class DataLinkDialog : public QDialog, public Ui::DataLinkDialog {
    Q_OBJECT
public:
    explicit DataLinkDialog(QWidget* parent = nullptr);

    // The string the dialog's fields describe, password included.
    QString initializationString() const;

    // Shows a new, empty dialog through the prompts seam, without a parent window. Gives the string
    // when the user confirms it, nothing when the dialog is cancelled.
    static std::optional<QString> prompt();

private:
    bool sqlServerChosen() const;
    SqlServerSource sqlServerSource() const;
    void showProviderPage(int row);
    void updateLoginFields();
    void useOdbcSource(int index);
    void readDatabaseList();
    void runConnectionTest();
    void fillOdbcSources();
};

} // namespace datalink
