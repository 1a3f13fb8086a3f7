#pragma once

#include "administration/alertusers/JqwCenterForm.h"
#include "administration/alertusers/JqwUserFiles.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class DlgJqwCenterSetting;
}

// "Jqw Center Setting": the unit's alert-service centre switch and listening port; "User" reads the
// centre's users and hands them to the users window.
class DlgJqwCenterSetting : public QDialog {
    Q_OBJECT
public:
    using UsersOpener = std::function<void(QWidget* parent, const UnitContext& unit, const JqwUserList& users)>;

    // Without a users opener the "User" button stays disabled.
    DlgJqwCenterSetting(
        const UnitContext& unit, const JQWCenterConfig& record, UsersOpener openUsers = {}, QWidget* parent = nullptr);
    ~DlgJqwCenterSetting() override;

    const JQWCenterConfig& Record() const { return m_record; }

private:
    void ApplyEnabling();
    void OnOK();
    void OnUser();

    const UnitContext m_unit;
    JQWCenterConfig m_record;
    UsersOpener m_openUsers;
    std::unique_ptr<Ui::DlgJqwCenterSetting> m_ui;
};
