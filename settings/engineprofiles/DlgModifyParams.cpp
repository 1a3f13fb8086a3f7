/*
 * Edits a whole profile text: the constructor shows the form's editor text, and Text() passes the
 * editor's current content to the form, which returns the original bytes when nothing changed;
 * callers check Editable() before exec().
 */
#include "settings/engineprofiles/DlgModifyParams.h"

#include "console/controls/EditorText.h"
#include "ui_DlgModifyParams.h"

DlgModifyParams::DlgModifyParams(std::string text, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgModifyParams>())
    , m_form(std::move(text))
{
    m_ui->setupUi(this);
    EditorText::Show(*m_ui->editText, m_form.EditorText());
    connect(m_ui->buttonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgModifyParams::~DlgModifyParams() = default;

std::string DlgModifyParams::Text() const
{
    return m_form.Result(EditorText::Read(*m_ui->editText));
}
