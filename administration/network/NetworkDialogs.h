#pragma once

class DialogOpeners;

// "CIPConfig" (fetches the unit's network record first) and "CIPConfigCamera".
void RegisterNetworkDialogs(DialogOpeners& openers);
