#pragma once

class DialogOpeners;

// Registers the opener of the alert-service centre settings: it fetches the centre's record and shows the
// dialog only when the unit answered; its "User" button opens the users window. Nothing happens without a
// client handle.
void RegisterAlertUsersDialogs(DialogOpeners& openers);
