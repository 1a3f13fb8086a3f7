#include "console/CVarnixHalvoranApp.h"

#include "console/CVarnixHalvoranDlg_Custom.h"
#include "platform/ProgramFolder.h"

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
