// Halvoran: the control program of the plate-reading units.
#include "administration/alertusers/AlertUsersDialogs.h"
#include "administration/browser/BrowserDialogs.h"
#include "administration/discovery/DiscoveryDialogs.h"
#include "administration/hardware/HardwareDialogs.h"
#include "administration/hub/DevelopmentModePassword.h"
#include "administration/hub/HubDialogs.h"
#include "administration/modem/ModemDialogs.h"
#include "administration/network/NetworkDialogs.h"
#include "administration/putty/PuttyDialogs.h"
#include "administration/services/ServicesDialogs.h"
#include "administration/shell/ShellDialogs.h"
#include "administration/timezone/TimeZoneDialogs.h"
#include "administration/update/UpdateDialogs.h"
#include "administration/vpn/VpnDialogs.h"
#include "administration/wifi/WifiDialogs.h"
#include "console/CCameraRealtimeStatus.h"
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "settings/cameraswitching/CameraSwitchingDialogs.h"
#include "settings/camerawindows/CameraWindowsDialogs.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"
#include "settings/engineprofiles/EngineProfilesDialogs.h"
#include "settings/maintenance/MaintenanceDialogs.h"
#include "settings/videosource/VideoSourceDialogs.h"
#include "settings/zones/ZonesDialogs.h"

#include <iostream>
#include <string_view>

// The program either stores a development-mode password and exits, or builds the application,
// registers every module's dialogs and runs it.
int main(int argc, char** argv)
{
    // The installer's option: the development-mode password from standard input, stored as its hash only.
    if (argc == 2 && std::string_view(argv[1]) == DevelopmentModePassword::kOption) {
        // This path returns before the application object exists, so no dialogs are registered.
        // The password's hash goes to Config.ini in the program folder.
        InitProgramFolder();
        // SetFromInput's result is the process exit status, and its messages go to standard error.
        return DevelopmentModePassword::SetFromInput(std::cin, g_strAppFolder + "Config.ini", std::cerr);
    }
    // The application object is made before any dialogs are registered. It is built from the same
    // command line the password option was checked against.
    CVarnixHalvoranApp application(argc, argv);
    // Each module adds its dialogs to the single DialogOpeners::Program() registry. Every
    // registration happens before InitInstance runs, so any dialog can be opened once the program
    // is up.
    RegisterConsoleDialogs(DialogOpeners::Program());
    RegisterNetworkDialogs(DialogOpeners::Program());
    RegisterTimeZoneDialogs(DialogOpeners::Program());
    RegisterHardwareDialogs(DialogOpeners::Program());
    RegisterServicesDialogs(DialogOpeners::Program());
    RegisterCameraSwitchingDialogs(DialogOpeners::Program());
    RegisterEngineProfilesDialogs(DialogOpeners::Program());
    RegisterEngineOptionsDialogs(DialogOpeners::Program());
    RegisterZonesDialogs(DialogOpeners::Program());
    RegisterUpdateDialogs(DialogOpeners::Program());
    RegisterDiscoveryDialogs(DialogOpeners::Program());
    RegisterHubDialogs(DialogOpeners::Program());
    RegisterAlertUsersDialogs(DialogOpeners::Program());
    RegisterMaintenanceDialogs(DialogOpeners::Program());
    RegisterCameraWindowsDialogs(DialogOpeners::Program());
    RegisterPuttyDialogs(DialogOpeners::Program());
    RegisterBrowserDialogs(DialogOpeners::Program());
    RegisterVideoSourceDialogs(DialogOpeners::Program());
    RegisterShellDialogs(DialogOpeners::Program());
    RegisterWifiDialogs(DialogOpeners::Program());
    RegisterModemDialogs(DialogOpeners::Program());
    RegisterVpnDialogs(DialogOpeners::Program());
    // InitInstance's result becomes the program's exit status.
    return application.InitInstance();
}
