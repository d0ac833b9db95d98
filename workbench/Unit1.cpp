#include "Unit1.h"

#include "Anchors.h"
#include "ClassicFonts.h"
#include "WindowPlacement.h"
#include "app/Guard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

TfrmQA* frmQA = nullptr;
QString ConnStr;

TfrmQA::TfrmQA(QWidget* parent) : QWidget(parent)
{
    frmQA = this;
    // The glyphs live in this static library; nothing else would pull their initialiser in.
    Q_INIT_RESOURCE(glyphs);
    useClassicFontSubstitutes();
    setupUi(this);

    tbName->setMenu(PopupMenu1);
    tbSize->setMenu(pmSize);
    tbDB->setMenu(pmDB);
    Splitter1->setControl(reQuery);
    Anchors::attach(Button1, Anchors::Horizontal::Right);
    Anchors::attach(Button4, Anchors::Horizontal::Right);

    statusPanel_ = new QLabel(StatusBar1);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar1->addWidget(statusPanel_, 1);

    bindHandlers();
    centreOnScreen(this);
    Button1->setFocus();
}

TfrmQA::~TfrmQA()
{
    if (frmQA == this)
        frmQA = nullptr;
}

void TfrmQA::bindHandlers()
{
    using app::bindHandler;
    bindHandler(Button4, &QPushButton::clicked, this, &TfrmQA::Button4Click);
}

void TfrmQA::Button4Click(QObject*)
{
    close();
}

void TfrmQA::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the main window ends the program, whatever other windows are still open.
    QCoreApplication::quit();
}
