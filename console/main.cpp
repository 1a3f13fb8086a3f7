// Halvoran: the control program of the plate-reading units.
#include "administration/discovery/DiscoveryDialogs.h"
#include "administration/update/UpdateDialogs.h"
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"

int main(int argc, char** argv)
{
    CVarnixHalvoranApp application(argc, argv);
    RegisterUpdateDialogs(DialogOpeners::Program());
    RegisterDiscoveryDialogs(DialogOpeners::Program());
    return application.InitInstance();
}
