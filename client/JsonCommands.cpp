// Main-channel commands that carry JSON requests and replies.
#include "PelmarondClient64.h"

#include <nlohmann/json.hpp>

#include "ZqvCommandExchange.h"

namespace {

using C = ZqvCommand;
using nlohmann::json;

} // namespace

// Sends the handle's camera index and the enable flag as one JSON object; the reply goes into a
// local that is then dropped, so only the exchange's success is returned.
bool zqvOmbrelixClient_CtrlEnableAimingToolMode(void* handle, int enable)
{
    return RunCommand(handle, C::EnableAimingToolMode, [&](ZqvCommandExchange& exchange) {
        json reply;
        return exchange.Json({ { "CamID", exchange.CameraIndex() }, { "Enable", enable } }, reply);
    });
}
