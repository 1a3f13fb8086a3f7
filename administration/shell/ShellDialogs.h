#pragma once

class DialogOpeners;

// The console-log window "COutputCommandLine" under three names:
// - "COutputCommandLine.RealtimeLog": follows the unit's program log;
// - "COutputCommandLine.ARP": shows the unit's neighbour table;
// - "COutputCommandLine.UpdateOperatingSystem" (an opener with a result): the operating-system update, after
//   the unit's Internet probe succeeded; true when the user ends it with "Reboot".
void RegisterShellDialogs(DialogOpeners& openers);
