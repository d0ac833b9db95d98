#pragma once

#include "ui_untPwd.h"

#include <QWidget>

// The password-change dialog: a login and a new password for it.
class TfrmPwd : public QWidget, public Ui::TfrmPwd {
    Q_OBJECT
public:
    explicit TfrmPwd(QWidget* parent = nullptr);
    ~TfrmPwd() override;
};

// The one dialog instance, or nullptr while there is none.
extern TfrmPwd* frmPwd;
