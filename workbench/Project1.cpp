#include "Unit1.h"
#include "app/QtTranslations.h"
#include "data/OdbcEnvironment.h"
#include "untPwd.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto qtTexts = app::installRussianQtTexts();
    // Every connection is made from this environment; it outlives all windows.
    const data::OdbcEnvironment odbc;

    auto* mainWindow = new TfrmQA;
    frmPwd = new TfrmPwd;

    mainWindow->show();
    const int exitCode = QApplication::exec();

    delete frmPwd;
    delete mainWindow;
    return exitCode;
}
