#pragma once

class DialogOpeners;

// "CDlgSetTimeZone", with the program folder's TimeZoneList.ini.
void RegisterTimeZoneDialogs(DialogOpeners& openers);
