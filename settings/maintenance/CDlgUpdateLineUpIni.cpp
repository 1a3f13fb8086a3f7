/*
 * Edits a text through EditableText. The constructor fills the editor from it, and Text() returns
 * the editor's current content through Result, which gives back the original bytes when nothing
 * changed.
 */
#include "settings/maintenance/CDlgUpdateLineUpIni.h"

#include "console/controls/EditorText.h"
#include "ui_CDlgUpdateLineUpIni.h"

CDlgUpdateLineUpIni::CDlgUpdateLineUpIni(std::string text, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgUpdateLineUpIni>())
    , m_text(std::move(text))
{
    m_ui->setupUi(this);
    EditorText::Show(*m_ui->editText, m_text.EditorText());
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgUpdateLineUpIni::~CDlgUpdateLineUpIni() = default;

std::string CDlgUpdateLineUpIni::Text() const
{
    return m_text.Result(EditorText::Read(*m_ui->editText));
}
