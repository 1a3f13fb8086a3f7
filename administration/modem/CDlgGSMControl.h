#pragma once

#include "administration/modem/GsmModem.h"
#include "administration/shell/ShellExchange.h"
#include "administration/shell/ShellWindowRunner.h"
#include "administration/shell/Utf8ChunkDecoder.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgGSMControl;
}

// "GSM Modem Control": the unit's modem and its mobile connection "LTE_Connection", created with the
// default APN when missing; changes the APN. The lines run one after the other on the dialog's runner, the
// controls disabled meanwhile; what the state lines print goes to the log as it arrives.
class CDlgGSMControl : public QDialog {
    Q_OBJECT
public:
    CDlgGSMControl(
        const UnitContext& unit, const GsmSettings& gsm, const ShellSettings& shell, QWidget* parent = nullptr);
    ~CDlgGSMControl() override;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Q_INVOKABLE void OnShellOutput();
    Q_INVOKABLE void OnShellFinished();
    Q_INVOKABLE void OnShellError(const QString& text);

    void Run(const GsmModemSteps::Line& line);
    void SetBusy(bool busy);
    void OnChange();
    void OnRefresh();

    UnitContext m_unit;
    GsmModemSteps m_steps;
    GsmModemSteps::Line m_line;
    std::string m_output;
    Utf8ChunkDecoder m_decoder;
    bool m_started = false;
    std::unique_ptr<Ui::CDlgGSMControl> m_ui;
    ShellWindowRunner m_runner;
};
