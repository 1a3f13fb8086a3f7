#pragma once

#include "administration/services/SiteServiceForms.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CHealthMonitorSettingDlg;
}

// "Health Monitor Setting": the unit's periodic health report; reads the record itself when it opens.
class CHealthMonitorSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit CHealthMonitorSettingDlg(const UnitContext& unit, QWidget* parent = nullptr);
    ~CHealthMonitorSettingDlg() override;

private:
    void OnOK();

    const UnitContext m_unit;
    tagHealthMonitorConfig m_record;
    std::unique_ptr<Ui::CHealthMonitorSettingDlg> m_ui;
};
