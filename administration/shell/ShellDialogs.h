#pragma once

class DialogOpeners;

// The console-log window "COutputCommandLine" under three names:
// - "COutputCommandLine.RealtimeLog": follows the unit's program log;
// - "COutputCommandLine.ARP": shows the unit's neighbour table;
// - "COutputCommandLine": the operating-system update, after the unit's Internet probe succeeded; its
//   "Reboot" asks the unit to reset its board.
void RegisterShellDialogs(DialogOpeners& openers);
