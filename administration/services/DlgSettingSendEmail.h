#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSettingSendEmail;
}

// "Setting Send Email Alerts": the unit's mail server and sender; opens the two alert dialogs on its
// working copy of the record and alone sends the record.
class DlgSettingSendEmail : public QDialog {
    Q_OBJECT
public:
    DlgSettingSendEmail(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent = nullptr);
    ~DlgSettingSendEmail() override;

    const EmailAlertConfig& Record() const { return *m_record; }

private:
    void ApplyEnabling();
    void OnTickClicked();
    void OnHITAlerts();
    void OnAdministrativeAlerts();
    void OnUpdate();

    const UnitContext m_unit;
    std::unique_ptr<EmailAlertConfig> m_record;
    std::unique_ptr<Ui::DlgSettingSendEmail> m_ui;
};
