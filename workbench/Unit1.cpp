// Ahead of Unit1.h: the generated setupUi() names its parameter frmQA, after the form, and would otherwise
// shadow the global of that name.
#include "ui_Unit1.h"

#include "Unit1.h"

#include "BuiltStatements.h"
#include "CannedStatements.h"
#include "CellText.h"
#include "DropDownItems.h"
#include "ServerLists.h"
#include "GridExportHTML.h"
#include "StatementText.h"
#include "StoredConnectionString.h"
#include "untNotes.h"
#include "untPwd.h"
#include "app/EventPump.h"
#include "app/Exception.h"
#include "app/FileContent.h"
#include "app/Guard.h"
#include "app/Prompts.h"
#include "datalink/DataLinkDialog.h"
#include "forms/Anchors.h"
#include "forms/ClassicFonts.h"
#include "forms/Menus.h"
#include "forms/OuterSize.h"
#include "forms/RichEditText.h"
#include "forms/WindowPlacement.h"
#include "settings/Registry.h"
#include "settings/StrToInt.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>

// Set by the constructor, and cleared by the destructor only while it still names the window being
// destroyed.
TfrmQA* frmQA = nullptr;
// Set by Button1Click from the dialog and by Button3Click from the store; RunQueryText and
// Button6Click show only its masked display form.
QString ConnStr;

namespace {

// The settings key that holds the connection string and, in a sub-key per window, its bounds.
const QString SettingsKey = QStringLiteral("\\SOFTWARE\\Ostrand\\");
// Value name under SettingsKey for the connection string, written in the form
// connectionStringForStore gives and read back through connectionStringFromStore.
const QString ConnectionStringValue = QStringLiteral("A");

// Starting font of FontDialogRichEdit, given to it in the constructor.
QFont designedFontDialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

// A stored value, or nothing when it is missing or empty.
std::optional<QString> presentValue(const settings::TRegistry& registry, const QString& name)
{
    QString text = registry.ReadString(name);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Makes the window's components from its layout file and keeps them in its fields.
void setUpComponents(TfrmQA& window)
{
    // setupUi makes the widgets as children of the window, so their pointers stay good in the
    // fields after this local Ui object is gone.
    Ui::TfrmQA form;
    form.setupUi(&window);
    window.ToolBar1 = form.ToolBar1;
    window.tbOpenFile = form.tbOpenFile;
    window.tbName = form.tbName;
    window.tbSize = form.tbSize;
    window.tbDB = form.tbDB;
    window.tbFontDialogRichEdit = form.tbFontDialogRichEdit;
    window.ToolButton1 = form.ToolButton1;
    window.reQuery = form.reQuery;
    window.Splitter1 = form.Splitter1;
    window.MemoRes = form.MemoRes;
    window.DataGridRes = form.DataGridRes;
    window.Panel1 = form.Panel1;
    window.bQuery = form.bQuery;
    window.Button5 = form.Button5;
    window.Button3 = form.Button3;
    window.Button6 = form.Button6;
    window.Button1 = form.Button1;
    window.Button4 = form.Button4;
    window.StatusBar1 = form.StatusBar1;
    window.PopupMenu1 = form.PopupMenu1;
    window.N1 = form.N1;
    window.Collate1 = form.Collate1;
    window.N2 = form.N2;
    window.N3 = form.N3;
    window.N4 = form.N4;
    window.N5 = form.N5;
    window.N6 = form.N6;
    window.N7 = form.N7;
    window.N8 = form.N8;
    window.N9 = form.N9;
    window.pmSize = form.pmSize;
    window.N10 = form.N10;
    window.pmSizeList = form.pmSizeList;
    window.Collation1 = form.Collation1;
    window.mmSizeD = form.mmSizeD;
    window.pmDB = form.pmDB;
    window.pmCopy = form.pmCopy;
    window.N11 = form.N11;
    window.pmCopyPaste = form.pmCopyPaste;
    window.N12 = form.N12;
    window.N13 = form.N13;
    window.N14 = form.N14;
    window.N15 = form.N15;
}

} // namespace

// Order matters here: components first, then menus and layout helpers, then the data objects, then
// the handlers, and last FormCreate, which restores the stored bounds over the designed position.
TfrmQA::TfrmQA(QWidget* parent)
    : QWidget(parent), OpenDialog(QStringLiteral("*.*|*.*")), FontDialogRichEdit(designedFontDialogFont())
{
    // Set before anything else, so code reached during construction finds the window through the
    // global.
    frmQA = this;
    // The glyphs live in this static library; nothing else would pull their initialiser in.
    Q_INIT_RESOURCE(glyphs);
    forms::useClassicFontSubstitutes();
    setUpComponents(*this);
    // The form's designed position; it counts only when the stored position is incomplete or unreadable.
    move(259, 100);

    tbName->setMenu(PopupMenu1);
    tbSize->setMenu(pmSize);
    forms::detachWhileEmpty(pmSizeList);
    tbDB->setMenu(pmDB);
    Splitter1->setControl(reQuery);
    forms::Anchors::attach(Button1, forms::Anchors::Horizontal::Right);
    forms::Anchors::attach(Button4, forms::Anchors::Horizontal::Right);
    forms::attachPopupMenu(reQuery, pmCopyPaste);
    forms::attachPopupMenu(DataGridRes, pmCopy);

    // Stretch 1 gives the label the status bar's free width.
    statusPanel_ = new QLabel(StatusBar1);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    // It shows connection strings, which may hold anything, "<b>" included.
    statusPanel_->setTextFormat(Qt::PlainText);
    StatusBar1->addWidget(statusPanel_, 1);

    ADOConnection.SetConnectionTimeout(300);
    ADOQuerySql.SetConnection(&ADOConnection);
    ADOQuerySql.SetCommandTimeout(300);
    // Its records can be deleted from the grid.
    ADOQuerySql.SetBrowseBaseTables(true);
    // The auxiliary query shares the connection and serves the drop-down lists and the database
    // switch, so the result query that the grid shows through DataSource1 keeps its rows.
    qrySqlDop.SetConnection(&ADOConnection);
    DataSource1.SetDataSet(&ADOQuerySql);
    DataGridRes->SetDataSource(&DataSource1);
    DataGridRes->SetHeaderPanelRowCount(1);

    bindHandlers();
    Button1->setFocus();
    // A settings read that fails is reported by the guard and the window is still made; if the
    // failure comes before the position is decided, Position keeps its default poScreenCenter and
    // the first show centres the window.
    app::guard([this] { FormCreate(this); });
}

TfrmQA::~TfrmQA()
{
    if (frmQA == this)
        frmQA = nullptr;
}

void TfrmQA::bindHandlers()
{
    using app::bindHandler;
    bindHandler(Button1, &QPushButton::clicked, this, &TfrmQA::Button1Click);
    bindHandler(bQuery, &QPushButton::clicked, this, &TfrmQA::bQueryClick);
    bindHandler(Button3, &QPushButton::clicked, this, &TfrmQA::Button3Click);
    bindHandler(Button4, &QPushButton::clicked, this, &TfrmQA::Button4Click);
    bindHandler(Button5, &QPushButton::clicked, this, &TfrmQA::Button5Click);
    bindHandler(Button6, &QPushButton::clicked, this, &TfrmQA::Button6Click);
    bindHandler(DataGridRes, &grid::TDataGrid::dblClicked, this, &TfrmQA::DataGridResDblClick);
    bindHandler(tbOpenFile, &QToolButton::clicked, this, &TfrmQA::tbOpenFileClick);
    bindHandler(tbName, &QToolButton::clicked, this, &TfrmQA::tbNameClick);
    bindHandler(tbSize, &QToolButton::clicked, this, &TfrmQA::tbSizeClick);
    bindHandler(tbFontDialogRichEdit, &QToolButton::clicked, this, &TfrmQA::tbFontDialogRichEditClick);
    bindHandler(ToolButton1, &QToolButton::clicked, this, &TfrmQA::ToolButton1Click);
    bindHandler(N1, &QAction::triggered, this, &TfrmQA::N1Click);
    bindHandler(Collate1, &QAction::triggered, this, &TfrmQA::Collate1Click);
    bindHandler(N2, &QAction::triggered, this, &TfrmQA::N2Click);
    bindHandler(N3, &QAction::triggered, this, &TfrmQA::N3Click);
    bindHandler(N4, &QAction::triggered, this, &TfrmQA::N4Click);
    bindHandler(N5, &QAction::triggered, this, &TfrmQA::N5Click);
    bindHandler(N6, &QAction::triggered, this, &TfrmQA::N6Click);
    bindHandler(N7, &QAction::triggered, this, &TfrmQA::N7Click);
    bindHandler(N8, &QAction::triggered, this, &TfrmQA::N8Click);
    bindHandler(N9, &QAction::triggered, this, &TfrmQA::N9Click);
    // The two drop-downs are filled afresh each time they are about to show, not when built.
    forms::bindPopupHandler(pmSize, this, &TfrmQA::pmSizePopup);
    bindHandler(N10, &QAction::triggered, this, &TfrmQA::N10Click);
    bindHandler(Collation1, &QAction::triggered, this, &TfrmQA::Collation1Click);
    bindHandler(mmSizeD, &QAction::triggered, this, &TfrmQA::mmSizeDClick);
    // pmSizeList's own item in pmSize is bound as well, to a handler that does nothing.
    bindHandler(pmSizeList->menuAction(), &QAction::triggered, this, &TfrmQA::pmSizeListClick);
    forms::bindPopupHandler(pmDB, this, &TfrmQA::pmDBPopup);
    bindHandler(N11, &QAction::triggered, this, &TfrmQA::N11Click);
    bindHandler(N12, &QAction::triggered, this, &TfrmQA::N12Click);
    bindHandler(N13, &QAction::triggered, this, &TfrmQA::N13Click);
    bindHandler(N14, &QAction::triggered, this, &TfrmQA::N14Click);
    bindHandler(N15, &QAction::triggered, this, &TfrmQA::N15Click);
}

void TfrmQA::FormCreate(QObject*)
{
    wRegFormLoad(this);
}

void TfrmQA::FormClose(QObject*)
{
    wRegFormSave(this);
}

void TfrmQA::Button1Click(QObject*)
{
    // A cancelled dialog leaves ConnStr, the store and the connection as they were.
    const std::optional<QString> chosen = datalink::DataLinkDialog::prompt();
    if (!chosen)
        return;
    ConnStr = *chosen;
    {
        settings::TRegistry registry;
        registry.OpenKey(SettingsKey, true);
        // The string is stored before the connection is tried, so one that fails to open is still
        // kept for Button3Click to use later.
        registry.WriteString(ConnectionStringValue, connectionStringForStore(ConnStr));
    }
    try {
        ADOConnection.Close();
        ADOConnection.SetConnectionString(ConnStr);
        ADOConnection.Open();
    } catch (const std::exception& error) {
        // A failure to open is shown by its message and then app::Abort is called; the new string
        // stays in ConnStr and in the store.
        app::showMessage(app::messageOf(error));
        app::Abort();
    }
}

// Reconnects, preferring the stored string; with nothing stored, ConnStr is used as it stands,
// which is empty until Button1Click sets it. Nothing here catches a failed Open, and pmDBPopup,
// pmSizePopup, Button6Click and RunQueryText call this whenever the connection is down, so such a
// failure reaches them too.
void TfrmQA::Button3Click(QObject*)
{
    ADOConnection.Close();
    {
        settings::TRegistry registry;
        registry.OpenKey(SettingsKey, true);
        if (const auto stored = presentValue(registry, ConnectionStringValue))
            ConnStr = connectionStringFromStore(*stored);
    }
    ADOConnection.SetConnectionString(ConnStr);
    ADOConnection.Open();
}

void TfrmQA::Button4Click(QObject*)
{
    close();
}

void TfrmQA::Button5Click(QObject*)
{
    if (!ADOQuerySql.Active()) {
        app::showMessage(QStringLiteral("Нет результатов запроса."));
        return;
    }
    const std::optional<QString> chosen = app::prompts().saveFileName(this, QStringLiteral("HTML|HTML"));
    if (!chosen)
        return;
    // The extension is appended to whatever name was chosen: "report" is saved as "report.HTML".
    gridexport::SaveGridToHTML(DataGridRes, *chosen + QStringLiteral(".HTML"), true);
}

void TfrmQA::bQueryClick(QObject*)
{
    // Trimmed first, so an editor holding only blanks and line breaks gives empty text and
    // RunQueryText's reminder instead of a run.
    RunQueryText(trimmedStatement(forms::editorText(*reQuery)));
}

void TfrmQA::ToolButton1Click(QObject* Sender)
{
    // The tool-bar button runs the editor just as the Запрос button does.
    bQueryClick(Sender);
}

void TfrmQA::runCannedStatement(QObject* Sender, const QString& statement)
{
    forms::replaceWithPlainText(*reQuery, statement);
    bQueryClick(Sender);
}

void TfrmQA::tbNameClick(QObject* Sender)
{
    runCannedStatement(Sender, canned::CurrentDatabaseAndServer);
}

void TfrmQA::tbSizeClick(QObject* Sender)
{
    runCannedStatement(Sender, canned::DatabaseFiles);
}

void TfrmQA::N1Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ServerName);
}

void TfrmQA::Collate1Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ServerCollation);
}

void TfrmQA::N2Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ServerEdition);
}

void TfrmQA::N3Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::IntegratedSecurity);
}

void TfrmQA::N4Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::SingleUser);
}

void TfrmQA::N5Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::MachineName);
}

void TfrmQA::N6Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ServerProcess);
}

void TfrmQA::N7Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ProductVersion);
}

void TfrmQA::N8Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::ProductLevel);
}

void TfrmQA::N10Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::CurrentDatabase);
}

void TfrmQA::Collation1Click(QObject* Sender)
{
    runCannedStatement(Sender, canned::DatabaseCollation);
}

void TfrmQA::mmSizeDClick(QObject* Sender)
{
    runCannedStatement(Sender, canned::DatabaseFilesByName);
}

// The item only opens the table list.
void TfrmQA::pmSizeListClick(QObject*) {}

void TfrmQA::N9Click(QObject*)
{
    // Owned by no window, so it stands on its own in the taskbar.
    if (!frmPwd)
        frmPwd = new TfrmPwd;
    frmPwd->show();
    frmPwd->raise();
    frmPwd->activateWindow();
}

void TfrmQA::pmDBPopup(QObject*)
{
    // Old items are freed first, so each opening lists the databases as the server gives them now.
    freeItems(pmDB);
    if (!ADOConnection.Connected())
        Button3Click(this);
    // Read before the list, since both readers use qrySqlDop and the list leaves it open on its
    // last row.
    const QString current = readCurrentDatabase(qrySqlDop);
    for (const QString& name : readDatabaseNames(qrySqlDop)) {
        QAction* item = appendNamedItem(pmDB, name);
        // Compared exactly, letter case included; the matching item is the only one made
        // checkable, so it alone shows a check.
        if (name == current) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        app::bindHandler(item, &QAction::triggered, this, &TfrmQA::ClickDbItem);
    }
}

void TfrmQA::ClickDbItem(QObject* Sender)
{
    // A database that cannot be made current says nothing: only the missing message tells.
    try {
        qrySqlDop.Close();
        // itemName gives the name as the server sent it, not the caption with each "&" doubled.
        const QString name = itemName(Sender);
        // A statement built from the name is sent as one line.
        qrySqlDop.SetSQLText(databaseSwitchStatement(name), data::SQLLines::AsOneLine);
        qrySqlDop.ExecSQL();
        app::showMessage(QStringLiteral("Перешли к базе: ") + name);
    } catch (const std::exception&) {
    }
}

void TfrmQA::pmSizePopup(QObject*)
{
    // Freed and refilled on each opening, like pmDB; a connection that is down is reopened first
    // through Button3Click.
    freeItems(pmSizeList);
    if (!ADOConnection.Connected())
        Button3Click(this);
    for (const QString& name : readTableNames(qrySqlDop))
        app::bindHandler(appendNamedItem(pmSizeList, name), &QAction::triggered, this, &TfrmQA::pmSizeListItem);
}

void TfrmQA::pmSizeListItem(QObject* Sender)
{
    // Runs what "Запрос" would run with the statement in the editor, but as built: the editor would turn a
    // line break in the table's name into another.
    const QString statement = tablePreviewStatement(itemName(Sender));
    forms::replaceWithPlainText(*reQuery, statement);
    RunQueryText(statement, data::SQLLines::AsOneLine);
}

void TfrmQA::Button6Click(QObject* Sender)
{
    // Runs the editor's text as a command with no result set: unlike RunQueryText it does not
    // check for empty text, does not catch a failed ExecSQL and leaves the grid and memo as they
    // are.
    if (!ADOConnection.Connected())
        Button3Click(Sender);
    // Shown before the command, so the panel tells which connection it went to even when it fails.
    statusPanel_->setText(connectionStringDisplayForm(ConnStr));
    ADOQuerySql.Close();
    ADOQuerySql.SetSQLText(trimmedStatement(forms::editorText(*reQuery)));
    ADOQuerySql.ExecSQL();
    app::showMessage(QStringLiteral("Выполнение команды завершено"));
}

// Opens the focused memo cell in the text viewer, refilling the viewer when it is already open.
void TfrmQA::DataGridResDblClick(QObject*)
{
    const data::TField* field = DataGridRes->FocusedField();
    if (!field || field->IsNull() || field->DataType() != data::ftMemo)
        return;
    // Made once, as a child of this window, and reused by later double-clicks.
    if (!frmNotes)
        frmNotes = new TfrmNotes(this);
    // The grid's field only names the column; the content is read from the result query's field of
    // that name.
    forms::loadRichEditLines(*frmNotes->reRes, memoContent(ADOQuerySql.FieldByName(field->FieldName())));
    frmNotes->show();
    frmNotes->raise();
    frmNotes->activateWindow();
}

void TfrmQA::N11Click(QObject*)
{
    const data::TField* field = DataGridRes->FocusedField();
    // With no focused cell the clipboard is left as it was.
    if (!field)
        return;
    QGuiApplication::clipboard()->setText(clipboardText(ADOQuerySql.FieldByName(field->FieldName())));
}

void TfrmQA::N12Click(QObject*)
{
    reQuery->copy();
}

void TfrmQA::N13Click(QObject*)
{
    reQuery->paste();
}

void TfrmQA::N14Click(QObject*)
{
    reQuery->selectAll();
}

void TfrmQA::N15Click(QObject*)
{
    reQuery->cut();
}

void TfrmQA::tbFontDialogRichEditClick(QObject*)
{
    // The editor's font changes only when the dialog is confirmed.
    if (FontDialogRichEdit.Execute(this))
        reQuery->setFont(FontDialogRichEdit.Font());
}

void TfrmQA::tbOpenFileClick(QObject*)
{
    // A cancelled dialog leaves the editor as it was; otherwise the whole file is read and loaded
    // in place of the editor's text.
    if (OpenDialog.Execute(this))
        forms::loadRichEditLines(*reQuery, app::readWholeFile(OpenDialog.FileName()));
}

void TfrmQA::RunQueryText(const QString& Text, data::SQLLines Lines)
{
    // Empty text is reported without touching the connection or the result area.
    if (Text.isEmpty()) {
        app::showMessage(QStringLiteral("Вы забыли написать запрос"));
        return;
    }
    if (!ADOConnection.Connected())
        Button3Click(this);
    // The panel shows the masked form: each password becomes the same mask whatever its length.
    statusPanel_->setText(connectionStringDisplayForm(ConnStr));

    // The run's number is taken before the query is closed; any nested run bumps resultRuns_,
    // which the check after the walk compares against.
    const int run = ++resultRuns_;
    try {
        ADOQuerySql.Close();
        ADOQuerySql.SetSQLText(Text, Lines);
        ADOQuerySql.Open();
    } catch (const std::exception& error) {
        const auto& errors = ADOConnection.Errors();
        // When the first server error carries NoResultNativeError, the statement ran but gave no
        // rows to open, so it is reported as done and the memo says so, rather than as a failure.
        if (!errors.empty() && errors.front().NativeError == data::NoResultNativeError) {
            app::showMessage(QStringLiteral("Выполнение команды завершено"));
            DataGridRes->hide();
            MemoRes->setPlainText(QStringLiteral("Выполнен запрос не возвращающий данные."));
            MemoRes->show();
            return;
        }
        // Any other failure replaces the grid with the memo holding the error's message, then
        // app::Abort is called.
        DataGridRes->hide();
        MemoRes->show();
        MemoRes->setPlainText(app::messageOf(error));
        app::Abort();
    }

    // Reading through to the last record keeps the window alive: commands given meanwhile run nested,
    // and a nested command that closes or reruns the query ends the walk (a closed query is at its end).
    app::EventPump pump;
    ADOQuerySql.First();
    while (!ADOQuerySql.Eof()) {
        ADOQuerySql.Next();
        pump.afterStep(ADOQuerySql.Eof());
    }
    // A nested run's outcome is the newer one: its grid, its report or its error stays shown.
    if (resultRuns_ != run)
        return;

    // Columns are rebuilt from the result's fields: a result with three fields gets three columns
    // at indices 0, 1 and 2, each captioned with its field name, 200 wide and without an editor.
    DataGridRes->DestroyColumns();
    DataGridRes->SetOptionsDB(DataGridRes->OptionsDB() & ~grid::dgoLoadAllRecords);
    for (int i = 0; i < ADOQuerySql.FieldCount(); ++i) {
        grid::TDataGridColumn* column = DataGridRes->CreateColumn();
        const QString& name = ADOQuerySql.Fields(i).FieldName();
        column->SetFieldName(name);
        column->SetColIndex(i);
        column->SetCaption(name);
        column->SetDisableEditor(true);
        column->SetWidth(200);
    }
    // Only now does the grid replace the memo, so a run that fails or is overtaken never shows
    // half-built columns.
    DataGridRes->show();
    MemoRes->hide();
}

// The stored bounds are the rectangle the window covers on the screen, frame included; a window closed
// maximised stores the maximised rectangle and reopens, as a normal window, covering it.
void TfrmQA::wRegFormSave(QWidget* Form)
{
    settings::TRegistry registry;
    registry.OpenKey(SettingsKey + Form->objectName(), true);
    const QRect bounds = forms::outerBounds(*Form);
    registry.WriteString(QStringLiteral("WidthForm"), QString::number(bounds.width()));
    registry.WriteString(QStringLiteral("HeightForm"), QString::number(bounds.height()));
    registry.WriteString(QStringLiteral("LeftForm"), QString::number(bounds.left()));
    registry.WriteString(QStringLiteral("TopForm"), QString::number(bounds.top()));
    // The editor's height is kept apart from the window's, and wRegFormLoad fixes the editor to
    // that height.
    registry.WriteString(QStringLiteral("ReQueryHeight"), QString::number(reQuery->height()));
}

void TfrmQA::wRegFormLoad(QWidget* Form)
{
    settings::TRegistry registry;
    registry.OpenKey(SettingsKey + Form->objectName(), true);
    // Each size is applied only when its value is present and not empty; a missing one keeps the
    // size the layout gives.
    if (const auto width = presentValue(registry, QStringLiteral("WidthForm")))
        forms::OuterSize::setWidth(Form, settings::StrToInt(*width));
    if (const auto height = presentValue(registry, QStringLiteral("HeightForm")))
        forms::OuterSize::setHeight(Form, settings::StrToInt(*height));
    if (const auto editorHeight = presentValue(registry, QStringLiteral("ReQueryHeight")))
        reQuery->setFixedHeight(settings::StrToInt(*editorHeight));
    const auto left = presentValue(registry, QStringLiteral("LeftForm"));
    // Top is read only when Left is present, and both are needed: with LeftForm stored and TopForm
    // missing, the window is centred on first show instead.
    const auto top = left ? presentValue(registry, QStringLiteral("TopForm")) : std::nullopt;
    if (left && top) {
        Position = poDesigned;
        // Moved one axis at a time: x with the current y, then y with the new x.
        Form->move(settings::StrToInt(*left), Form->y());
        Form->move(Form->x(), settings::StrToInt(*top));
    } else {
        Position = poScreenCenter;
    }
}

void TfrmQA::showEvent(QShowEvent* event)
{
    // Only the non-spontaneous show the program itself causes centres the window; show events from
    // the window system are passed on untouched.
    if (Position == poScreenCenter && !event->spontaneous()) {
        forms::centreOnScreen(this);
        // Centred once, when first shown; later shows keep wherever the user moved the window.
        Position = poDesigned;
    }
    QWidget::showEvent(event);
}

void TfrmQA::closeEvent(QCloseEvent* event)
{
    // A store that cannot be written is reported, and the window closes all the same.
    app::guard([this] { FormClose(this); });
    event->accept();
    // Closing the main window ends the program, whatever other windows are still open.
    QCoreApplication::quit();
}
