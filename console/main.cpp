// Halvoran: the control program of the plate-reading units.
#include "console/CVarnixHalvoranApp.h"

int main(int argc, char** argv)
{
    CVarnixHalvoranApp application(argc, argv);
    return application.InitInstance();
}
