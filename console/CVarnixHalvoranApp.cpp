#include "CVarnixHalvoranApp.h"

#include "CVarnixHalvoranDlg_Custom.h"
#include "ProgramFolder.h"

#include <clocale>

CVarnixHalvoranApp::CVarnixHalvoranApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName(QStringLiteral("Halvoran"));
}

int CVarnixHalvoranApp::InitInstance()
{
    InitProgramFolder();
    CVarnixHalvoranDlg_Custom dialog;
    dialog.exec();
    return 0;
}
