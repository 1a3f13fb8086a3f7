#pragma once

class QWidget;

// The program-wide development-mode flags, false at start: one for the main window (it guards the hub), one
// for all VarnixHD camera windows, one for all Q7T camera windows. A flag becomes true when its password
// prompt ends with OK and stays true until the program ends.
enum class DevelopmentModeScope { MainWindow, VarnixHD, Q7T };

bool IsDevelopmentModeUnlocked(DevelopmentModeScope scope);
// Runs the password prompt (against the hash in the program folder's Config.ini) unless the scope's flag is
// already set; returns the flag.
bool UnlockDevelopmentMode(QWidget* parent, DevelopmentModeScope scope);
