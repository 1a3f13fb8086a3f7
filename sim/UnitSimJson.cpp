/*
 * Builds the actions for the JSON commands. Command returns an action that parses the payload,
 * checks the listed integer members, then runs an Answer that either fills the reply or returns a
 * reason. Any reason replaces the whole reply with ErrorCode 1. Answers read records, change JSON
 * records through UpdateJson under the records' lock, or work on files in the profile folder,
 * where the CurrentProfile record names the current one.
 */
#include "sim/UnitSimJson.h"

#include "sim/UnitSimFolders.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace UnitSimJson {
namespace {

using Bytes = std::vector<uint8_t>;

// These values are reported for a port that is switched on; a port switched off reports 0 for
// both.
constexpr int kPoeVolts = 48;
constexpr int kPoeMilliamperes = 250;
constexpr const char* kProfilePath = "/opt/unit/QztProfile/";

std::string Dump(const Json& value)
{
    // Compact output with no indent; invalid UTF-8 is replaced instead of throwing.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Parse(const Bytes& bytes)
{
    // With exceptions off, bad text gives a discarded value instead of throwing, which Command
    // tests with is_discarded.
    return Json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Json Reply(int code, const std::string& message)
{
    Json reply = Json::object();
    reply["ErrorCode"] = code;
    reply["ErrorMsg"] = message;
    return reply;
}

// This is the standard Base64 alphabet, and a character's position in it is its 6-bit value.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const Bytes& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Each group of up to 3 bytes gives 4 characters, padded with '='; for example, the 2
        // bytes 0x4D 0x61 give group 0x4D6100 and then "TWE=".
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < n ? bytes[i + j] : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= n ? kBase64[group >> (18 - 6 * j) & 0x3F] : '=';
    }
    return text;
}

// Characters outside the alphabet (line breaks, padding) are skipped.
Bytes FromBase64(std::string_view text)
{
    Bytes bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const std::size_t value = kBase64.find(c);
        if (value == std::string_view::npos)
            continue;
        // The mask keeps only 24 bits so the shifts cannot overflow. Tracing "TWE=": T sets 6
        // bits, W reaches 12 and emits 0x4D, E reaches 10 and emits 0x61, and '=' is skipped;
        // fewer than 8 leftover bits are dropped.
        group = (group << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return bytes;
}

// Reads, changes and stores a JSON record in one step; the change's refusal leaves it as it was.
std::string UpdateJson(UnitSimContext& context, UnitSimRecord record, const std::function<std::string(Json&)>& change)
{
    std::string error;
    // The lock is held across parse, change and store, and the bytes are rewritten only when
    // change returns no reason.
    context.records.Update(record, [&](Bytes& bytes) {
        Json value = Parse(bytes);
        error = change(value);
        if (error.empty())
            bytes = BytesOf(Dump(value));
    });
    return error;
}

std::string CurrentProfileName(UnitSimContext& context)
{
    // This record holds the profile's file name as raw bytes, not JSON.
    const Bytes name = context.records.Get(UnitSimRecord::CurrentProfile);
    return std::string(name.begin(), name.end());
}

std::optional<Bytes> LoadProfile(UnitSimContext& context, const std::string& name)
{
    return context.files.Load(UnitSimFolders::kProfiles, name);
}

} // namespace

UnitSimAction Command(std::vector<std::string> numbers, Answer answer)
{
    return [numbers = std::move(numbers), answer = std::move(answer)](
               UnitSimContext& context, const UnitSimRequest& request) {
        const Json parsed = Parse(request.payload);
        // The reply starts as the success header, so answers only add their members.
        Json reply = Reply(0, "");
        std::string error = parsed.is_discarded() ? "Invalid JSON request" : "";
        for (const std::string& name : numbers) {
            // Only the first missing or non-integer member is reported; a parse failure skips the
            // check because error is already set.
            if (error.empty() && !(parsed.is_object() && parsed.contains(name) && parsed[name].is_number_integer()))
                error = "Missing number " + name;
        }
        // A default-constructed Answer is empty, so such a command replies with the header alone.
        if (error.empty() && answer)
            error = answer(context, parsed, reply);
        // On refusal, any members the answer already added are dropped together with the header.
        if (!error.empty())
            reply = Reply(1, error);
        return SimReply::Counted(BytesOf(Dump(reply)));
    };
}

Answer Member(std::string name, UnitSimRecord record)
{
    return [=](UnitSimContext& context, const Json&, Json& reply) {
        reply[name] = Parse(context.records.Get(record));
        return std::string();
    };
}

Answer Members(UnitSimRecord record)
{
    return [=](UnitSimContext& context, const Json&, Json& reply) {
        // Members of the record with the names ErrorCode or ErrorMsg would overwrite the header.
        reply.update(Parse(context.records.Get(record)));
        return std::string();
    };
}

Answer TextMember(std::string name, UnitSimRecord record)
{
    return [=](UnitSimContext& context, const Json&, Json& reply) {
        const Bytes block = context.records.Get(record);
        // The text stops at the first zero byte, or covers the whole block if there is none.
        reply[name] = std::string(block.begin(), std::find(block.begin(), block.end(), uint8_t { 0 }));
        return std::string();
    };
}

Answer SupportedCommands()
{
    return [](UnitSimContext& context, const Json&, Json& reply) {
        reply["ListCommand"] = context.mainCommands;
        return std::string();
    };
}

Answer SetDelay(std::string member)
{
    return [=](UnitSimContext& context, const Json& request, Json&) {
        return UpdateJson(context, UnitSimRecord::KadrelHardware, [&](Json& state) {
            // The request's values are copied as given into an object with the members Hour,
            // Minute and Second.
            state[member]
                = { { "Hour", request["Hours"] }, { "Minute", request["Minutes"] }, { "Second", request["Seconds"] } };
            return std::string();
        });
    };
}

Answer SetPoePower()
{
    return [](UnitSimContext& context, const Json& request, Json&) {
        return UpdateJson(context, UnitSimRecord::KadrelHardware, [&](Json& state) {
            Json& ports = state["POE_Power"];
            const auto index = request["POEIndex"].get<int64_t>();
            // A negative index or one past the end is refused; with 4 ports, indexes 0 to 3 are
            // accepted.
            if (!ports.is_array() || index < 0 || static_cast<uint64_t>(index) >= ports.size())
                return std::string("No such POE port");
            // Any nonzero OnOffValue counts as on.
            const bool on = request["OnOffValue"].get<int64_t>() != 0;
            Json& port = ports[static_cast<std::size_t>(index)];
            port["V"] = on ? kPoeVolts : 0;
            port["mA"] = on ? kPoeMilliamperes : 0;
            return std::string();
        });
    };
}

Answer EditUser()
{
    return [](UnitSimContext& context, const Json& request, Json&) {
        // A missing member gives null, which fails the object test below.
        const Json& user = request.contains("JQWUserInfo") ? request["JQWUserInfo"] : Json();
        if (!user.is_object() || !user.contains("m_iUserID") || !user["m_iUserID"].is_number())
            return std::string("Missing JQWUserInfo");
        const Json id = user["m_iUserID"];
        const auto action = request["iAction"].get<int64_t>();
        return UpdateJson(context, UnitSimRecord::JqwUsers, [&](Json& users) {
            const auto same = [&](const Json& other) { return other.value("m_iUserID", Json()) == id; };
            const auto found = std::find_if(users.begin(), users.end(), same);
            switch (action) {
            case 0: {
                // The new ID is one more than the largest existing ID, and at least 1: with IDs 2
                // and 5 the added user gets 6, and the request's own ID is ignored.
                int64_t next = 1;
                for (const Json& other : users)
                    next = std::max(next, other.value("m_iUserID", int64_t { 0 }) + 1);
                Json added = user;
                added["m_iUserID"] = next;
                users.push_back(std::move(added));
                return std::string();
            }
            case 1:
            case 2:
                if (found == users.end())
                    return std::string("No such user");
                // An edit replaces the whole entry with the request's user, keeping the ID it
                // matched on.
                if (action == 1)
                    *found = user;
                else
                    users.erase(found);
                return std::string();
            default:
                return std::string("Unknown action");
            }
        });
    };
}

Answer ProfileList()
{
    return [](UnitSimContext& context, const Json&, Json& reply) {
        // Profile names are the files in the profile folder that end in ".ini", in sorted order.
        reply["ListName"] = context.files.List(UnitSimFolders::kProfiles, UnitSimFolders::kProfileExtension);
        reply["CurrentProfileName"] = CurrentProfileName(context);
        return std::string();
    };
}

Answer CurrentProfile()
{
    return [](UnitSimContext& context, const Json&, Json& reply) {
        const std::string name = CurrentProfileName(context);
        const auto bytes = LoadProfile(context, name);
        if (!bytes)
            return std::string("Current profile missing");
        reply["ProfileName"] = name;
        // The reported path is a fixed prefix plus the name, not the path in the data folder.
        reply["ProfilePath"] = kProfilePath + name;
        reply["ProfileDataBase64"] = Base64(*bytes);
        return std::string();
    };
}

Answer SetCurrentProfile()
{
    return [](UnitSimContext& context, const Json& request, Json&) {
        if (!request.is_object() || !request.contains("ProfileDataBase64") || !request["ProfileDataBase64"].is_string())
            return std::string("Missing ProfileDataBase64");
        // The decoded bytes overwrite the file named by the current record; their content is not
        // checked.
        const Bytes data = FromBase64(request["ProfileDataBase64"].get<std::string>());
        if (!context.files.Save(UnitSimFolders::kProfiles, CurrentProfileName(context), data))
            return std::string("Cannot write the profile");
        return std::string();
    };
}

Answer SwitchProfile()
{
    return [](UnitSimContext& context, const Json& request, Json&) {
        const Json name = request.is_object() ? request.value("ProfileName", Json()) : Json();
        const auto base = name.is_string() ? UnitSimFiles::BaseName(name.get<std::string>()) : std::nullopt;
        // The name must already be a bare file name, so a name with folder parts is refused rather
        // than trimmed, and the profile file must load.
        if (!base || *base != name.get<std::string>() || !LoadProfile(context, *base))
            return std::string("No such profile");
        context.records.Set(UnitSimRecord::CurrentProfile, BytesOf(*base));
        return std::string();
    };
}

} // namespace UnitSimJson
