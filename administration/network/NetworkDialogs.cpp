/*
 * Registers the two network dialogs by name; "CIPConfig" first pulls the connected unit's network
 * record as INI text, parses it and imports it into a network manager, and only then opens the
 * editing dialog, while "CIPConfigCamera" opens at once.
 */
#include "administration/network/NetworkDialogs.h"

#include "administration/network/CIPConfig.h"
#include "administration/network/CIPConfigCamera.h"
#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "console/session/LibraryBuffer.h"
#include "foundation/ZqvIniFile.h"
#include "platform/UiServices.h"

namespace {

// "Change IP" of the main window: the unit's network record, then the dialog that edits it.
void OpenChangeIp(QWidget* parent, const UnitContext& unit)
{
    if (!unit.Connected())
        return;
    LibraryBuffer<char> text;
    // A failure in fetching, parsing or importing shows a message and opens no dialog.
    if (!zqvOmbrelixClient_CtrlGetNetworkInfo(unit.hClient, text.Out(), text.Count())) {
        UiServices::Current().ShowMessage(parent, QStringLiteral("Cannot get network info"));
        return;
    }
    ZqvIniFile ini;
    // A null buffer is parsed as an empty text rather than dereferenced.
    const bool parsed = ini.ParseFromMemory(text.Get() == nullptr ? "" : text.Get(), text.CountValue());
    if (!parsed) {
        UiServices::Current().ShowMessage(parent, QStringLiteral("Error ParseFromMemory"));
        return;
    }
    ZqvNetworkManager manager;
    if (!manager.ImportFromIni(ini)) {
        UiServices::Current().ShowMessage(parent, QStringLiteral("Error ImportFromIni"));
        return;
    }
    // exec blocks until the dialog closes, so the local manager outlives the dialog's use of it.
    CIPConfig dialog(unit, manager, parent);
    dialog.exec();
}

} // namespace

void RegisterNetworkDialogs(DialogOpeners& openers)
{
    openers.Register("CIPConfig", &OpenChangeIp);
    openers.Register("CIPConfigCamera", [](QWidget* parent, const UnitContext& unit) {
        CIPConfigCamera dialog(unit, parent);
        dialog.exec();
    });
}
