#pragma once

#include "settings/engineprofiles/EngineProfileForms.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class DlgModifyParams;
}

// A plain editor of a whole profile text; "Save" closes with OK.
class DlgModifyParams : public QDialog {
    Q_OBJECT
public:
    explicit DlgModifyParams(std::string text, QWidget* parent = nullptr);
    ~DlgModifyParams() override;

    // False when the text is not UTF-8 text; the dialog is then not to be shown.
    bool Editable() const { return m_form.Editable(); }
    // The edited text; the given bytes when nothing was changed.
    std::string Text() const;

private:
    std::unique_ptr<Ui::DlgModifyParams> m_ui;
    ModifyParamsForm m_form;
};
