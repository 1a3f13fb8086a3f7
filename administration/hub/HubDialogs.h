#pragma once

class DialogOpeners;

// The development-mode password prompts, one check per window kind, each remembering its own unlock:
// "DevelopmentMode.MainWindow", "DevelopmentMode.VarnixHD", "DevelopmentMode.Q7T"; and the hub
// "CDlgDevelopmentMode", which the main window opens after its check.
void RegisterHubDialogs(DialogOpeners& openers);
