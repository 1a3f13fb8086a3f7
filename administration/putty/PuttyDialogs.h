#pragma once

class DialogOpeners;

// "PuttyLauncher": starts PuTTY for the unit of the given context (the main window's hot key, the hub).
void RegisterPuttyDialogs(DialogOpeners& openers);
