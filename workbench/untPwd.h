#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// The password-change dialog: a login and a new password for it. Modeless, a window of its own in the
// taskbar, and freed once closed.
class TfrmPwd : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPwd(QWidget* parent = nullptr);
    ~TfrmPwd() override;

    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void bbOkClick(QObject* Sender);
    void bbNoneClick(QObject* Sender);

    // The window's components, made from its layout file and owned by the window.
    QLineEdit* edUser;
    QLineEdit* edPwd;
    QPushButton* bbOk;
    QPushButton* bbNone;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bindHandlers();
};

// The one dialog instance, or nullptr while there is none.
extern TfrmPwd* frmPwd;
