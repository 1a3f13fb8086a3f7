#pragma once

class DialogOpeners;

// "CKadrelHardwareInfo" (fetches the box's state first), "CHealthInforDlg" (the unit's report),
// "CHealthInforDlg.Camera" (the camera board's report), "CDlgBarCode" and "CSerialNumber" (sends the changed
// number to the camera board).
void RegisterHardwareDialogs(DialogOpeners& openers);
