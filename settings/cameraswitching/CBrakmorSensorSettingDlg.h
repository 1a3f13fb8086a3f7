#pragma once

#include "console/session/UnitContext.h"
#include "settings/cameraswitching/SensorRegisterTable.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class CItemDataCombo;
class QLineEdit;

namespace Ui {
class CBrakmorSensorSettingDlg;
}

// Reads and writes single sensor registers of the IR and the Color sensor, saves and restores their
// profiles, and exports or imports all registers of a sensor as a register file.
class CBrakmorSensorSettingDlg : public QDialog {
    Q_OBJECT
public:
    CBrakmorSensorSettingDlg(const UnitContext& unit, QWidget* parent = nullptr);
    ~CBrakmorSensorSettingDlg() override;

    const SensorRegisterTable& Table() const { return *m_table; }

private:
    struct Group {
        int32_t sensor;
        CItemDataCombo* combo;
        QLineEdit* value;
    };

    void OnRegisterChosen(const Group& group);
    void OnRead(const Group& group);
    void OnWrite(const Group& group);
    void OnSave(const Group& group, int32_t profile);
    void OnRestore(const Group& group, int32_t profile);
    void OnExport(const Group& group);
    void OnImport(const Group& group);
    // The chosen register's id; 0 (with a message) when none is chosen.
    int32_t ChosenRegister(const Group& group);
    void Message(const QString& text);

    std::unique_ptr<Ui::CBrakmorSensorSettingDlg> m_ui;
    UnitContext m_unit;
    const SensorRegisterTable* m_table = &SensorRegisterTable::Standard();
};
