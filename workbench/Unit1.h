#pragma once

#include "data/TADOConnection.h"
#include "data/TADOQuery.h"
#include "data/TDataSource.h"
#include "forms/CommonDialogs.h"
#include "forms/Splitter.h"
#include "grid/TDataGrid.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

// The main window: the SQL editor, the result area, the tool bar, the buttons and the status bar.
class TfrmQA : public QWidget {
    Q_OBJECT
public:
    // Where the window appears when first shown: where its bounds say, or centred on the screen.
    enum TPosition { poDesigned, poScreenCenter };

    explicit TfrmQA(QWidget* parent = nullptr);
    ~TfrmQA() override;

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void bQueryClick(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void ToolButton1Click(QObject* Sender);
    void DataGridResDblClick(QObject* Sender);
    void tbOpenFileClick(QObject* Sender);
    void tbNameClick(QObject* Sender);
    void tbSizeClick(QObject* Sender);
    void tbFontDialogRichEditClick(QObject* Sender);
    void N1Click(QObject* Sender);
    void Collate1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void N3Click(QObject* Sender);
    void N4Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void N6Click(QObject* Sender);
    void N7Click(QObject* Sender);
    void N8Click(QObject* Sender);
    void N9Click(QObject* Sender);
    void pmSizePopup(QObject* Sender);
    void N10Click(QObject* Sender);
    void Collation1Click(QObject* Sender);
    void mmSizeDClick(QObject* Sender);
    void pmSizeListClick(QObject* Sender);
    void pmDBPopup(QObject* Sender);
    void ClickDbItem(QObject* Sender);
    void pmSizeListItem(QObject* Sender);
    void N11Click(QObject* Sender);
    void N12Click(QObject* Sender);
    void N13Click(QObject* Sender);
    void N14Click(QObject* Sender);
    void N15Click(QObject* Sender);

    // Runs a statement through the result query and shows its outcome in the result area. Typed text is
    // split into lines; a statement the program built is sent as one line.
    void RunQueryText(const QString& Text, data::SQLLines Lines = data::SQLLines::SplitAtBreaks);

    void wRegFormSave(QWidget* Form);
    void wRegFormLoad(QWidget* Form);

    // The window's components, made from its layout file and owned by the window.
    QFrame* ToolBar1;
    QToolButton* tbOpenFile;
    QToolButton* tbName;
    QToolButton* tbSize;
    QToolButton* tbDB;
    QToolButton* tbFontDialogRichEdit;
    QToolButton* ToolButton1;
    QTextEdit* reQuery;
    forms::Splitter* Splitter1;
    QPlainTextEdit* MemoRes;
    grid::TDataGrid* DataGridRes;
    QFrame* Panel1;
    QPushButton* bQuery;
    QPushButton* Button5;
    QPushButton* Button3;
    QPushButton* Button6;
    QPushButton* Button1;
    QPushButton* Button4;
    QStatusBar* StatusBar1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* Collate1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    QAction* N8;
    QAction* N9;
    QMenu* pmSize;
    QAction* N10;
    QMenu* pmSizeList;
    QAction* Collation1;
    QAction* mmSizeD;
    QMenu* pmDB;
    QMenu* pmCopy;
    QAction* N11;
    QMenu* pmCopyPaste;
    QAction* N12;
    QAction* N13;
    QAction* N14;
    QAction* N15;

    data::TADOConnection ADOConnection;
    data::TADOQuery ADOQuerySql;
    data::TADOQuery qrySqlDop;
    data::TDataSource DataSource1;
    forms::TOpenDialog OpenDialog;
    forms::TFontDialog FontDialogRichEdit;
    TPosition Position = poScreenCenter;

    QLabel* statusPanel() const { return statusPanel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bindHandlers();
    // Puts the statement into the editor, in place of all it held, and runs the editor.
    void runCannedStatement(QObject* Sender, const QString& statement);

    QLabel* statusPanel_;
    // Counts the runs of the query path that set the result query's statement, so that a run can tell
    // whether a command given during its read-through ran the query path too.
    int resultRuns_ = 0;
};

// The main window; set as soon as it is being created and kept until the program ends.
extern TfrmQA* frmQA;
// The connection string in use, exactly as built, password included. Empty at start.
extern QString ConnStr;
