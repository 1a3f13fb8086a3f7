#pragma once

#include "console/session/UnitContext.h"

#include "client/include/PelmarondClient64.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSystemAlert;
}
struct SystemAlertForm;

// "Administrative Alerts": the alerts about the system and the cameras, on a copy of the caller's record
// that the caller takes back when the dialog ends with OK.
class DlgSystemAlert : public QDialog {
    Q_OBJECT
public:
    DlgSystemAlert(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent = nullptr);
    ~DlgSystemAlert() override;

    const EmailAlertConfig& Record() const;

private:
    void ApplyEnabling();
    void OnTickClicked();
    void OnUpdate();

    const UnitContext m_unit;
    std::unique_ptr<SystemAlertForm> m_form;
    std::unique_ptr<Ui::DlgSystemAlert> m_ui;
};
