#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CWebConfigDlg;
}
class WebConfigForm;

// "KOVAS": the unit's back-office connection and image upload targets. Reads the record when it is made;
// an opener runs it only when that read succeeded.
class CWebConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWebConfigDlg(const UnitContext& unit, QWidget* parent = nullptr);
    ~CWebConfigDlg() override;

    bool Fetched() const { return m_form != nullptr; }

private:
    void ShowFields();
    void ApplyEnabling();
    void Connect();
    bool TakeFieldsOver();
    void OnUploadToKovas();
    void OnTick();
    void OnQvzIndia();
    bool OnApply();
    void OnOK();
    void OnTestConnect();
    void ImportStandaloneFile();
    void OnGetGps();

    const UnitContext m_unit;
    std::unique_ptr<WebConfigForm> m_form;
    std::unique_ptr<Ui::CWebConfigDlg> m_ui;
    bool m_showing = false;
};
