// Main-channel commands that carry configuration records as INI text.
#include "client/include/PelmarondClient64.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/ClientLimits.h"
#include "client/commands/ZqvCommandPatterns.h"
#include "client/records/ConfigRecordsIni.h"
#include "client/records/EngineParametersIni.h"
#include "client/records/ZoneListIni.h"

namespace {

using C = ZqvCommand;

} // namespace

// SetRecord turns the record into INI text with the given converter and sends it; each Set and Get
// pair below follows this pattern with matching converters.
bool zqvOmbrelixClient_CtrlSetVideoSource(void* handle, tagVideoSource& record)
{
    return SetRecord(handle, C::SetVideoSource, record, VideoSourceToIni);
}

bool zqvOmbrelixClient_CtrlGetVideoSource(void* handle, tagVideoSource& record, int n)
{
    // n is passed through as GetRecord's extra argument; the other Get calls leave that argument
    // at its default.
    return GetRecord(handle, C::GetVideoSource, record, IniToVideoSource, n);
}

bool zqvOmbrelixClient_CtrlSetWebConfig(void* handle, tagWebConfig& record)
{
    return SetRecord(handle, C::SetWebConfig, record, WebConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetWebConfig(void* handle, tagWebConfig& record)
{
    return GetRecord(handle, C::GetWebConfig, record, IniToWebConfig);
}

bool zqvOmbrelixClient_CtrlSetKovasDiagnosticSystemConfig(void* handle, tagKovasDiagnosticSystemConfig& record)
{
    return SetRecord(handle, C::SetKovasDiagnosticSystemConfig, record, KovasDiagnosticSystemConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetKovasDiagnosticSystemConfig(void* handle, tagKovasDiagnosticSystemConfig& record)
{
    return GetRecord(handle, C::GetKovasDiagnosticSystemConfig, record, IniToKovasDiagnosticSystemConfig);
}

bool zqvOmbrelixClient_CtrlSetRFIDSetting(void* handle, RFIDSetting& record)
{
    return SetRecord(handle, C::SetRFIDSetting, record, RFIDSettingToIni);
}

bool zqvOmbrelixClient_CtrlGetRFIDSetting(void* handle, RFIDSetting& record)
{
    return GetRecord(handle, C::GetRFIDSetting, record, IniToRFIDSetting);
}

bool zqvOmbrelixClient_CtrlSetJQWCenterConfig(void* handle, JQWCenterConfig& record)
{
    return SetRecord(handle, C::SetJQWCenterConfig, record, JQWCenterConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetJQWCenterConfig(void* handle, JQWCenterConfig& record)
{
    return GetRecord(handle, C::GetJQWCenterConfig, record, IniToJQWCenterConfig);
}

bool zqvOmbrelixClient_CtrlSetAutoUpgradeConfig(void* handle, AutoUpgradeConfig& record)
{
    return SetRecord(handle, C::SetAutoUpgradeConfig, record, AutoUpgradeConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetAutoUpgradeConfig(void* handle, AutoUpgradeConfig& record)
{
    return GetRecord(handle, C::GetAutoUpgradeConfig, record, IniToAutoUpgradeConfig);
}

bool zqvOmbrelixClient_CtrlSetEmailAlertConfig(void* handle, EmailAlertConfig& record)
{
    return SetRecord(handle, C::SetEmailAlertConfig, record, EmailAlertConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetEmailAlertConfig(void* handle, EmailAlertConfig& record)
{
    return GetRecord(handle, C::GetEmailAlertConfig, record, IniToEmailAlertConfig);
}

bool zqvOmbrelixClient_CtrlSetPexaEngineConfig(void* handle, PexaEngineConfig& record)
{
    return SetRecord(handle, C::SetPexaEngineConfig, record, PexaEngineConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetPexaEngineConfig(void* handle, PexaEngineConfig& record)
{
    return GetRecord(handle, C::GetPexaEngineConfig, record, IniToPexaEngineConfig);
}

bool zqvOmbrelixClient_CtrlSetGenetecUploadConfig(void* handle, GenetecUploadConfig& record)
{
    return SetRecord(handle, C::SetGenetecUploadConfig, record, GenetecUploadConfigToIni);
}

bool zqvOmbrelixClient_CtrlGetGenetecUploadConfig(void* handle, GenetecUploadConfig& record)
{
    return GetRecord(handle, C::GetGenetecUploadConfig, record, IniToGenetecUploadConfig);
}

bool zqvOmbrelixClient_CtrlSetXKFConfig(void* handle, XKFConfig& record, int camera)
{
    return RunCommand(handle, C::SetXKFConfig, [&](ZqvCommandExchange& exchange) {
        std::string text;
        // A failed conversion stops before sending. Otherwise the camera goes in the payload and
        // the text size in the length field, and the text follows as a second block.
        return XKFConfigToIni(record, text)
            && exchange.NoReply(
                { .payload = Int32Payload(camera), .length = static_cast<int32_t>(text.size()) }, TextPayload(text));
    });
}

bool zqvOmbrelixClient_CtrlGetXKFConfig(void* handle, XKFConfig& record, int camera)
{
    // camera fills the same extra GetRecord argument that GetVideoSource uses for n.
    return GetRecord(handle, C::GetXKFConfig, record, IniToXKFConfig, camera);
}

bool zqvOmbrelixClient_CtrlSetEngineParameters(void* handle, EngineParameters& record)
{
    // A read-modify-write: the current engine parameters text is fetched, the record is merged
    // into it, and the merged text is sent back.
    return WithClient(handle, false, [&](ZqvVarnixQztFullClient& client) {
        // Both exchanges are built on the same client before the hold is taken.
        ZqvCommandExchange fetch(client, Describe(C::GetEngineParameters));
        ZqvCommandExchange send(client, Describe(C::SetEngineParameters));
        const auto hold = fetch.Board().Hold(); // no other command of this client between the fetch and the send
        std::vector<uint8_t> lineup;
        std::string text;
        // If the fetch or the merge fails, nothing is sent; the hold lives until the lambda
        // returns, so it covers both exchanges.
        return fetch.CountedBytes({}, lineup, kMaxTextReplySize)
            && MergeEngineParameters(record, lineup.data(), static_cast<int32_t>(lineup.size()), text)
            && send.NoReply({ .payload = TextPayload(text) });
    });
}

bool zqvOmbrelixClient_CtrlGetEngineParameters(void* handle, EngineParameters& record)
{
    // 0 fills the extra argument, and ZqvEmptyText::GivesDefaults sets how GetRecord treats an
    // empty reply text; the other Get calls use the default choice.
    return GetRecord(handle, C::GetEngineParameters, record, IniToEngineParameters, 0, ZqvEmptyText::GivesDefaults);
}

bool zqvOmbrelixClient_CtrlSetZoneList(void* handle, int kind, ZqvZone* zones, int count)
{
    return RunCommand(handle, C::SetZoneList, [&](ZqvCommandExchange& exchange) {
        std::string text;
        // Unlike SetXKFConfig, the text size travels as an int32 payload and kind as the argument,
        // with the text as a second block; a failed conversion sends nothing.
        return ZoneListToIni(zones, count, text)
            && exchange.NoReply(
                { .argument = kind, .payload = Int32Payload(static_cast<int32_t>(text.size())) }, TextPayload(text));
    });
}

bool zqvOmbrelixClient_CtrlGetZoneList(void* handle, int kind, ZqvZone*& zones, int& count)
{
    return RunCommand(handle, C::GetZoneList, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> text;
        std::vector<ZqvZone> list;
        // An empty reply counts as failure here, before parsing is tried.
        if (!exchange.CountedBytes({ .argument = kind }, text, kMaxTextReplySize) || text.empty()
            || !IniToZoneList(list, text.data(), static_cast<int32_t>(text.size())))
            return false;
        ZqvZone* array = nullptr;
        // A parsed but empty list succeeds with zones null and count 0. Otherwise the zones are
        // copied bytewise into a std::malloc buffer that zqvOmbrelixClient_Free releases.
        if (!list.empty()) {
            array = static_cast<ZqvZone*>(std::malloc(list.size() * sizeof(ZqvZone)));
            if (array == nullptr)
                return false;
            std::memcpy(array, list.data(), list.size() * sizeof(ZqvZone));
        }
        // Outputs change only after every step has succeeded.
        zones = array;
        count = static_cast<int>(list.size());
        return true;
    });
}
