/*
 * Sends one typed command at a time to the unit's light-sensor controller through the client
 * library and appends a line built from the command and its answer to a list. Each command is
 * turned into wire text and checked by LightSensorCommandForm before it is sent. The answer is
 * read from a fixed 256-byte buffer. Reset asks the library to refresh the controller connection,
 * and Clear empties the list.
 */
#include "settings/maintenance/CDlgLightSensorCommand.h"

#include "client/include/PelmarondClient64.h"
#include "console/WireText.h"
#include "platform/UiServices.h"
#include "settings/maintenance/MaintenanceForms.h"
#include "ui_CDlgLightSensorCommand.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kResponseSize = 256;

} // namespace

CDlgLightSensorCommand::CDlgLightSensorCommand(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgLightSensorCommand>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonSend, &QPushButton::clicked, this, &CDlgLightSensorCommand::OnSend);
    connect(m_ui->editCommand, &QLineEdit::returnPressed, this, &CDlgLightSensorCommand::OnSend);
    connect(m_ui->buttonResetConnection, &QPushButton::clicked, this, &CDlgLightSensorCommand::OnResetConnection);
    connect(m_ui->buttonClear, &QPushButton::clicked, m_ui->listResponse, &QListWidget::clear);
}

CDlgLightSensorCommand::~CDlgLightSensorCommand() = default;

void CDlgLightSensorCommand::OnSend()
{
    std::string command = WireText::ToWire(m_ui->editCommand->text());
    // An empty command or a lost connection only puts the cursor back in the edit, with no
    // message.
    if (command.empty() || !m_unit.Connected()) {
        m_ui->editCommand->setFocus();
        return;
    }
    if (const std::string problem = LightSensorCommandForm::Check(command); !problem.empty()) {
        Message(problem.c_str());
        return;
    }
    // Zero-filled, so a short answer ends at the first unwritten byte; strnlen caps an answer that
    // fills all 256 bytes.
    std::array<char, kResponseSize> response {};
    if (!zqvOmbrelixClient_CtrlBrakmor_QueryM0(m_unit.hClient, command.data(), response.data())) {
        Message(MaintenanceTexts::kCannotSendCommand);
        return;
    }
    const std::string line = LightSensorCommandForm::ResponseLine(
        command, std::string_view(response.data(), strnlen(response.data(), response.size())));
    // The list widens its horizontal scroll range to its widest line by itself.
    m_ui->listResponse->addItem(WireText::FromWire(line));
    m_ui->listResponse->setCurrentRow(m_ui->listResponse->count() - 1);
    // The edit is cleared only after a sent command; after a failed check or send, the command
    // stays so it can be corrected.
    m_ui->editCommand->clear();
    m_ui->editCommand->setFocus();
}

void CDlgLightSensorCommand::OnResetConnection()
{
    // Without a connection the reset is skipped silently.
    if (m_unit.Connected() && !zqvOmbrelixClient_CtrlBrakmor_RefreshM0Connect(m_unit.hClient))
        Message(MaintenanceTexts::kCannotResetConnection);
}

void CDlgLightSensorCommand::Message(const char* text)
{
    UiServices::Current().ShowMessage(this, QString::fromUtf8(text));
}
