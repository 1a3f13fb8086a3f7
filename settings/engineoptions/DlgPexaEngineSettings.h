#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "console/ShownText.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgPexaEngineSettings;
}

// Edits the opener's PexaEngineConfig record in place (the second recognition engine and its plate bases) and
// sends it with "Update"; clears either plate base on the unit.
class DlgPexaEngineSettings : public QDialog {
    Q_OBJECT
public:
    DlgPexaEngineSettings(const UnitContext& unit, PexaEngineConfig& record, QWidget* parent = nullptr);
    ~DlgPexaEngineSettings() override;

private:
    void ApplyEnabling();
    void Clear(int baseType);
    void OnUpdate();

    std::unique_ptr<Ui::DlgPexaEngineSettings> m_ui;
    UnitContext m_unit;
    PexaEngineConfig& m_record;
    // The record's texts as the fields show them.
    ShownText m_address;
    ShownText m_state;
};
