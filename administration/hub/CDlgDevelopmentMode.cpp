/*
 * Builds the development-mode hub. A fixed table binds named buttons either to dialogs opened by
 * name or to one client call with success and failure texts, and each is run through one
 * MainWindowCommandRunner with this dialog, the unit and the program folder. Two further buttons
 * fetch, edit and send back the unit's user parameter text, or start the operating-system update
 * and then request a board reset. Both of these return silently when the unit is not connected.
 */
#include "administration/hub/CDlgDevelopmentMode.h"

#include "administration/hub/ui_CDlgDevelopmentMode.h"
#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "console/session/LibraryBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QPushButton>

#include <array>
#include <optional>
#include <string>

namespace {

// Shared failure text for the hotlist reset and for the reset after the OS update.
constexpr const char* kRebootFailed = "ERROR: Cannot send reboot request to DSP";

// A table entry that opens the named dialog when the named button is clicked.
constexpr MainWindowCommand Dialog(std::string_view button, std::string_view dialog)
{
    return { .button = button, .kind = CommandKind::Dialog, .dialog = dialog };
}

// Each button string must name a push button in the form, because the constructor uses what
// findChild returns without checking it.
const std::array kCommands {
    Dialog("buttonPutty", "PuttyLauncher"),
    Dialog("buttonKovasDiagnostic", "CDlgKovasDiagnostic"),
    Dialog("buttonHardReset", "CDspViewDlg"),
    MainWindowCommand { .button = "buttonResetHotlist",
        .kind = CommandKind::Call,
        .call = &zqvOmbrelixClient_CtrlResetHotlist,
        .succeeded = "Requested to reset KOVAS Hot list.",
        .failed = kRebootFailed },
    Dialog("buttonExpertSettings", "DlgExportSettings"),
    Dialog("buttonSerialNumberHwq", "CDlgBarCode"),
    Dialog("buttonRfidSetting", "CDlgRFIDSetting"),
    Dialog("buttonXkfSettings", "DlgXKFSettings"),
    Dialog("buttonPexaEngineSettings", "DlgPexaEngineSettings"),
    Dialog("buttonSpeedCalibration", "CDlgSpeedCalibrate"),
};

} // namespace

CDlgDevelopmentMode::CDlgDevelopmentMode(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgDevelopmentMode>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    for (const MainWindowCommand& command : kCommands) {
        auto* button = findChild<QPushButton*>(
            QString::fromUtf8(command.button.data(), static_cast<qsizetype>(command.button.size())));
        button->setEnabled(MainWindowCommandRunner::Available(command));
        // Capturing command by reference holds because it refers to an element of the static
        // table, which outlives the dialog.
        connect(button, &QPushButton::clicked, this, [this, &command] {
            m_commands.Run(command, { this, m_unit, {}, g_strAppFolder });
        });
    }
    const DialogOpeners& openers = DialogOpeners::Program();
    // These two buttons are enabled only when the program's openers include the parameter editor
    // and the OS-update window.
    m_ui->buttonUpdateParamIni->setEnabled(openers.HasTextEditor(kParamEditor));
    m_ui->buttonUpdateOs->setEnabled(openers.HasResult(kUpdateOsWindow));
    connect(m_ui->buttonUpdateParamIni, &QPushButton::clicked, this, &CDlgDevelopmentMode::OnUpdateParamIni);
    connect(m_ui->buttonUpdateOs, &QPushButton::clicked, this, &CDlgDevelopmentMode::OnUpdateOperatingSystem);
}

CDlgDevelopmentMode::~CDlgDevelopmentMode() = default;

void CDlgDevelopmentMode::OnUpdateParamIni()
{
    if (!m_unit.Connected())
        return;
    LibraryBuffer<char> fetched;
    if (!zqvOmbrelixClient_CtrlGetUserParamsIni(m_unit.hClient, fetched.Out(), fetched.Count()))
        return;
    std::string text;
    // A null pointer or a non-positive count leaves the editor starting with empty text.
    if (fetched.Get() != nullptr && fetched.CountValue() > 0)
        text.assign(fetched.Get(), static_cast<std::size_t>(fetched.CountValue()));
    // Nothing is sent when the editor returns no text.
    std::optional<std::string> edited = DialogOpeners::Program().EditText(kParamEditor, this, text);
    if (!edited)
        return;
    // A failed send is reported: the user must not take the text as saved.
    if (!zqvOmbrelixClient_CtrlSetUserParamsIni(m_unit.hClient, edited->data(), static_cast<int>(edited->size())))
        UiServices::Current().ShowMessage(this, QStringLiteral("Fail to WRITE file."));
}

void CDlgDevelopmentMode::OnUpdateOperatingSystem()
{
    if (!m_unit.Connected())
        return;
    UiServices& ui = UiServices::Current();
    // Cancel is preselected, and only an explicit OK goes on to the update.
    if (ui.Ask(this,
            { .text = QString::fromUtf8(kUpdateOsQuestion),
                .title = QStringLiteral("CAUTION"),
                .buttons = UiServices::Buttons::OkCancel,
                .preselected = UiServices::Answer::Cancel,
                .icon = UiServices::Icon::Warning })
        != UiServices::Answer::Ok)
        return;
    // Only the window's OK (its "Reboot") leads to the reset; any other ending returns without
    // resetting.
    if (!DialogOpeners::Program().OpenForResult(kUpdateOsWindow, this, m_unit))
        return;
    if (!zqvOmbrelixClient_CtrlResetBoard(m_unit.hClient))
        ui.ShowMessage(this, QString::fromUtf8(kRebootFailed));
}
