#include "administration/discovery/DiscoveryDialogs.h"

#include "administration/discovery/CDspViewDlg.h"
#include "console/DialogOpeners.h"

void RegisterDiscoveryDialogs(DialogOpeners& openers)
{
    // Discovery needs no connected unit: it asks the whole local network.
    openers.Register("CDspViewDlg", [](QWidget* parent, const UnitContext&) {
        CDspViewDlg dialog(parent);
        dialog.exec();
    });
}
