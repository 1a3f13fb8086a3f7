#pragma once

#include "console/DialogOpeners.h"

// Registers the openers of the camera maintenance dialogs: the lens-shading file (chosen, then uploaded), the
// light-sensor controller console and firmware upgrade, the camera board's and the main board's user
// parameter texts.
void RegisterMaintenanceDialogs(DialogOpeners& openers);
