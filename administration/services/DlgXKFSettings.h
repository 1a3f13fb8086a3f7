#pragma once

#include "administration/services/SiteServiceForms.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgXKFSettings;
}

// "XKF Settings": the reporting of detections to an integration service, edited in the opener's record.
class DlgXKFSettings : public QDialog {
    Q_OBJECT
public:
    DlgXKFSettings(const UnitContext& unit, XKFConfig& record, QWidget* parent = nullptr);
    ~DlgXKFSettings() override;

private:
    void ApplyEnabling();
    void OnTimeEdited();
    void OnUpdate();

    const UnitContext m_unit;
    XKFConfig& m_record;
    std::unique_ptr<Ui::DlgXKFSettings> m_ui;
};
