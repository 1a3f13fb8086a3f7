#pragma once

#include "administration/alertusers/JqwPermissionsForm.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace Ui {
class DlgJqwPermissions;
}

// "Permission": the cameras and alert types a user may receive; sends nothing itself.
class DlgJqwPermissions : public QDialog {
    Q_OBJECT
public:
    DlgJqwPermissions(const JQWUserInfo& user, const std::vector<std::string>& cameraNames,
        const std::vector<std::string>& alarmNames, QWidget* parent = nullptr);
    ~DlgJqwPermissions() override;

    // The user with the chosen permissions; valid once the dialog was accepted.
    const JQWUserInfo& User() const { return m_user; }

private:
    using List = JqwPermissionsForm::List;

    void Fill(QListWidget* widget, List list);
    void ShowChecks(QListWidget* widget, List list);
    void OnItemChanged(QListWidget* widget, List list, QListWidgetItem* item);
    void OnUpdate();

    JqwPermissionsForm m_form;
    JQWUserInfo m_user;
    std::unique_ptr<Ui::DlgJqwPermissions> m_ui;
};
