#pragma once

#include "console/DialogOpeners.h"

// Registers the opener of the video-source dialog, which the main window opens.
void RegisterVideoSourceDialogs(DialogOpeners& openers);
