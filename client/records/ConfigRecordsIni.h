#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>

// INI text forms of the configuration records that travel as one section each.
// Writers give the text (CR LF lines, keys in the record's order) and refuse a record whose texts cannot
// travel (missing NUL, CR or LF inside, a bad hit-alert list, a password without a scrambler key).
// Readers start from the defaults and take every key found; they fail only when the text does not parse.

void InitVideoSource(tagVideoSource& out);
void InitWebConfig(tagWebConfig& out);

bool VideoSourceToIni(const tagVideoSource& record, std::string& text);
bool IniToVideoSource(tagVideoSource& out, const uint8_t* text, int32_t length);

bool WebConfigToIni(const tagWebConfig& record, std::string& text);
bool IniToWebConfig(tagWebConfig& out, const uint8_t* text, int32_t length);

bool KovasDiagnosticSystemConfigToIni(const tagKovasDiagnosticSystemConfig& record, std::string& text);
bool IniToKovasDiagnosticSystemConfig(tagKovasDiagnosticSystemConfig& out, const uint8_t* text, int32_t length);

bool RFIDSettingToIni(const RFIDSetting& record, std::string& text);
bool IniToRFIDSetting(RFIDSetting& out, const uint8_t* text, int32_t length);

bool JQWCenterConfigToIni(const JQWCenterConfig& record, std::string& text);
bool IniToJQWCenterConfig(JQWCenterConfig& out, const uint8_t* text, int32_t length);

bool XKFConfigToIni(const XKFConfig& record, std::string& text);
bool IniToXKFConfig(XKFConfig& out, const uint8_t* text, int32_t length);

bool AutoUpgradeConfigToIni(const AutoUpgradeConfig& record, std::string& text);
bool IniToAutoUpgradeConfig(AutoUpgradeConfig& out, const uint8_t* text, int32_t length);

bool EmailAlertConfigToIni(const EmailAlertConfig& record, std::string& text);
bool IniToEmailAlertConfig(EmailAlertConfig& out, const uint8_t* text, int32_t length);

bool PexaEngineConfigToIni(const PexaEngineConfig& record, std::string& text);
bool IniToPexaEngineConfig(PexaEngineConfig& out, const uint8_t* text, int32_t length);

bool GenetecUploadConfigToIni(const GenetecUploadConfig& record, std::string& text);
bool IniToGenetecUploadConfig(GenetecUploadConfig& out, const uint8_t* text, int32_t length);

bool RTSPStreamSettingToIni(const RTSPStreamSetting& record, std::string& text);
bool IniToRTSPStreamSetting(RTSPStreamSetting& out, const uint8_t* text, int32_t length);
