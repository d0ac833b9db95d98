// Ahead of untNotes.h: the generated setupUi() names its parameter frmNotes, after the form, and would otherwise
// shadow the global of that name.
#include "ui_untNotes.h"

#include "untNotes.h"

#include "app/Guard.h"
#include "forms/Anchors.h"
#include "forms/ClassicFonts.h"
#include "forms/Menus.h"
#include "forms/WindowPlacement.h"

#include <QCloseEvent>

TfrmNotes* frmNotes = nullptr;

namespace {

// Makes the window's components from its layout file and keeps them in its fields.
void setUpComponents(TfrmNotes& window)
{
    Ui::TfrmNotes form;
    form.setupUi(&window);
    window.reRes = form.reRes;
    window.bbClose = form.bbClose;
    window.bbSave = form.bbSave;
    window.pmRes = form.pmRes;
    window.pmSelectAll = form.pmSelectAll;
    window.pmResCopy = form.pmResCopy;
}

} // namespace

TfrmNotes::TfrmNotes(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    forms::useClassicFontSubstitutes();
    setUpComponents(*this);
    forms::Anchors::attach(bbClose, forms::Anchors::Horizontal::Right);
    forms::attachPopupMenu(reRes, pmRes);
    bindHandlers();
    forms::centreOnScreen(this);
}

TfrmNotes::~TfrmNotes()
{
    if (frmNotes == this)
        frmNotes = nullptr;
}

void TfrmNotes::bindHandlers()
{
    using app::bindHandler;
    bindHandler(bbClose, &QPushButton::clicked, this, &TfrmNotes::bbCloseClick);
    bindHandler(pmResCopy, &QAction::triggered, this, &TfrmNotes::pmResCopyClick);
    bindHandler(pmSelectAll, &QAction::triggered, this, &TfrmNotes::pmSelectAllClick);
}

// The viewer is freed once the current event has been handled; the next opening makes a new one.
void TfrmNotes::FormClose(QObject*)
{
    if (frmNotes == this)
        frmNotes = nullptr;
    deleteLater();
}

void TfrmNotes::bbCloseClick(QObject*)
{
    close();
}

void TfrmNotes::pmSelectAllClick(QObject*)
{
    reRes->selectAll();
}

void TfrmNotes::pmResCopyClick(QObject*)
{
    reRes->copy();
}

void TfrmNotes::closeEvent(QCloseEvent* event)
{
    app::guard([this] { FormClose(this); });
    event->accept();
}
