// Halvoran: the control program of the plate-reading units.
#include "administration/hardware/HardwareDialogs.h"
#include "administration/network/NetworkDialogs.h"
#include "administration/timezone/TimeZoneDialogs.h"
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"

int main(int argc, char** argv)
{
    CVarnixHalvoranApp application(argc, argv);
    RegisterNetworkDialogs(DialogOpeners::Program());
    RegisterTimeZoneDialogs(DialogOpeners::Program());
    RegisterHardwareDialogs(DialogOpeners::Program());
    return application.InitInstance();
}
