#pragma once

#include "settings/maintenance/MaintenanceForms.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgColorLensShading;
}

// Chooses and checks a colour lens-shading file; "Upload" closes with OK and the opener sends Bytes().
class CDlgColorLensShading : public QDialog {
    Q_OBJECT
public:
    explicit CDlgColorLensShading(QWidget* parent = nullptr);
    ~CDlgColorLensShading() override;

    // The accepted file's path and the bytes that were checked.
    const std::string& Path() const { return m_form.Path(); }
    const std::string& Bytes() const { return m_form.Bytes(); }

private:
    void OnChoose();
    void ShowForm();

    std::unique_ptr<Ui::CDlgColorLensShading> m_ui;
    ColorLensShadingForm m_form;
};
