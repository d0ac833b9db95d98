#pragma once

#include "ui_Unit1.h"

#include <QString>
#include <QWidget>

class QLabel;

// The main window: the SQL editor, the result area, the tool bar, the buttons and the status bar.
class TfrmQA : public QWidget, public Ui::TfrmQA {
    Q_OBJECT
public:
    explicit TfrmQA(QWidget* parent = nullptr);
    ~TfrmQA() override;

    void Button4Click(QObject* Sender);

    QLabel* statusPanel() const { return statusPanel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindHandlers();

    QLabel* statusPanel_;
};

// The main window; set as soon as it is being created and kept until the program ends.
extern TfrmQA* frmQA;
// The connection string in use, exactly as built, password included. Empty at start.
extern QString ConnStr;
