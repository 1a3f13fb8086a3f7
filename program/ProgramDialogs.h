#pragma once

class DialogOpeners;

// Registers the dialogs of the console and of every family of settings/ and administration/: what the
// program's windows can open.
void RegisterProgramDialogs(DialogOpeners& openers);
