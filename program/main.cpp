// Halvoran: the control program of the plate-reading units.
#include "administration/hub/DevelopmentModePassword.h"
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "program/ProgramDialogs.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    // The installer's option: the development-mode password from standard input, stored as its hash only.
    if (argc == 2 && std::string_view(argv[1]) == DevelopmentModePassword::kOption) {
        InitProgramFolder();
        return DevelopmentModePassword::SetFromInput(std::cin, g_strAppFolder + "Config.ini", std::cerr);
    }
    CVarnixHalvoranApp application(argc, argv);
    RegisterProgramDialogs(DialogOpeners::Program());
    return application.InitInstance();
}
