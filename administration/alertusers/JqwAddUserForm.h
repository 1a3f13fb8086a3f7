#pragma once

#include "administration/alertusers/JQWUserInfo.h"

#include <string>
#include <vector>

// The add/edit user dialog's fields. Adding builds a new user whose name no listed user has; editing
// changes the password and the two flags of a user and keeps everything else.
class JqwAddUserForm {
public:
    // Add mode: empty fields, "Active" on, "Force Receiver Comment" off.
    explicit JqwAddUserForm(std::vector<std::string> takenNames);
    // Edit mode: the user's fields.
    explicit JqwAddUserForm(const JQWUserInfo& user);

    bool Editing() const { return m_editing; }
    const char* Caption() const { return m_editing ? "Edit User" : "Add User"; }
    const char* AcceptCaption() const { return m_editing ? "Update" : "Create"; }

    // The user the fields make; returns the problem text, empty when the fields are valid (the record is
    // then filled).
    std::string Apply(JQWUserInfo& record) const;

    std::string username;
    std::string password;
    std::string confirm;
    bool active = true;
    bool forceReceiverComment = false;

private:
    bool m_editing;
    JQWUserInfo m_user;
    std::vector<std::string> m_takenNames;
};
