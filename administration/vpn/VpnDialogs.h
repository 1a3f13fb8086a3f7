#pragma once

class DialogOpeners;

// "CDlgWireguardSetup", with the program's shell-line settings.
void RegisterVpnDialogs(DialogOpeners& openers);
