#pragma once

class DialogOpeners;

// "CDlgGSMControl", with the program's modem and shell-line settings.
void RegisterModemDialogs(DialogOpeners& openers);
