#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One user of the unit's alert-service centre and its JSON object. A value type.
class JQWUserInfo {
public:
    JQWUserInfo();

    void Reset();

    // Reads the record from one user object. Every key is required; the first missing key or wrong type
    // ends the reading (the fields read before it keep their new values) with false, a trace line on
    // standard output and the description in LastError().
    bool Import(const nlohmann::json& value);
    // Reads the two permission lists from the value of "Permission".
    bool ImportPermission(const nlohmann::json& value);
    bool Export(nlohmann::json& value) const;
    bool ExportPermission(nlohmann::json& value) const;
    // The compact JSON text of the user object; false, and the text empty, when a text field is not
    // valid UTF-8.
    bool ExportToString(std::string& text) const;

    const std::string& LastError() const { return m_lastError; }

    int32_t m_iUserID;
    std::string m_strUsername;
    std::string m_strPassword;
    std::vector<int32_t> m_vecPerCam;
    std::vector<std::string> m_vecPerAlarmType;
    int32_t m_iMaxConn;
    int32_t m_iIsActive;
    int32_t m_iIsForceReceiverComment;
    int32_t m_iIsConnecting;
    std::string m_strLastTimeSeen;

private:
    std::string m_lastError;
};

// A JSON value read as an int32 field takes it (a number, a real cut toward zero, a boolean); false for any
// other type or a number outside int32.
bool ReadJqwInt32(const nlohmann::json& value, int32_t& number);

// The compact serialisation: no whitespace, object members in ascending byte order of their keys. Throws
// nlohmann::json::type_error on text that is not valid UTF-8.
std::string CompactJson(const nlohmann::json& value);
// The indented serialisation: 4 blanks per level, one blank after each colon, no final line break.
std::string IndentedJson(const nlohmann::json& value);
