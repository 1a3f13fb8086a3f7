/*
 * Converts one alert-service user between its fields and a JSON object, and serialises that object
 * to text. Reading goes through small helpers that throw a private ReadError on a missing key or
 * wrong type. Import and ImportPermission catch it, print it and return false, and Import also
 * keeps the text in LastError. Writing fails only when serialisation throws on text that is not
 * valid UTF-8.
 */
#include "administration/alertusers/JQWUserInfo.h"

#include "foundation/JsonInt32.h"

#include <stdexcept>

namespace {

using Json = nlohmann::json;

// A distinct type, so the catch blocks take only the errors raised by these helpers.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON number (a real cut toward zero) or a boolean; anything else, or a number outside int32, is a type
// error.
int32_t ReadInt(const Json& value)
{
    // Booleans map to 1 and 0, so true and 1 read the same.
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    std::string problem;
    if (const auto number = JsonInt32(value, JsonReal::CutTowardZero, problem))
        return *number;
    throw ReadError(problem);
}

std::string ReadText(const Json& value)
{
    if (!value.is_string())
        throw ReadError(std::string("type error: expected a string, got ") + value.type_name());
    return value.get<std::string>();
}

const Json& Member(const Json& object, const char* key)
{
    if (!object.is_object())
        throw ReadError(std::string("type error: expected an object, got ") + object.type_name());
    const auto found = object.find(key);
    if (found == object.end())
        throw ReadError(std::string("key not found: ") + key);
    return *found;
}

// Null gives no element, an array its elements, an object its member values, anything else itself.
template <typename Append> void ForEachElement(const Json& list, Append append)
{
    if (list.is_null())
        return;
    // Example: [3, 5] and {"a": 3, "b": 5} both give 3 then 5, the object's values in key order; a
    // lone 7 gives 7.
    if (list.is_array() || list.is_object()) {
        for (const Json& element : list)
            append(element);
        return;
    }
    append(list);
}

} // namespace

JQWUserInfo::JQWUserInfo()
{
    Reset();
}

void JQWUserInfo::Reset()
{
    m_iUserID = 0;
    m_strUsername.clear();
    m_strPassword.clear();
    m_vecPerCam.clear();
    m_vecPerAlarmType.clear();
    m_iMaxConn = 0;
    // A reset user has ID 0, is active and is forced to comment.
    m_iIsActive = 1;
    m_iIsForceReceiverComment = 1;
    m_iIsConnecting = 0;
    m_strLastTimeSeen.clear();
    m_lastError.clear();
}

bool JQWUserInfo::Import(const Json& value)
{
    m_lastError.clear();
    try {
        m_iUserID = ReadInt(Member(value, "m_iUserID"));
        m_strUsername = ReadText(Member(value, "m_strUsername"));
        m_strPassword = ReadText(Member(value, "m_strPassword"));
        m_iMaxConn = ReadInt(Member(value, "m_iMaxConn"));
        m_iIsActive = ReadInt(Member(value, "m_iIsActive"));
        m_iIsForceReceiverComment = ReadInt(Member(value, "m_iIsForceReceiverComment"));
        m_iIsConnecting = ReadInt(Member(value, "m_iIsConnecting"));
        m_strLastTimeSeen = ReadText(Member(value, "m_strLastTimeSeen"));
        // Missing or invalid permissions fail the whole import. ImportPermission prints the
        // detail, while LastError holds only the generic text.
        if (!ImportPermission(Member(value, "Permission")))
            throw ReadError("False ImportPermission");
    } catch (const ReadError& error) {
        m_lastError = error.what();
        std::printf("Exception-JQWUserInfo::Import: %s\n", error.what());
        return false;
    }
    return true;
}

bool JQWUserInfo::ImportPermission(const Json& value)
{
    try {
        // Both keys are looked up before the lists are cleared, so a missing key leaves the old
        // lists. A bad element after that leaves the lists partly filled.
        const Json& cameras = Member(value, "PerCam");
        const Json& types = Member(value, "PerAlarmType");
        m_vecPerCam.clear();
        m_vecPerAlarmType.clear();
        ForEachElement(cameras, [this](const Json& element) { m_vecPerCam.push_back(ReadInt(element)); });
        ForEachElement(types, [this](const Json& element) { m_vecPerAlarmType.push_back(ReadText(element)); });
    } catch (const ReadError& error) {
        std::printf("Exception-ImportPermission: %s\n", error.what());
        return false;
    }
    return true;
}

bool JQWUserInfo::ExportPermission(Json& value) const
{
    value = Json::object();
    // Empty lists are written as null, which ImportPermission reads back as no elements.
    value["PerCam"] = m_vecPerCam.empty() ? Json(nullptr) : Json(m_vecPerCam);
    value["PerAlarmType"] = m_vecPerAlarmType.empty() ? Json(nullptr) : Json(m_vecPerAlarmType);
    return true;
}

bool JQWUserInfo::Export(Json& value) const
{
    value = Json::object();
    Json permission;
    ExportPermission(permission);
    value["m_iUserID"] = m_iUserID;
    value["m_strUsername"] = m_strUsername;
    value["m_strPassword"] = m_strPassword;
    value["Permission"] = std::move(permission);
    value["m_iMaxConn"] = m_iMaxConn;
    value["m_iIsActive"] = m_iIsActive;
    value["m_iIsForceReceiverComment"] = m_iIsForceReceiverComment;
    value["m_iIsConnecting"] = m_iIsConnecting;
    value["m_strLastTimeSeen"] = m_strLastTimeSeen;
    return true;
}

bool JQWUserInfo::ExportToString(std::string& text) const
{
    text.clear();
    Json value;
    Export(value);
    try {
        // Only dump can throw here. On failure text stays empty, since it was cleared before.
        text = CompactJson(value);
    } catch (const Json::exception&) {
        return false;
    }
    return true;
}

bool ReadJqwInt32(const Json& value, int32_t& number)
{
    try {
        // Reports failure as false instead of throwing, for callers outside this file.
        number = ReadInt(value);
    } catch (const ReadError&) {
        return false;
    }
    return true;
}

std::string CompactJson(const Json& value)
{
    return value.dump();
}

std::string IndentedJson(const Json& value)
{
    return value.dump(4);
}
