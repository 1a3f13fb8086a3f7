// Halvoran: the control program of the plate-reading units.
#include "administration/services/ServicesDialogs.h"
#include "console/CVarnixHalvoranApp.h"
#include "console/DialogOpeners.h"

int main(int argc, char** argv)
{
    CVarnixHalvoranApp application(argc, argv);
    RegisterServicesDialogs(DialogOpeners::Program());
    return application.InitInstance();
}
