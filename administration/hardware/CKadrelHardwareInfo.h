#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CKadrelHardwareInfo;
}
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTreeWidgetItem;

// "Kadrel Hardware Info": the state of the in-vehicle hardware box, with its delayed switch-off times and its
// power-over-Ethernet ports.
class CKadrelHardwareInfo : public QDialog {
    Q_OBJECT
public:
    explicit CKadrelHardwareInfo(const UnitContext& unit, QWidget* parent = nullptr);
    ~CKadrelHardwareInfo() override;

    // Replaces the state by the JSON text; false with the parser's explanation when it is not JSON.
    bool SetStatusJson(const std::string& text, std::string& error);
    // The selected port's index (0 until a port is selected).
    int32_t SelectedPort() const { return m_nSelectedPort; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Display();
    void OnRefresh();
    void OnDelayButton(QPushButton* button, const std::vector<QLineEdit*>& edits, bool ign);
    void OnPortSelected(QTreeWidgetItem* item);
    void OnPower(int value);

    UnitContext m_unit;
    nlohmann::json m_state;
    std::unique_ptr<Ui::CKadrelHardwareInfo> m_ui;
    int32_t m_nSelectedPort = 0;
    bool m_displayed = false;
};
