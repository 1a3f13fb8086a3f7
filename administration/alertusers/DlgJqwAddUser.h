#pragma once

#include "administration/alertusers/JqwAddUserForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgJqwAddUser;
}

// "Add User" / "Edit User": a new user, or the password and flags of one; sends nothing itself.
class DlgJqwAddUser : public QDialog {
    Q_OBJECT
public:
    explicit DlgJqwAddUser(JqwAddUserForm form, QWidget* parent = nullptr);
    ~DlgJqwAddUser() override;

    // The user the fields made; valid once the dialog was accepted.
    const JQWUserInfo& Record() const { return m_record; }

private:
    void OnAccept();

    JqwAddUserForm m_form;
    JQWUserInfo m_record;
    std::unique_ptr<Ui::DlgJqwAddUser> m_ui;
};
