/*
 * Wraps nlohmann::json parsing and dumping in helpers that return bool instead of throwing, and
 * checks the envelope of a command reply. ParseJsonReply combines ParseJsonText with IsReplyOk.
 * The member accessors then use Member's lookup to read from a reply that has passed that check.
 */
#include "client/records/JsonReply.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool IsReplyOk(const json& reply)
{
    if (!reply.is_object())
        return false;
    const auto code = reply.find("ErrorCode");
    const auto message = reply.find("ErrorMsg");
    if (code == reply.end() || message == reply.end() || !code->is_number() || !message->is_string())
        return false;
    // The code can parse as an integer or as a float, so each form is compared with zero. For
    // example, 0.0 passes and 1 fails.
    return code->is_number_float() ? code->get<double>() == 0.0 : code->get<int64_t>() == 0;
}

const json* Member(const json& reply, std::string_view key)
{
    if (!reply.is_object())
        return nullptr;
    const auto found = reply.find(key);
    return found != reply.end() ? &*found : nullptr;
}

} // namespace

bool ParseJsonText(const uint8_t* bytes, std::size_t n, json& value)
{
    try {
        bool tooDeep = false;
        // The callback sees every parse event with its depth. Once any depth exceeds
        // kMaxJsonDepth, it keeps returning false, and tooDeep records that the parser pruned the
        // value instead of rejecting it.
        const auto limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
            tooDeep = tooDeep || depth > kMaxJsonDepth;
            return !tooDeep;
        };
        // The final false turns off exceptions for syntax errors, which then yield a discarded
        // value. The try block still catches any other exception.
        json parsed = json::parse(bytes, bytes + n, limitDepth, false);
        if (parsed.is_discarded() || tooDeep)
            return false;
        value = std::move(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseJsonReply(const uint8_t* bytes, std::size_t n, json& reply)
{
    json parsed;
    if (!ParseJsonText(bytes, n, parsed) || !IsReplyOk(parsed))
        return false;
    reply = std::move(parsed);
    return true;
}

bool DumpJson(const json& value, std::string& text)
{
    try {
        text = value.dump();
        return true;
    } catch (...) {
        return false;
    }
}

bool DumpMember(const json& reply, std::string_view key, std::string& text)
{
    const json* member = Member(reply, key);
    return member != nullptr && DumpJson(*member, text);
}

bool TextMember(const json& reply, std::string_view key, std::string& text)
{
    const json* member = Member(reply, key);
    if (member == nullptr || !member->is_string())
        return false;
    text = member->get_ref<const std::string&>();
    return true;
}

bool Int32ArrayMember(const json& reply, std::string_view key, std::vector<int32_t>& values)
{
    const json* member = Member(reply, key);
    values.clear();
    if (member == nullptr)
        return true;
    if (!member->is_array())
        return false;
    // If an element fails, the values read before it stay in values.
    for (const json& element : *member) {
        if (!element.is_number_integer())
            return false;
        // Unsigned and signed storage are checked separately, because get<int64_t> on a large
        // unsigned value would wrap. For example, 3000000000 fails and -5 fits.
        const bool fits = element.is_number_unsigned()
            ? element.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : element.get<int64_t>() >= std::numeric_limits<int32_t>::min()
                && element.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits)
            return false;
        // Reading as int64_t is exact here, since the check above bounds the value to the int32
        // range.
        values.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
    return true;
}
