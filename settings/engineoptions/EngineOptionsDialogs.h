#pragma once

#include "console/DialogOpeners.h"

// Registers the openers of the engine and stream option dialogs.
void RegisterEngineOptionsDialogs(DialogOpeners& openers);
