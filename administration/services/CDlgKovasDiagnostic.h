#pragma once

#include "administration/services/SiteServiceForms.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgKovasDiagnostic;
}

// "Kovas Diagnostic System": the upload of diagnostic statistics, edited in the opener's record; the
// opener sends it when the dialog ends with OK.
class CDlgKovasDiagnostic : public QDialog {
    Q_OBJECT
public:
    CDlgKovasDiagnostic(const UnitContext& unit, tagKovasDiagnosticSystemConfig& record, QWidget* parent = nullptr);
    ~CDlgKovasDiagnostic() override;

private:
    void Fill();
    void ApplyEnabling();
    void OnOK();
    void OnSetDefault();

    const UnitContext m_unit;
    tagKovasDiagnosticSystemConfig& m_record;
    std::unique_ptr<Ui::CDlgKovasDiagnostic> m_ui;
};
