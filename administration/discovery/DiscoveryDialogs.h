#pragma once

class DialogOpeners;

// Registers the opener of "CDspViewDlg" (the development-mode hub's unit list).
void RegisterDiscoveryDialogs(DialogOpeners& openers);
