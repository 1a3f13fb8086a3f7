#pragma once

#include "console/session/UnitContext.h"
#include "settings/engineprofiles/EngineProfileForms.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class DlgExportSettings;
}

// Toggles the missing-plate engine switch of the unit's current engine profile, or edits the whole profile
// text, and writes the profile back with "Update".
class DlgExportSettings : public QDialog {
    Q_OBJECT
public:
    // profile: the text of the unit's current engine profile (the dialog works on its own copy).
    DlgExportSettings(const UnitContext& unit, std::string profile, QWidget* parent = nullptr);
    ~DlgExportSettings() override;

    // The working profile text.
    const std::string& ProfileText() const { return m_form.Text(); }

private:
    void OnUpdate();
    void OnModify();

    std::unique_ptr<Ui::DlgExportSettings> m_ui;
    UnitContext m_unit;
    ExportSettingsForm m_form;
};
