/*
 * Declares the automatic-upgrade dialog, which edits the opener's record through a reference and
 * sends it to the unit.
 */
#pragma once

#include "administration/services/SiteServiceForms.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgAutoUpgradeSettings;
}

// "Auto Upgrade Settings": the unit's automatic upgrade, edited in the opener's record.
class DlgAutoUpgradeSettings : public QDialog {
    Q_OBJECT
public:
    DlgAutoUpgradeSettings(const UnitContext& unit, AutoUpgradeConfig& record, QWidget* parent = nullptr);
    ~DlgAutoUpgradeSettings() override;

private:
    void ApplyEnabling();
    void OnTimeEdited();
    void OnUpdate();

    const UnitContext m_unit;
    // A reference, so the opener's record must outlive the dialog and sees every store.
    AutoUpgradeConfig& m_record;
    std::unique_ptr<Ui::DlgAutoUpgradeSettings> m_ui;
};
