#pragma once

#include "InitializationString.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class DataLinkDialog;
}

namespace datalink {

// The data-link dialog: a provider page and a connection page that build an OLE DB initialisation
// string. It always starts empty.
class DataLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataLinkDialog(QWidget* parent = nullptr);
    ~DataLinkDialog() override;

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

    std::unique_ptr<Ui::DataLinkDialog> ui_;
};

} // namespace datalink
