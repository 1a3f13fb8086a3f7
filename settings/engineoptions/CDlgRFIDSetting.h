#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "console/ShownText.h"
#include "settings/engineoptions/RFIDSettingForm.h"

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class CDlgRFIDSetting;
}

// Edits the unit's RFID matching: the MQTT broker it reads tags from and how reads are matched with plates.
class CDlgRFIDSetting : public QDialog {
    Q_OBJECT
public:
    explicit CDlgRFIDSetting(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgRFIDSetting() override;

private:
    void ApplyEnabling();
    void OnSet();

    std::unique_ptr<Ui::CDlgRFIDSetting> m_ui;
    UnitContext m_unit;
    RFIDSetting m_record;
    std::array<QLineEdit*, RFIDSettingForm::kFieldCount> m_edits {};
    // The record's texts as the fields show them.
    ShownText m_serverIP;
    ShownText m_topic;
};
