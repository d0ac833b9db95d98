#include "untPwd.h"

#include "Anchors.h"
#include "ClassicFonts.h"
#include "WindowPlacement.h"

TfrmPwd* frmPwd = nullptr;

TfrmPwd::TfrmPwd(QWidget* parent) : QWidget(parent)
{
    useClassicFontSubstitutes();
    setupUi(this);
    Anchors::attach(bbNone, Anchors::Horizontal::Right);
    Anchors::attach(edUser, Anchors::Horizontal::LeftAndRight);
    Anchors::attach(edPwd, Anchors::Horizontal::LeftAndRight);
    centreOnScreen(this);
}

TfrmPwd::~TfrmPwd()
{
    if (frmPwd == this)
        frmPwd = nullptr;
}
