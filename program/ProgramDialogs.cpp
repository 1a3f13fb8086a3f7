/*
 * Fills one DialogOpeners registry with the dialogs of the whole program by handing it, in turn,
 * to the registration function of the console and of each settings and administration family. main
 * calls RegisterProgramDialogs once, passing DialogOpeners::Program(), after constructing the
 * application and before InitInstance runs.
 */
#include "program/ProgramDialogs.h"

#include "administration/alertusers/AlertUsersDialogs.h"
#include "administration/browser/BrowserDialogs.h"
#include "administration/discovery/DiscoveryDialogs.h"
#include "administration/hardware/HardwareDialogs.h"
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
#include "console/DialogOpeners.h"
#include "settings/cameraswitching/CameraSwitchingDialogs.h"
#include "settings/camerawindows/CameraWindowsDialogs.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"
#include "settings/engineprofiles/EngineProfilesDialogs.h"
#include "settings/maintenance/MaintenanceDialogs.h"
#include "settings/videosource/VideoSourceDialogs.h"
#include "settings/zones/ZonesDialogs.h"

void RegisterProgramDialogs(DialogOpeners& openers)
{
    // The calls run in this written order, console first. Each family adds its entries to the same
    // registry that the earlier calls have already filled, so all of them end up in one place.
    RegisterConsoleDialogs(openers);
    RegisterNetworkDialogs(openers);
    RegisterTimeZoneDialogs(openers);
    RegisterHardwareDialogs(openers);
    RegisterServicesDialogs(openers);
    RegisterCameraSwitchingDialogs(openers);
    RegisterEngineProfilesDialogs(openers);
    RegisterEngineOptionsDialogs(openers);
    RegisterZonesDialogs(openers);
    RegisterUpdateDialogs(openers);
    RegisterDiscoveryDialogs(openers);
    RegisterHubDialogs(openers);
    RegisterAlertUsersDialogs(openers);
    RegisterMaintenanceDialogs(openers);
    RegisterCameraWindowsDialogs(openers);
    RegisterPuttyDialogs(openers);
    RegisterBrowserDialogs(openers);
    RegisterVideoSourceDialogs(openers);
    RegisterShellDialogs(openers);
    RegisterWifiDialogs(openers);
    RegisterModemDialogs(openers);
    RegisterVpnDialogs(openers);
}
