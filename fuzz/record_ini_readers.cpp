// Any reply text into every reader of the configuration records, and what they read back into the writers.
#include "client/ClientSettings.h"
#include "client/records/ConfigRecordsIni.h"
#include "client/records/EngineParametersIni.h"
#include "client/records/ZoneListIni.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The reader must accept every text; a false return traps. The writer's result is ignored, so only
// crashes and sanitizer findings count there. Each call builds a fresh record, so no values carry
// over between readers.
template <class Record>
void ReadThenWrite(bool (*reader)(Record&, const uint8_t*, int32_t), bool (*writer)(const Record&, std::string&),
    const uint8_t* data, int32_t length)
{
    const auto record = std::make_unique<Record>();
    if (!reader(*record, data, length))
        __builtin_trap(); // every text parses
    std::string text;
    writer(*record, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs once per process. It installs client settings with a fixed
    // scrambler key before the first reader call, and every later input reuses them.
    static const bool withKey = [] {
        ClientSettings settings;
        settings.scramblerKey = { "FuzzScramblerKey", 7 };
        UseClientSettings(settings);
        return true;
    }();
    (void)withKey;
    // The length is clamped to the int32_t maximum rather than cast directly, so an oversized
    // input is read only up to that length and never becomes negative.
    const auto length = static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max()));

    // All ten record kinds get the same bytes, so a single input exercises every reader and writer
    // pair.
    ReadThenWrite(IniToVideoSource, VideoSourceToIni, data, length);
    ReadThenWrite(IniToWebConfig, WebConfigToIni, data, length);
    ReadThenWrite(IniToKovasDiagnosticSystemConfig, KovasDiagnosticSystemConfigToIni, data, length);
    ReadThenWrite(IniToRFIDSetting, RFIDSettingToIni, data, length);
    ReadThenWrite(IniToJQWCenterConfig, JQWCenterConfigToIni, data, length);
    ReadThenWrite(IniToXKFConfig, XKFConfigToIni, data, length);
    ReadThenWrite(IniToAutoUpgradeConfig, AutoUpgradeConfigToIni, data, length);
    ReadThenWrite(IniToPexaEngineConfig, PexaEngineConfigToIni, data, length);
    ReadThenWrite(IniToGenetecUploadConfig, GenetecUploadConfigToIni, data, length);
    ReadThenWrite(IniToRTSPStreamSetting, RTSPStreamSettingToIni, data, length);

    // The email reader's result is not required to be true. Whatever it leaves, the hit-alert
    // count must lie within 0 to 256 before the record goes to the writer.
    const auto email = std::make_unique<EmailAlertConfig>();
    IniToEmailAlertConfig(*email, data, length);
    if (email->m_iNumHitAlertType < 0 || email->m_iNumHitAlertType > 256)
        __builtin_trap();
    std::string text;
    EmailAlertConfigToIni(*email, text);

    // The same bytes are first read into the engine parameters and then merged into them; text
    // still holds the email writer's output when it is passed in.
    EngineParameters engine;
    IniToEngineParameters(engine, data, length);
    MergeEngineParameters(engine, data, length, text);

    // The zones read must number at most kMaxZoneCount, and each must have between 0 and
    // kMaxZonePoints points. The writer must then accept the list exactly as read.
    std::vector<ZqvZone> zones;
    IniToZoneList(zones, data, length);
    if (zones.size() > static_cast<std::size_t>(kMaxZoneCount)
        || std::any_of(zones.begin(), zones.end(),
            [](const ZqvZone& zone) { return zone.iNumPoint < 0 || zone.iNumPoint > kMaxZonePoints; }))
        __builtin_trap();
    if (!ZoneListToIni(zones.data(), static_cast<int32_t>(zones.size()), text))
        __builtin_trap(); // zones as read always travel again
    return 0;
}
