/*
 * Binds each single-section configuration record to an INI layout and offers typed wrappers around
 * the generic record helpers. Each layout array pairs one section name with the record's field
 * table from ConfigRecordLayouts.h. The Init, ToIni and IniTo function of a record all pass that
 * same layout to InitRecord, RecordToIni or IniToRecord, so writing and reading use one section
 * name and one field list. The wrappers hold no state and can be called in any order.
 */
#include "client/records/ConfigRecordsIni.h"

#include "client/records/ConfigRecordLayouts.h"
#include "client/records/RecordIni.h"

namespace {

// Each layout is an array even though it has one section, because the generic helpers take a
// sequence of sections. The quoted string is the INI section that holds the record's keys, so
// changing it changes both where keys are written and where they are looked for.
constexpr IniSectionFields kVideoSourceIni[] = { { "VideoSource", kVideoSourceFields } };
constexpr IniSectionFields kWebConfigIni[] = { { "WebConfig", kWebConfigFields } };
constexpr IniSectionFields kKovasDiagnosticSystemConfigIni[]
    = { { "KovasDiagnosticSystemConfig", kKovasDiagnosticSystemConfigFields } };
constexpr IniSectionFields kRFIDSettingIni[] = { { "RFIDSetting", kRFIDSettingFields } };
constexpr IniSectionFields kJQWCenterConfigIni[] = { { "JQWCenterConfig", kJQWCenterConfigFields } };
constexpr IniSectionFields kXKFConfigIni[] = { { "XKFConfig", kXKFConfigFields } };
constexpr IniSectionFields kAutoUpgradeConfigIni[] = { { "AutoUpgradeConfig", kAutoUpgradeConfigFields } };
constexpr IniSectionFields kEmailAlertConfigIni[] = { { "EmailAlertConfig", kEmailAlertConfigFields } };
constexpr IniSectionFields kPexaEngineConfigIni[] = { { "PexaEngineConfig", kPexaEngineConfigFields } };
constexpr IniSectionFields kGenetecUploadConfigIni[] = { { "GenetecUploadConfig", kGenetecUploadConfigFields } };
constexpr IniSectionFields kRTSPStreamSettingIni[] = { { "RTSPStreamSetting", kRTSPStreamSettingFields } };

} // namespace

// Only these two records get an Init wrapper here. It uses the same layout as the matching IniTo
// function, so the starting values come from the field table the reader also relies on.
void InitVideoSource(tagVideoSource& out)
{
    InitRecord(kVideoSourceIni, out);
}
void InitWebConfig(tagWebConfig& out)
{
    InitRecord(kWebConfigIni, out);
}

// The bool is RecordToIni's result unchanged, so a false here comes from that helper's checks on
// the record.
bool VideoSourceToIni(const tagVideoSource& record, std::string& text)
{
    return RecordToIni(kVideoSourceIni, record, text);
}
// The text arrives as a byte pointer and an int32_t length, not as a string, and both pass to
// IniToRecord unchanged.
bool IniToVideoSource(tagVideoSource& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kVideoSourceIni, out, text, length);
}

bool WebConfigToIni(const tagWebConfig& record, std::string& text)
{
    return RecordToIni(kWebConfigIni, record, text);
}
bool IniToWebConfig(tagWebConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kWebConfigIni, out, text, length);
}

bool KovasDiagnosticSystemConfigToIni(const tagKovasDiagnosticSystemConfig& record, std::string& text)
{
    return RecordToIni(kKovasDiagnosticSystemConfigIni, record, text);
}
bool IniToKovasDiagnosticSystemConfig(tagKovasDiagnosticSystemConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kKovasDiagnosticSystemConfigIni, out, text, length);
}

// The records from here on have type names without the tag prefix, but each one follows the same
// one-section pattern as the records above.
bool RFIDSettingToIni(const RFIDSetting& record, std::string& text)
{
    return RecordToIni(kRFIDSettingIni, record, text);
}
bool IniToRFIDSetting(RFIDSetting& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kRFIDSettingIni, out, text, length);
}

bool JQWCenterConfigToIni(const JQWCenterConfig& record, std::string& text)
{
    return RecordToIni(kJQWCenterConfigIni, record, text);
}
bool IniToJQWCenterConfig(JQWCenterConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kJQWCenterConfigIni, out, text, length);
}

bool XKFConfigToIni(const XKFConfig& record, std::string& text)
{
    return RecordToIni(kXKFConfigIni, record, text);
}
bool IniToXKFConfig(XKFConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kXKFConfigIni, out, text, length);
}

bool AutoUpgradeConfigToIni(const AutoUpgradeConfig& record, std::string& text)
{
    return RecordToIni(kAutoUpgradeConfigIni, record, text);
}
bool IniToAutoUpgradeConfig(AutoUpgradeConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kAutoUpgradeConfigIni, out, text, length);
}

bool EmailAlertConfigToIni(const EmailAlertConfig& record, std::string& text)
{
    return RecordToIni(kEmailAlertConfigIni, record, text);
}
bool IniToEmailAlertConfig(EmailAlertConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kEmailAlertConfigIni, out, text, length);
}

bool PexaEngineConfigToIni(const PexaEngineConfig& record, std::string& text)
{
    return RecordToIni(kPexaEngineConfigIni, record, text);
}
bool IniToPexaEngineConfig(PexaEngineConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kPexaEngineConfigIni, out, text, length);
}

bool GenetecUploadConfigToIni(const GenetecUploadConfig& record, std::string& text)
{
    return RecordToIni(kGenetecUploadConfigIni, record, text);
}
bool IniToGenetecUploadConfig(GenetecUploadConfig& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kGenetecUploadConfigIni, out, text, length);
}

// To add a record, put a one-section layout in the anonymous namespace above and add a ToIni/IniTo
// pair shaped like this one.
bool RTSPStreamSettingToIni(const RTSPStreamSetting& record, std::string& text)
{
    return RecordToIni(kRTSPStreamSettingIni, record, text);
}
bool IniToRTSPStreamSetting(RTSPStreamSetting& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kRTSPStreamSettingIni, out, text, length);
}
