// Halvoran: the control program of the plate-reading units.
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"
#include "settings/cameraswitching/CameraSwitchingDialogs.h"

int main(int argc, char** argv)
{
    CVarnixHalvoranApp application(argc, argv);
    RegisterCameraSwitchingDialogs(DialogOpeners::Program());
    return application.InitInstance();
}
