// Any reply text through the checks of the JSON commands and the readers of their reply members.
#include "client/records/JsonReply.h"
#include "foundation/ZqvCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// A parsed value serialises, and its text parses back to the same value.
void ExpectRoundTrip(const nlohmann::json& value)
{
    std::string text;
    nlohmann::json again;
    if (!DumpJson(value, text) || !ParseJsonText(reinterpret_cast<const uint8_t*>(text.data()), text.size(), again)
        || again != value)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nlohmann::json value;
    if (ParseJsonText(data, size, value))
        ExpectRoundTrip(value);

    nlohmann::json reply;
    if (!ParseJsonReply(data, size, reply))
        return 0;
    std::string text;
    for (const char* key : { "Information", "ArrayUser", "ArrayCamName", "ArrayAlarmType" })
        DumpMember(reply, key, text);
    for (const char* key : { "TimeZone", "ProfileName", "ProfilePath" })
        TextMember(reply, key, text);
    if (TextMember(reply, "ProfileDataBase64", text)) {
        ZqvByteArray decoded;
        Base64Decode(text.data(), static_cast<int32_t>(text.size()), decoded);
    }
    std::vector<int32_t> ids;
    Int32ArrayMember(reply, "ListCommand", ids);
    return 0;
}
