/*
 * Registers the map position picker with the dialog openers; it runs CDlgGeoTag modally with the
 * program folder.
 */
#include "administration/browser/BrowserDialogs.h"

#include "administration/browser/CDlgGeoTag.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"

void RegisterBrowserDialogs(DialogOpeners& openers)
{
    openers.RegisterPositionPicker("CDlgGeoTag", [](QWidget* parent, DialogOpeners::MapPosition& position) {
        CDlgGeoTag dialog(position.name, position.latitude, position.longitude, g_strAppFolder, parent);
        // On cancel the position is left as given; on acceptance only the latitude and longitude
        // are replaced, and the name stays.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        position.latitude = dialog.Latitude();
        position.longitude = dialog.Longitude();
        return true;
    });
}
