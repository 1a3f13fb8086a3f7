#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgLightSensorCommand;
}

// A console for text commands to the camera board's light-sensor controller; each answer is a list line.
// Enter sends from the command edit and never closes the dialog.
class CDlgLightSensorCommand : public QDialog {
    Q_OBJECT
public:
    explicit CDlgLightSensorCommand(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgLightSensorCommand() override;

private:
    void OnSend();
    void OnResetConnection();
    void Message(const char* text);

    std::unique_ptr<Ui::CDlgLightSensorCommand> m_ui;
    UnitContext m_unit;
};
