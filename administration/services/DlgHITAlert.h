#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgHITAlert;
}
class HITAlertForm;
class QListWidgetItem;

// "HIT Alerts": the alarm types whose hot-list hits are e-mailed, on a copy of the caller's record that
// the caller takes back when the dialog ends with OK. Reads the unit's alarm types when it opens.
class DlgHITAlert : public QDialog {
    Q_OBJECT
public:
    DlgHITAlert(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent = nullptr);
    ~DlgHITAlert() override;

    const EmailAlertConfig& Record() const;

private:
    void FetchAlarmTypes();
    void ShowRows();
    void OnItemChanged(QListWidgetItem* item);
    void OnSave();

    const UnitContext m_unit;
    std::unique_ptr<HITAlertForm> m_form;
    std::unique_ptr<Ui::DlgHITAlert> m_ui;
};
