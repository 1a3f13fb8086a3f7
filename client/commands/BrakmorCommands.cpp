// Commands of the second board's channel.
#include "client/include/PelmarondClient64.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/ClientLimits.h"
#include "client/commands/ZqvCommandPatterns.h"
#include "client/records/ConfigRecordsIni.h"
#include "client/records/RecordFields.h"
#include "foundation/ZqvIniFile.h"

namespace {

using C = ZqvCommand;

// Section used by every INI document exchanged with the light-sensor controller, in both requests
// and replies.
constexpr const char* kDataSection = "Data";
// Buffer for the controller's Response value, which is passed on as one fixed block.
constexpr int32_t kResponseSize = 256;
constexpr int32_t kErrorCodeSize = 16;
// Size of the buffer returned as the firmware tool's output text.
constexpr int32_t kOutputSize = 4097;

// The request text of the light-sensor controller: section "Data" with one key. A value with a line break
// cannot travel as one INI line.
bool DataText(const char* key, const char* value, std::string& text)
{
    ZqvIniFile document;
    // For example value "abc" gives Data/key=abc, while "a\nb" or a null value fails before any
    // command is sent.
    return value != nullptr && std::string_view(value).find_first_of("\r\n") == std::string_view::npos
        && document.SetValue(kDataSection, key, value) && DocumentToText(document, text);
}

// "ErrorCode" of the controller's reply: present, and a decimal number equal to 0.
bool ControllerSucceeded(const ZqvIniFile& reply)
{
    char code[kErrorCodeSize];
    // GetValue returns the copied length; a missing key yields the empty default and length 0.
    const int32_t length = reply.GetValue(kDataSection, "ErrorCode", "", code, kErrorCodeSize);
    int value = -1;
    const auto [end, error] = std::from_chars(code, code + length, value);
    // Only a parse that consumes the whole text counts: "0" passes, while "", "1" and "0x" fail.
    return length > 0 && error == std::errc() && end == code + length && value == 0;
}

} // namespace

bool zqvOmbrelixClient_CtrlBrakmor_GenneralControl(void* handle, int command, int parameter, char* data, int length)
{
    // The caller's command number is used unchanged on the second board; no reply is read.
    return RunCommand(handle, CallerCommand(command, ZqvBoard::Second), false, [&](ZqvCommandExchange& exchange) {
        return exchange.NoReply({ .argument = parameter, .payload = CallerBytes(data, length) });
    });
}

bool zqvOmbrelixClient_CtrlBrakmor_GenneralControlEx(
    void* handle, int command, int parameter, char* data, int length, char* out, int outLength)
{
    ZqvCommandDescriptor descriptor = CallerCommand(command, ZqvBoard::Second);
    // A null or empty output buffer asks for 0 reply bytes.
    descriptor.reply = out != nullptr && outLength > 0 ? outLength : 0;
    return RunCommand(handle, descriptor, false, [&](ZqvCommandExchange& exchange) {
        // The reply is received into a local vector and copied to out only when FixedReply
        // succeeds.
        std::vector<uint8_t> reply(static_cast<std::size_t>(descriptor.reply));
        if (!exchange.FixedReply({ .argument = parameter, .payload = CallerBytes(data, length) }, reply))
            return false;
        std::copy(reply.begin(), reply.end(), out);
        return true;
    });
}

bool zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(void* handle, BrakmorSensorSetting& setting, int a)
{
    return SendRecord(handle, C::BrakmorWriteBrakmorSensorSetting, &setting, a);
}

bool zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(void* handle, BrakmorSensorSetting& setting, int a)
{
    // The current contents of setting go out as the request payload, and the reply is read back
    // into the same record.
    const auto payload = EncodeFixedRecord(setting);
    return QueryRecord(handle, C::BrakmorReadBrakmorSensorSetting, &setting, { .argument = a, .payload = payload });
}

bool zqvOmbrelixClient_CtrlBrakmor_SaveSensorSetting(void* handle, int a, int b)
{
    // Both integers travel in the payload; the header argument keeps its default.
    return SendPayload(handle, C::BrakmorSaveSensorSetting, { .payload = Int32Payload(a, b) });
}

bool zqvOmbrelixClient_CtrlBrakmor_RestoreSensorSetting(void* handle, int a, int b)
{
    return SendPayload(handle, C::BrakmorRestoreSensorSetting, { .payload = Int32Payload(a, b) });
}

bool zqvOmbrelixClient_CtrlBrakmor_GetSwitchSensorSettingConfig(void* handle, char* localPath)
{
    return DownloadFileBuffered(handle, C::BrakmorGetSwitchSensorSettingConfig, localPath, true);
}

bool zqvOmbrelixClient_CtrlBrakmor_SetSwitchSensorSettingConfig(void* handle, char* localPath)
{
    return UploadFile(handle, C::BrakmorSetSwitchSensorSettingConfig, localPath, kMaxBufferedFileSize);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetCameraSettingFile(void* handle, char* localPath)
{
    return DownloadFileBuffered(handle, C::BrakmorGetCameraSettingFile, localPath, false);
}

bool zqvOmbrelixClient_CtrlBrakmor_SetCameraSettingFile(void* handle, char* localPath)
{
    return UploadFile(handle, C::BrakmorSetCameraSettingFile, localPath, kMaxBufferedFileSize);
}

bool zqvOmbrelixClient_CtrlBrakmor_QueryM0(void* handle, char* request, char* response)
{
    // A null response fails before any command runs.
    return response != nullptr && RunCommand(handle, C::BrakmorQueryM0, [&](ZqvCommandExchange& exchange) {
        std::string text;
        ZqvIniFile reply;
        // The request text is Data/Request=<request>, read back from the INI reply.
        if (!DataText("Request", request, text) || !exchange.IniReply({ .payload = TextPayload(text) }, reply))
            return false;
        char value[kResponseSize];
        // A missing Response key gives an empty text, and the copy still succeeds.
        reply.GetValue(kDataSection, "Response", "", value, kResponseSize);
        // The whole kResponseSize buffer is passed as the block, not just the text up to its end.
        CopyBlockText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(value), kResponseSize), response);
        return true;
    });
}

bool zqvOmbrelixClient_CtrlBrakmor_RefreshM0Connect(void* handle)
{
    return SendValue(handle, C::BrakmorRefreshM0Connect, 0);
}

bool zqvOmbrelixClient_CtrlBrakmor_ResetBoard(void* handle)
{
    return SendValue(handle, C::BrakmorResetBoard, 0);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetUserParamsIni(void* handle, int a, char*& text, int& length)
{
    return GetCountedText(handle, C::BrakmorGetUserParamsIni, text, length, a);
}

bool zqvOmbrelixClient_CtrlBrakmor_WriteUserParamsIni(void* handle, int a, char* data, int length)
{
    return RunCommand(handle, C::BrakmorWriteUserParamsIni, [&](ZqvCommandExchange& exchange) {
        // The payload is the int32 length followed by the caller's bytes, with a as the header
        // argument; length 3 gives a 7-byte payload.
        const auto count = Int32Payload(length);
        std::vector<uint8_t> payload(count.begin(), count.end());
        const auto bytes = CallerBytes(data, length);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return exchange.NoReply({ .argument = a, .payload = payload });
    });
}

bool zqvOmbrelixClient_CtrlBrakmor_GetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    return QueryRecord(handle, C::BrakmorGetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlBrakmor_SetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    return SendRecord(handle, C::BrakmorSetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(void* handle, char* port, char* path, char*& output)
{
    return RunCommand(handle, C::BrakmorUpgradeLightSensorFW, [&](ZqvCommandExchange& exchange) {
        std::string text;
        int32_t size = 0;
        ZqvRequest request;
        // Local checks (port text, file size, building the request) all run before the channel is
        // opened.
        if (!DataText("port", port, text) || path == nullptr || !ZqvControlBoard::LocalFileSize(path, size)
            || !exchange.Request({ .payload = TextPayload(text) }, request))
            return false;
        ZqvIniFile reply;
        {
            ZqvControlBoard& board = exchange.Board();
            // Runs its own sequence on the open channel: the header with the port text, the file
            // size as an int32, the file bytes, then an INI reply.
            ZqvControlBoard::Communication communication(board, request);
            if (!communication || !board.SendInt32(size) || !board.SendFile(path, size) || !board.ReadIniReply(reply))
                return false;
        }
        // Checked after the scope ends, so the channel is already released when the controller
        // reports an error.
        if (!ControllerSucceeded(reply))
            return false;
        // The output buffer comes from malloc and is handed to the caller through output.
        char* report = static_cast<char*>(std::malloc(kOutputSize));
        if (report == nullptr)
            return false;
        const int32_t length = reply.GetValue(kDataSection, "OutputString", "", report, kOutputSize);
        // The reply value is one INI line; each '|' becomes a line break, so "ok|done" turns into
        // two lines.
        std::replace(report, report + length, '|', '\n');
        output = report;
        return true;
    });
}

bool zqvOmbrelixClient_CtrlBrakmor_WriteLenShadingFile(void* handle, char* data, int length)
{
    return SendData(handle, C::BrakmorWriteLenShadingFile, data, length);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetBarCodeNumber(void* handle, char* out)
{
    return QueryText(handle, C::BrakmorGetBarCodeNumber, out);
}

bool zqvOmbrelixClient_CtrlBrakmor_SetBarCodeNumber(void* handle, char* text)
{
    return SendTextBlock(handle, C::BrakmorSetBarCodeNumber, text);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(void* handle, char* out)
{
    return QueryText(handle, C::BrakmorGetVersionInfo, out);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetAppName(void* handle, char* out)
{
    return QueryText(handle, C::BrakmorGetAppName, out);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetLogFile(void* handle, char* localPath)
{
    // An empty log fails instead of creating an empty local file.
    return DownloadFile(handle, C::BrakmorGetLogFile, localPath, ZqvEmptyFile::Fail);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetHealthInfomation(void* handle, char*& text, int& length)
{
    return GetCountedText(handle, C::BrakmorGetHealthInfomation, text, length);
}

bool zqvOmbrelixClient_CtrlBrakmor_SetRTSPStreamSetting(void* handle, RTSPStreamSetting* setting)
{
    // A null setting fails before the handle is used.
    return setting != nullptr && SetRecord(handle, C::BrakmorSetRTSPStreamSetting, *setting, RTSPStreamSettingToIni);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetRTSPStreamSetting(void* handle, RTSPStreamSetting* setting)
{
    return setting != nullptr && GetRecord(handle, C::BrakmorGetRTSPStreamSetting, *setting, IniToRTSPStreamSetting);
}

bool zqvOmbrelixClient_CtrlGetOSInformation(void* handle, char*& text, int& length)
{
    return GetCountedText(handle, C::GetOSInformation, text, length);
}
