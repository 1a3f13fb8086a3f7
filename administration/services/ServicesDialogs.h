#pragma once

class DialogOpeners;

// Registers the openers of the site-service dialogs: each fetches what its dialog edits, runs the dialog
// modally and sends what the dialog leaves to its opener. Openers do nothing without a client handle.
void RegisterServicesDialogs(DialogOpeners& openers);
