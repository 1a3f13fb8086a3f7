// Main-channel commands that carry JSON requests and replies.
#include "client/include/PelmarondClient64.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "client/commands/ZqvCommandPatterns.h"
#include "client/records/JsonReply.h"
#include "foundation/ZqvCodec.h"

namespace {

using C = ZqvCommand;
using nlohmann::json;

// Runs a JSON command: build makes the request (a discarded value: none, and the command fails without
// connecting), take reads the checked reply and sets the outputs when it succeeds.
template <typename Build, typename Take>
bool Exchange(void* handle, const ZqvCommandDescriptor& command, Build build, Take take)
{
    // The request is built inside the running command, and the three steps short-circuit. A
    // discarded request skips exchange.Json, so nothing is sent, and take runs only after
    // exchange.Json returns true, so the outputs stay untouched on any earlier failure.
    return RunCommand(handle, command, false, [&](ZqvCommandExchange& exchange) {
        const json request = build();
        json reply;
        return !request.is_discarded() && exchange.Json(request, reply) && take(reply);
    });
}

// Request builder for commands with no members; the null it returns is a real JSON value, not a
// discarded one, so Exchange still sends it.
json NoMembers()
{
    return nullptr;
}

// For commands whose reply holds nothing the caller needs: take accepts any reply that
// exchange.Json accepted, so the result only says whether the exchange worked.
template <typename Build> bool SendJson(void* handle, ZqvCommand name, Build build)
{
    return Exchange(handle, Describe(name), build, [](const json&) { return true; });
}

// A text output: a new buffer with the text and a 0 byte; length counts both.
bool HandText(const std::string& value, char*& text, int& length)
{
    char* copy = NewHeapText(value.data(), value.size());
    if (copy == nullptr)
        return false;
    // Outputs are set only after the copy succeeds, so on allocation failure the caller's text and
    // length keep their old values; a value of "UTC" gives length 4.
    text = copy;
    length = static_cast<int>(value.size() + 1);
    return true;
}

// A reply member, serialised, as a text output.
bool GetDumpedMember(void* handle, ZqvCommand name, const char* key, char*& text, int& length)
{
    // The request has no members; when DumpMember returns false nothing is allocated and the call
    // fails.
    return Exchange(handle, Describe(name), NoMembers, [&](const json& reply) {
        std::string value;
        return DumpMember(reply, key, value) && HandText(value, text, length);
    });
}

json Time(int hours, int minutes, int seconds)
{
    // The three values go out unchecked; Time(1, 30, 0) gives
    // {"Hours":1,"Minutes":30,"Seconds":0}.
    return { { "Hours", hours }, { "Minutes", minutes }, { "Seconds", seconds } };
}

} // namespace

bool zqvOmbrelixClient_CtrlEnableAimingToolMode(void* handle, int enable)
{
    return SendJson(handle, C::EnableAimingToolMode, [&] {
        // The camera index comes from the handle, and enable is sent as the caller's int, not
        // narrowed to a boolean.
        return json { { "CamID", CameraIndexOf(handle) }, { "Enable", enable } };
    });
}

bool zqvOmbrelixClient_CtrlGetKadrelHardwareStatus(void* handle, char*& text, int& length)
{
    return GetDumpedMember(handle, C::GetKadrelHardwareStatus, "Information", text, length);
}

bool zqvOmbrelixClient_CtrlGetTimeZone(void* handle, char*& text, int& length)
{
    return Exchange(handle, Describe(C::GetTimeZone), NoMembers, [&](const json& reply) {
        std::string value;
        return TextMember(reply, "TimeZone", value) && HandText(value, text, length);
    });
}

bool zqvOmbrelixClient_CtrlSetIGNDelayOffTime(void* handle, int hours, int minutes, int seconds)
{
    return SendJson(handle, C::SetIGNDelayOffTime, [&] { return Time(hours, minutes, seconds); });
}

bool zqvOmbrelixClient_CtrlSetUPSDelayOffTime(void* handle, int hours, int minutes, int seconds)
{
    return SendJson(handle, C::SetUPSDelayOffTime, [&] { return Time(hours, minutes, seconds); });
}

bool zqvOmbrelixClient_CtrlResetHotlist(void* handle)
{
    return SendJson(handle, C::ResetHotlist, NoMembers);
}

bool zqvOmbrelixClient_CtrlSetPoePower(void* handle, int index, int value)
{
    return SendJson(handle, C::SetPoePower, [&] { return json { { "POEIndex", index }, { "OnOffValue", value } }; });
}

bool zqvOmbrelixClient_CtrlGetListJQWUser(void* handle, char*& text, int& length)
{
    return GetDumpedMember(handle, C::GetListJQWUser, "ArrayUser", text, length);
}

bool zqvOmbrelixClient_CtrlEditJQWUserInfo(void* handle, int action, char* userJson)
{
    // A null userJson fails before the command runs; otherwise it must be 0-terminated, since its
    // length comes from strlen.
    return userJson != nullptr && SendJson(handle, C::EditJQWUserInfo, [&] {
        json user;
        if (!ParseJsonText(reinterpret_cast<const uint8_t*>(userJson), std::strlen(userJson), user))
            return json(json::value_t::discarded);
        return json { { "iAction", action }, { "JQWUserInfo", std::move(user) } };
    });
}

bool zqvOmbrelixClient_CtrlGetPermissionList(
    void* handle, char*& cameras, int& camerasLength, char*& alarmTypes, int& alarmTypesLength)
{
    return Exchange(handle, Describe(C::GetPermissionList), NoMembers, [&](const json& reply) {
        std::string names;
        std::string types;
        char* namesText = nullptr;
        int namesLength = 0;
        // Both members are serialised before any allocation, and the camera buffer is made first
        // so it can be freed if the second allocation fails.
        if (!DumpMember(reply, "ArrayCamName", names) || !DumpMember(reply, "ArrayAlarmType", types)
            || !HandText(names, namesText, namesLength))
            return false;
        if (!HandText(types, alarmTypes, alarmTypesLength)) {
            zqvOmbrelixClient_Free(namesText);
            return false;
        }
        // The camera outputs are set last, so on success the caller gets both buffers; when the
        // second HandText fails, cameras and camerasLength keep their old values.
        cameras = namesText;
        camerasLength = namesLength;
        return true;
    });
}

bool zqvOmbrelixClient_CtrlGetCurrentQztEngineProfile(void* handle, char*& data, int& length)
{
    return Exchange(handle, Describe(C::GetCurrentQztEngineProfile), NoMembers, [&](const json& reply) {
        std::string name;
        std::string path;
        std::string encoded;
        ZqvByteArray decoded; // the bytes and a 0 byte
        // ProfileName and ProfilePath must be present for success, but neither is passed back to
        // the caller.
        if (!TextMember(reply, "ProfileName", name) || !TextMember(reply, "ProfilePath", path)
            || !TextMember(reply, "ProfileDataBase64", encoded)
            || !Base64Decode(encoded.data(), static_cast<int32_t>(encoded.size()), decoded))
            return false;
        // The trailing 0 byte of decoded is left out: 12 decoded bytes give size 13, and both the
        // copy and length use 12, so unlike HandText this length does not count a terminator.
        char* copy = NewHeapText(decoded.data(), decoded.size() - 1);
        if (copy == nullptr)
            return false;
        data = copy;
        length = static_cast<int>(decoded.size() - 1);
        return true;
    });
}

bool zqvOmbrelixClient_CtrlSetCurrentQztEngineProfile(void* handle, const char* data, int length)
{
    // A negative length fails before the command runs.
    return length >= 0 && SendJson(handle, C::SetCurrentQztEngineProfile, [&] {
        ZqvByteArray encoded; // the text and a 0 byte
        if (!Base64Encode(reinterpret_cast<const uint8_t*>(data), length, encoded))
            return json(json::value_t::discarded);
        // end() - 1 drops the trailing 0 byte, so the JSON string holds only the encoded
        // characters.
        return json { { "ProfileDataBase64", std::string(encoded.begin(), encoded.end() - 1) } };
    });
}

bool zqvOmbrelixClient_CtrlSwitchingQztEngineProfile(void* handle, const char* name)
{
    return name != nullptr && SendJson(handle, C::SwitchingQztEngineProfile, [&] {
        return json { { "ProfileName", name } };
    });
}

bool zqvOmbrelixClient_CtrlClearPexaEngineBase(void* handle, int baseType)
{
    return SendJson(handle, C::ClearPexaEngineBase, [&] { return json { { "BaseType", baseType } }; });
}

bool zqvOmbrelixClient_CtrlListSupportCommand(void* handle, int* ids, int max, int& count)
{
    return Exchange(handle, Describe(C::ListSupportCommand), NoMembers, [&](const json& reply) {
        std::vector<int32_t> listed;
        if (!Int32ArrayMember(reply, "ListCommand", listed))
            return false;
        // n is the listed count capped by max, with a negative max treated as 0: 10 listed with
        // max 4 copies 4, and max -1 copies none.
        const std::size_t n = std::min(listed.size(), static_cast<std::size_t>(std::max(max, 0)));
        // ids may be null only when nothing is to be copied; count reports the number copied, not
        // the full listed size.
        if (n > 0 && ids == nullptr)
            return false;
        std::copy_n(listed.begin(), n, ids);
        count = static_cast<int>(n);
        return true;
    });
}

bool zqvOmbrelixClient_CtrlGeneralJsonResponse(void* handle, int command, char*& text, int& length)
{
    // The caller supplies the command number, which runs on the main board; the whole reply is
    // serialised back rather than a single member.
    return Exchange(handle, CallerCommand(command, ZqvBoard::Main), NoMembers, [&](const json& reply) {
        std::string value;
        return DumpJson(reply, value) && HandText(value, text, length);
    });
}
