#pragma once

#include "console/DialogOpeners.h"

// The zone editor's opener: "DlgZoneSettings", on the live video the opening window lends.
void RegisterZonesDialogs(DialogOpeners& openers);
