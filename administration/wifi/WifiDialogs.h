#pragma once

class DialogOpeners;

// "CWifiManagement", with the program's Wi-Fi and shell-line settings.
void RegisterWifiDialogs(DialogOpeners& openers);
