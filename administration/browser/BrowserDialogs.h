#pragma once

class DialogOpeners;

// The position picker "CDlgGeoTag": the map picker, started at the given place and position.
void RegisterBrowserDialogs(DialogOpeners& openers);
