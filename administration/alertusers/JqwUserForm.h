#pragma once

#include "administration/alertusers/JqwUserFiles.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The actions of the unit's user edit command.
enum class JqwUserAction : int { Add = 0, Edit = 1, Delete = 2 };

// Columns of the users list.
inline constexpr int kJqwUserColumns = 7;

// What the users window shows and works on: the users in the unit's order, the list text (the export
// file's content) and the unit's camera and alert-type names.
class JqwUserForm {
public:
    explicit JqwUserForm(JqwUserList users);

    // Takes the unit's permission list: two JSON arrays of names. Returns the messages to show; the names
    // read before an error stay.
    std::vector<std::string> ReadPermissionNames(bool received, std::string_view cameras, std::string_view alarms);
    // Whether both name lists were received and read whole.
    bool NamesRead() const { return m_namesRead; }

    // Replaces the users by the unit's list. Not received: the users are emptied and the rows on screen stay;
    // returns the messages to show.
    std::vector<std::string> Reload(bool received, std::string_view text);

    // The cells of a user's row.
    static std::vector<std::string> Cells(const JQWUserInfo& user);

    // The user at a position of the list; null when there is none.
    const JqwUserEntry* At(std::size_t position) const;
    // Why the user cannot be sent back with the action; empty when it can.
    std::string ChangeProblem(const JqwUserEntry& entry, JqwUserAction action) const;
    // Why the permissions cannot be edited at all; empty when they can.
    std::string PermissionsProblem() const;

    // The names the add dialog refuses.
    std::vector<std::string> TakenNames() const;

    struct ImportReport {
        std::vector<std::string> messages;
        bool reload = false;
    };
    // Adds the file's users whose names are not listed yet (compared exactly), in file order, each through
    // add (the user's compact text; false when the unit refused it), and stops at the first refusal.
    // Entries that do not read whole are skipped and reported.
    ImportReport Import(const std::filesystem::path& path, const std::function<bool(const std::string&)>& add);

    // Writes the list text or the template; the message to show, empty when written.
    std::string Export(const std::filesystem::path& path) const;
    static std::string ExportTemplate(const std::filesystem::path& path, const std::string& password);

    const std::vector<JqwUserEntry>& Users() const { return m_list.users; }
    const std::string& ListText() const { return m_list.listText; }
    const std::vector<std::string>& CameraNames() const { return m_cameraNames; }
    const std::vector<std::string>& AlarmNames() const { return m_alarmNames; }

private:
    JqwUserList m_list;
    std::vector<std::string> m_cameraNames;
    std::vector<std::string> m_alarmNames;
    bool m_namesRead = false;
};

// Letter case ignored for ASCII letters; other bytes compare exactly.
bool JqwNamesEqualIgnoringCase(std::string_view a, std::string_view b);
