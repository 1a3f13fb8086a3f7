#pragma once

class DialogOpeners;

// Registers the opener of "CUpdateConfig" (the per-camera windows' "Upgrade FW").
void RegisterUpdateDialogs(DialogOpeners& openers);
