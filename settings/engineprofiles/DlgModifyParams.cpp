#include "settings/engineprofiles/DlgModifyParams.h"

#include "ui_DlgModifyParams.h"

#include <QTextDocument>

DlgModifyParams::DlgModifyParams(std::string text, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgModifyParams>())
    , m_form(std::move(text))
{
    m_ui->setupUi(this);
    m_ui->editText->setPlainText(QString::fromStdString(m_form.EditorText()));
    connect(m_ui->buttonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgModifyParams::~DlgModifyParams() = default;

std::string DlgModifyParams::Text() const
{
    // The raw text keeps every character as given (the plain text turns no-break spaces into blanks); its
    // paragraph separators are the line breaks.
    QString text = m_ui->editText->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return m_form.Result(text.toStdString());
}
