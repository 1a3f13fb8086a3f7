#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class CDlgDetailSensorSetting;
}

// The register picker of the camera-switching editor: a register of the sensor register table and an
// integer value. OK needs a register: the one chosen, else the one given (a register outside the table).
class CDlgDetailSensorSetting : public QDialog {
    Q_OBJECT
public:
    CDlgDetailSensorSetting(int32_t registerId, int32_t value, QWidget* parent = nullptr);
    ~CDlgDetailSensorSetting() override;

    int32_t RegisterId() const { return m_iRegisterId; }
    int32_t Value() const { return m_iValue; }

    void accept() override;

private:
    std::unique_ptr<Ui::CDlgDetailSensorSetting> m_ui;
    int32_t m_iRegisterId;
    int32_t m_iValue;
};
