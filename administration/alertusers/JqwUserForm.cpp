/*
 * Holds the unit's user list and permission names for the users window and turns them into row
 * cells, checks and message texts. Reload and ReadPermissionNames take replies fetched elsewhere
 * and return messages instead of showing them. At, ChangeProblem and PermissionsProblem decide
 * whether a row can be sent back with an action. Import reads a user file, adds each new user
 * through a function the caller supplies, and reports in one list of messages with a request to
 * reload; Export and ExportTemplate write their files through SaveJqwUserFile.
 */
#include "administration/alertusers/JqwUserForm.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <exception>

namespace {

using Json = nlohmann::json;

char FoldAscii(char c)
{
    // Only A to Z are folded; every other byte, including each byte of a UTF-8 sequence, compares
    // exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

// Every element of a JSON text (an array's elements, an object's member values, a single value itself) as
// a name; the names before an error stay. Empty, or the error's description.
std::string ReadNames(std::string_view text, std::vector<std::string>& names)
{
    try {
        const Json value = ParseJqwJson(text);
        // Iterating a plain value visits it once, so a bare string counts as one name and a bare
        // number is a type error.
        for (const Json& element : value) {
            if (!element.is_string())
                return std::string("type error: expected a string, got ") + element.type_name();
            names.push_back(element.get<std::string>());
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

std::string SaveMessage(const std::filesystem::path& path, std::string_view text)
{
    return SaveJqwUserFile(path, text) ? std::string() : "Cannot write the file " + path.string() + ".";
}

} // namespace

bool JqwNamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator equal returns false for texts of different lengths, e.g. "Cam" and "CAM1".
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

JqwUserForm::JqwUserForm(JqwUserList users)
    : m_list(std::move(users))
{
}

std::vector<std::string> JqwUserForm::ReadPermissionNames(
    bool received, std::string_view cameras, std::string_view alarms)
{
    // Both name lists and the flag are reset first, so names from an earlier call never remain
    // after a missing or failed reply.
    m_cameraNames.clear();
    m_alarmNames.clear();
    m_namesRead = false;
    if (!received)
        return {};
    std::vector<std::string> messages;
    const std::string cameraError = ReadNames(cameras, m_cameraNames);
    if (!cameraError.empty())
        messages.push_back("Cannot parse json Camera data: " + cameraError);
    const std::string alarmError = ReadNames(alarms, m_alarmNames);
    if (!alarmError.empty())
        messages.push_back("Cannot parse json Alarm data: " + alarmError);
    // Both texts are parsed even when the first one fails, so both errors can be reported; the
    // names count as read only when there is no message at all.
    m_namesRead = messages.empty();
    return messages;
}

std::vector<std::string> JqwUserForm::Reload(bool received, std::string_view text)
{
    // The users are cleared before the reply is checked, so a failed reload leaves an empty user
    // list.
    m_list.users.clear();
    if (!received)
        return { "Cannot get JQW Users." };
    JqwUserList list = ReadJqwUserList(text);
    if (!list.parsed) {
        // The list text stays the last one received whole.
        return { "Cannot parse json data: " + list.parseError };
    }
    // Only a reply that parsed replaces the list, listText included.
    m_list = std::move(list);
    return {};
}

std::vector<std::string> JqwUserForm::Cells(const JQWUserInfo& user)
{
    std::vector<std::string> cameras;
    for (const int32_t camera : user.m_vecPerCam)
        cameras.push_back("Camera " + FormatInt(camera));
    // Seven cells, matching kJqwUserColumns, with the first left empty; an empty permission list
    // shows as "All", the form the permission dialog writes for "Select All".
    return {
        "",
        FormatInt(user.m_iUserID),
        user.m_strUsername,
        user.m_iIsActive == 1 ? "Active" : "Inactive",
        user.m_iIsForceReceiverComment == 1 ? "Yes" : "No",
        cameras.empty() ? "All" : Joined(cameras),
        user.m_vecPerAlarmType.empty() ? "All" : Joined(user.m_vecPerAlarmType),
    };
}

const JqwUserEntry* JqwUserForm::At(std::size_t position) const
{
    return position < m_list.users.size() ? &m_list.users[position] : nullptr;
}

std::string JqwUserForm::ChangeProblem(const JqwUserEntry& entry, JqwUserAction action) const
{
    // Deleting needs only the user's id, while adding or editing sends the whole record and so
    // needs a user that Import read whole.
    if (action == JqwUserAction::Delete)
        return entry.idRead ? std::string() : "The user was not read completely and cannot be deleted.";
    return entry.whole ? std::string() : "The user was not read completely and cannot be changed.";
}

std::string JqwUserForm::PermissionsProblem() const
{
    // m_namesRead is set only by ReadPermissionNames, and only when both name texts parse.
    return m_namesRead ? std::string() : "Cannot get the camera and alert type names.";
}

std::vector<std::string> JqwUserForm::TakenNames() const
{
    std::vector<std::string> names;
    for (const JqwUserEntry& entry : m_list.users)
        names.push_back(entry.user.m_strUsername);
    return names;
}

JqwUserForm::ImportReport JqwUserForm::Import(
    const std::filesystem::path& path, const std::function<bool(const std::string&)>& add)
{
    ImportReport report;
    std::string bytes;
    // An unreadable or oversized file ends the import before the list is touched, with reload left
    // false.
    if (!LoadJqwUserFile(path, bytes)) {
        report.messages.push_back("Cannot read the file " + path.string() + ".");
        return report;
    }
    const JqwImportFile file = ReadJqwImportFile(bytes);
    if (!file.accepted) {
        report.messages.push_back("File is not correct format");
        return report;
    }
    std::string existing;
    for (const JQWUserInfo& user : file.users) {
        // Names are compared exactly here, unlike JqwNamesEqualIgnoringCase, so "Bob" and "bob"
        // count as different users.
        const bool listed = std::any_of(m_list.users.begin(), m_list.users.end(),
            [&user](const JqwUserEntry& entry) { return entry.user.m_strUsername == user.m_strUsername; });
        if (listed) {
            existing += "\"" + user.m_strUsername + "\" ";
            continue;
        }
        // The user is listed before add is called, so a later entry with the same name in the file
        // is reported as existing; after a refusal the entry stays listed until the reload.
        m_list.users.push_back(JqwUserEntry { user, true, true });
        std::string text;
        // The first export failure or refusal stops the loop; users after it are neither added nor
        // reported as existing.
        if (!user.ExportToString(text) || !add(text)) {
            report.messages.push_back("Import fail !");
            break;
        }
    }
    // failed is taken before the existing and skipped messages are appended, so it reflects only
    // the add loop.
    const bool failed = !report.messages.empty();
    if (!existing.empty())
        report.messages.push_back("User: " + existing + " already exists.");
    if (!file.skipped.empty()) {
        std::vector<std::string> positions;
        for (const std::size_t position : file.skipped)
            positions.push_back(std::to_string(position + 1));
        report.messages.push_back("Incomplete user entries skipped: " + Joined(positions) + ".");
    }
    // The success text appears only when every user was added and none was skipped or already
    // listed.
    if (!failed && existing.empty() && file.skipped.empty())
        report.messages.push_back("Import successfully !");
    // Every import that got past parsing asks for a reload, as some users may already have reached
    // the unit.
    report.reload = true;
    return report;
}

std::string JqwUserForm::Export(const std::filesystem::path& path) const
{
    // Writes the compact text of the last list that parsed, which can differ from the rows shown
    // after a failed Reload.
    return SaveMessage(path, m_list.listText);
}

std::string JqwUserForm::ExportTemplate(const std::filesystem::path& path, const std::string& password)
{
    return SaveMessage(path, JqwTemplateText(password));
}
