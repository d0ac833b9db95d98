// Ahead of untPwd.h: the generated setupUi() names its parameter frmPwd, after the form, and would otherwise
// shadow the global of that name.
#include "ui_untPwd.h"

#include "untPwd.h"

#include "BuiltStatements.h"
#include "StatementText.h"
#include "Unit1.h"
#include "app/Guard.h"
#include "forms/Anchors.h"
#include "forms/ClassicFonts.h"
#include "forms/WindowPlacement.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>

TfrmPwd* frmPwd = nullptr;

namespace {

// Makes the window's components from its layout file and keeps them in its fields.
void setUpComponents(TfrmPwd& window)
{
    Ui::TfrmPwd form;
    form.setupUi(&window);
    window.edUser = form.edUser;
    window.edPwd = form.edPwd;
    window.bbOk = form.bbOk;
    window.bbNone = form.bbNone;
}

} // namespace

TfrmPwd::TfrmPwd(QWidget* parent) : QWidget(parent)
{
    forms::useClassicFontSubstitutes();
    setUpComponents(*this);
    forms::Anchors::attach(bbNone, forms::Anchors::Horizontal::Right);
    forms::Anchors::attach(edUser, forms::Anchors::Horizontal::LeftAndRight);
    forms::Anchors::attach(edPwd, forms::Anchors::Horizontal::LeftAndRight);
    forms::centreOnScreen(this);
    bindHandlers();
}

TfrmPwd::~TfrmPwd()
{
    if (frmPwd == this)
        frmPwd = nullptr;
}

void TfrmPwd::bindHandlers()
{
    using app::bindHandler;
    bindHandler(bbOk, &QPushButton::clicked, this, &TfrmPwd::bbOkClick);
    bindHandler(bbNone, &QPushButton::clicked, this, &TfrmPwd::bbNoneClick);
}

void TfrmPwd::FormShow(QObject*)
{
    // A window with no window it stands for gets its own taskbar entry.
    windowHandle()->setTransientParent(nullptr);
}

void TfrmPwd::FormClose(QObject*)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (frmPwd == this)
        frmPwd = nullptr;
}

void TfrmPwd::bbOkClick(QObject*)
{
    // The main window's query path reports the outcome; a failure ends this handler there, leaving the
    // dialog open with what was typed.
    frmQA->RunQueryText(passwordChangeStatement(edUser->text(), trimmedStatement(edPwd->text())),
                        data::SQLLines::AsOneLine);
    close();
}

void TfrmPwd::bbNoneClick(QObject*)
{
    close();
}

void TfrmPwd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        app::guard([this] { FormShow(this); });
}

void TfrmPwd::closeEvent(QCloseEvent* event)
{
    app::guard([this] { FormClose(this); });
    event->accept();
}
