/*
 * Validates the add/edit fields in a fixed order, returning the first problem found. It then fills
 * a user record, either a fresh one with ID -1 or a copy of the edited user.
 */
#include "administration/alertusers/JqwAddUserForm.h"

#include "administration/alertusers/JqwUserForm.h"

#include <algorithm>

JqwAddUserForm::JqwAddUserForm(std::vector<std::string> takenNames)
    : m_editing(false)
    , m_takenNames(std::move(takenNames))
{
}

JqwAddUserForm::JqwAddUserForm(const JQWUserInfo& user)
    : username(user.m_strUsername)
    , password(user.m_strPassword)
    , confirm(user.m_strPassword)
    , active(user.m_iIsActive == 1)
    , forceReceiverComment(user.m_iIsForceReceiverComment == 1)
    , m_editing(true)
    , m_user(user)
{
}

std::string JqwAddUserForm::Apply(JQWUserInfo& record) const
{
    if (username.empty())
        return "Username is empty.";
    // Names compare without regard to case, so "Bob" is refused when "bob" is listed. Edit mode
    // has no taken names, so its name is never refused.
    if (std::any_of(m_takenNames.begin(), m_takenNames.end(),
            [this](const std::string& name) { return JqwNamesEqualIgnoringCase(name, username); }))
        return "Username is exist.";
    if (password.empty())
        return "PassWord is empty.";
    if (password != confirm)
        return "Confirm Password do not match.";
    if (m_editing) {
        record = m_user;
    } else {
        record.Reset();
        record.m_iUserID = -1;
    }
    // When editing, the stored name wins over the field.
    record.m_strUsername = m_editing ? m_user.m_strUsername : username;
    record.m_strPassword = password;
    record.m_iIsActive = active ? 1 : 0;
    record.m_iIsForceReceiverComment = forceReceiverComment ? 1 : 0;
    return {};
}
