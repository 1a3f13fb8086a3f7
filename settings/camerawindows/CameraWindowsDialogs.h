#pragma once

#include "console/DialogOpeners.h"

// Registers the makers of the two per-camera control windows, "DlgVarnixHDCameraControls" and
// "DlgQ7TCameraControls".
void RegisterCameraWindowsDialogs(DialogOpeners& openers);
