#pragma once

#include "administration/alertusers/JqwAddUserForm.h"
#include "administration/alertusers/JqwUserForm.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class DlgJqwUser;
}

// "Users": the alert-service centre's users. Every change goes to the unit at once, after which the list is
// read again from the unit; also imports users from a file, exports the list and writes a template file.
class DlgJqwUser : public QDialog {
    Q_OBJECT
public:
    // The users as the centre settings dialog read them.
    DlgJqwUser(const UnitContext& unit, JqwUserList users, QWidget* parent = nullptr);
    ~DlgJqwUser() override;

private:
    void FillRows();
    // The selected row, or -1.
    int SelectedRow() const;
    // The user the row shows; null when the list holds none for it.
    const JqwUserEntry* EntryOf(int row) const;
    // Selects the row alone and gives the list the focus.
    void Reselect(int row);
    // The selected row's user when it may be sent back with the action; else shows why and returns null.
    std::optional<JQWUserInfo> SelectedUser(JqwUserAction action);
    // Sends the user with the action and reloads; on refusal shows failText and returns false.
    bool Send(JqwUserAction action, const JQWUserInfo& user, const char* failText);
    void Reload();
    void ShowMessages(const std::vector<std::string>& messages);
    // The chosen file with ".json" added where it holds none; nothing when cancelled or not to be replaced.
    std::optional<std::filesystem::path> ChooseExportPath();

    void OnAdd();
    void OnEdit();
    void OnDelete();
    // Runs the add/edit dialog on the form and sends its user on OK; Cancel reselects the row.
    void EditAndSend(JqwUserAction action, JqwAddUserForm form, const char* failure);
    void OnPermissions();
    void OnImport();
    void OnExport();
    void OnExportTemplate();

    const UnitContext m_unit;
    JqwUserForm m_form;
    std::unique_ptr<Ui::DlgJqwUser> m_ui;
};
