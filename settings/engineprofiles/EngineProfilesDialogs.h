#pragma once

#include "console/DialogOpeners.h"

// Registers the openers of the engine-profile dialogs: the set-profile dialog, and the expert settings on
// the text of the unit's current engine profile.
void RegisterEngineProfilesDialogs(DialogOpeners& openers);
