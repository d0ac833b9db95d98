#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

// The text viewer: a read-only copy of a memo cell's text, rich text shown formatted. A window of its
// own, transient for the main window, so it has no taskbar entry.
class TfrmNotes : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNotes(QWidget* mainWindow);
    ~TfrmNotes() override;

    void FormClose(QObject* Sender);
    void bbCloseClick(QObject* Sender);
    void pmSelectAllClick(QObject* Sender);
    void pmResCopyClick(QObject* Sender);

    // The window's components, made from its layout file and owned by the window.
    QTextEdit* reRes;
    QPushButton* bbClose;
    QPushButton* bbSave;
    QMenu* pmRes;
    QAction* pmSelectAll;
    QAction* pmResCopy;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindHandlers();
};

// The one viewer, or nullptr while there is none.
extern TfrmNotes* frmNotes;
