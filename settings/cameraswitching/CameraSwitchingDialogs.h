#pragma once

#include "console/DialogOpeners.h"

// Registers the openers of the camera-switching dialogs that the per-camera windows open: the sensor
// settings dialog, and the two document editors, each run through the fetch-edit-send procedure.
void RegisterCameraSwitchingDialogs(DialogOpeners& openers);
