/*
 * Shows the camera board's user parameter text fetched from the unit and writes the edited text
 * back with Save. The constructor fetches once. m_text holds a value only when the fetch succeeded
 * and the text passed EditableText's check. Without that value the editor stays read-only and Save
 * stays disabled. Each Save sends the editor content through Result, then disables the button
 * until the next edit.
 */
#include "settings/maintenance/CDlgUserParamInitFile.h"

#include "client/include/PelmarondClient64.h"
#include "console/controls/EditorText.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"
#include "settings/maintenance/MaintenanceForms.h"
#include "ui_CDlgUserParamInitFile.h"

#include <limits>

namespace {

// The camera board's number among the unit's boards.
constexpr int kBoard = 0;

} // namespace

CDlgUserParamInitFile::CDlgUserParamInitFile(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgUserParamInitFile>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    m_ui->buttonSave->setEnabled(false);
    // Fetch runs before the textChanged connection, so filling the editor does not enable Save;
    // only a later edit does.
    Fetch();
    connect(m_ui->editText, &QPlainTextEdit::textChanged, this,
        [this] { m_ui->buttonSave->setEnabled(m_text.has_value()); });
    connect(m_ui->buttonSave, &QPushButton::clicked, this, &CDlgUserParamInitFile::OnSave);
}

CDlgUserParamInitFile::~CDlgUserParamInitFile() = default;

void CDlgUserParamInitFile::Fetch()
{
    m_ui->editText->setReadOnly(true);
    if (!m_unit.Connected())
        return;
    LibraryBuffer<char> text;
    text.Count() = 0;
    if (!zqvOmbrelixClient_CtrlBrakmor_GetUserParamsIni(m_unit.hClient, kBoard, text.Out(), text.Count())) {
        UiServices::Current().ShowMessage(this, MaintenanceTexts::kFailToGet);
        return;
    }
    std::string fetched;
    if (text.Get() != nullptr && text.CountValue() > 0)
        fetched.assign(text.Get(), static_cast<std::size_t>(text.CountValue()));
    EditableText editable(std::move(fetched));
    // A fetched text that is not UTF-8 is never shown and m_text stays empty, so the editor stays
    // read-only.
    if (!editable.Editable()) {
        UiServices::Current().ShowMessage(this, MaintenanceTexts::kNotText);
        return;
    }
    EditorText::Show(*m_ui->editText, editable.EditorText());
    m_text = std::move(editable);
    m_ui->editText->setReadOnly(false);
}

void CDlgUserParamInitFile::OnSave()
{
    if (!m_text || !m_unit.Connected())
        return;
    std::string bytes = m_text->Result(EditorText::Read(*m_ui->editText));
    // A text longer than an int can count is not sent and is reported as a write failure.
    const bool written = bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
        && zqvOmbrelixClient_CtrlBrakmor_WriteUserParamsIni(
            m_unit.hClient, kBoard, bytes.data(), static_cast<int>(bytes.size()));
    if (!written)
        UiServices::Current().ShowMessage(this, MaintenanceTexts::kFailToWrite);
    // Save is disabled after every attempt, failed or not; the next edit enables it again.
    m_ui->buttonSave->setEnabled(false);
}
