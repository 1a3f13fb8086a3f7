#pragma once

#include "administration/services/SiteServiceForms.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgGenetecUploadSettings;
}

// "FTP Upload": the upload of plate reads to an FTP server, on a copy of the fetched record.
class DlgGenetecUploadSettings : public QDialog {
    Q_OBJECT
public:
    DlgGenetecUploadSettings(const UnitContext& unit, const GenetecUploadConfig& record, QWidget* parent = nullptr);
    ~DlgGenetecUploadSettings() override;

private:
    void ApplyEnabling();
    void OnUpdate();

    const UnitContext m_unit;
    GenetecUploadConfig m_record;
    std::unique_ptr<Ui::DlgGenetecUploadSettings> m_ui;
};
