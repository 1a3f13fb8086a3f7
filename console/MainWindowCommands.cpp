/*
 * Drives the main window's buttons from one static table: each entry names a button by its object
 * name, gives the kind of action and carries its client call, dialog name, confirmation question
 * and result messages. WireMainWindowCommands finds each button, enables it by whether its dialog,
 * window and check are registered in DialogOpeners, and connects its click to the runner. The
 * runner drops commands that need a connection when there is none, dispatches on the kind and
 * reports the outcome through UiServices. It also holds the aiming-tool state, and a file-wide
 * flag records that a development-mode check was answered yes, so later checks are skipped.
 */
#include "console/MainWindowCommands.h"

#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "foundation/Ipv4Text.h"
#include "platform/UiServices.h"

#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <array>
#include <filesystem>
#include <limits>

namespace {

using K = CommandKind;

// Adapts the two-argument engine call to the one-argument bool(void*) shape that Call entries
// store; DisableEngine does the same with 0.
bool EnableEngine(void* handle)
{
    return zqvOmbrelixClient_CtrlSetEnableEngine(handle, 1);
}
bool DisableEngine(void* handle)
{
    return zqvOmbrelixClient_CtrlSetEnableEngine(handle, 0);
}

constexpr std::string_view kTarFilter = "tar files (*.tar);;All files (*.*)";
constexpr std::string_view kXmlFilter = "Xml files (*.xml);;All files (*.*)";

// Builds a plain client-call entry with no question or messages, so its result is never shown.
MainWindowCommand Call(std::string_view button, bool (*call)(void*))
{
    return { .button = button, .kind = K::Call, .call = call };
}
// Dialog entries need a connected unit unless needsHandle is passed as false.
MainWindowCommand Dialog(std::string_view button, std::string_view dialog, bool needsHandle = true)
{
    return { .button = button, .kind = K::Dialog, .dialog = dialog, .needsHandle = needsHandle };
}

// The button field must match a QPushButton's object name in the window; Find returns the first
// entry with that name.
const std::array kCommands {
    Call("buttonEnableEngine", &EnableEngine),
    Call("buttonDisableEngine", &DisableEngine),
    MainWindowCommand { .button = "buttonResetDsp",
        .kind = K::Call,
        .call = &zqvOmbrelixClient_CtrlResetBoard,
        .question = "Are you sure you want to reset?",
        .succeeded = "Send cmd Reset to DSP succeed.",
        .failed = "ERROR: Cannot send cmd to DSP" },
    MainWindowCommand { .button = "buttonAimingTool", .kind = K::AimingTool },
    MainWindowCommand { .button = "buttonGetLog",
        .kind = K::SaveFile,
        .fileCall = &zqvOmbrelixClient_CtrlGetLogFile,
        .succeeded = "Get log file succeeded.",
        .failed = "Get log file failed.",
        .fileName = "logfile.tar",
        .filter = kTarFilter,
        .suffix = ".tar" },
    MainWindowCommand { .button = "buttonGetSettingFile",
        .kind = K::SaveFile,
        .fileCall = &zqvOmbrelixClient_CtrlGetLunvaleSettingFile,
        .succeeded = "Get camera setting file succeeded.",
        .failed = "Get camera setting file failed.",
        .fileName = "LunvaleSettingProfile.xml",
        .filter = kXmlFilter,
        .suffix = ".xml" },
    MainWindowCommand { .button = "buttonSetSettingFile",
        .kind = K::OpenFile,
        .fileCall = &zqvOmbrelixClient_CtrlSetLunvaleSettingFile,
        .succeeded = "Set camera setting file succeeded.",
        .failed = "Set camera setting file failed.",
        .fileName = "LunvaleSettingProfile.xml",
        .filter = kXmlFilter },
    MainWindowCommand { .button = "buttonVarnixXdSettings", .kind = K::VarnixXdPage },
    MainWindowCommand { .button = "buttonWebPage", .kind = K::WebPage, .needsHandle = false },
    Dialog("buttonKovas", "CWebConfigDlg"),
    Dialog("buttonChangeIp", "CIPConfig"),
    MainWindowCommand { .button = "buttonDevelopmentMode",
        .kind = K::Dialog,
        .dialog = "CDlgDevelopmentMode",
        .check = "DevelopmentMode.MainWindow" },
    Dialog("buttonHealthMonitor", "CHealthMonitorSettingDlg"),
    Dialog("buttonChangeSourceType", "CDlgChangeSourceVideo"),
    Dialog("buttonSetProfile", "CChangeProfileDlgCustom"),
    Dialog("buttonSetTimeZone", "CDlgSetTimeZone"),
    Dialog("buttonResizeOverview", "CDlgResizeOverviewImage"),
    Dialog("buttonZoneSettings", "DlgZoneSettings"),
    Dialog("buttonHealthInformation", "CHealthInforDlg"),
    Dialog("buttonHardwareStatus", "CKadrelHardwareInfo"),
    Dialog("buttonCheckRealtimeStatus", "CCameraRealtimeStatus"),
    Dialog("buttonRealtimeLog", "COutputCommandLine.RealtimeLog"),
    Dialog("buttonArp", "COutputCommandLine.ARP"),
    Dialog("buttonJqwCenter", "DlgJqwCenterSetting"),
    Dialog("buttonWifiManagement", "CWifiManagement"),
    Dialog("buttonAutoUpgrade", "DlgAutoUpgradeSettings"),
    Dialog("buttonEmailAlert", "DlgSettingSendEmail"),
    Dialog("buttonFtpUpload", "DlgGenetecUploadSettings"),
    Dialog("buttonGsmControl", "CDlgGSMControl"),
    Dialog("buttonWireguardSetup", "CDlgWireguardSetup"),
    MainWindowCommand { .button = "buttonWrjSettings", .kind = K::Window, .dialog = "DlgVarnixHDCameraControls" },
    MainWindowCommand {
        .button = "buttonQ7tSettings", .kind = K::Window, .dialog = "DlgQ7TCameraControls", .needsHandle = false },
};

// The video source type of a VarnixXD camera.
constexpr int32_t kVarnixXdSource = 9;
// The record's default source type, kept when nothing else is read.
constexpr int32_t kDefaultSourceType = 3;

// Starts false and is only ever set to true, by RunDialog after a check answers yes, and stays
// true for the rest of the program.
bool g_bDevelopmentMode = false;

// Converts with the view's explicit size because a string_view need not end in a null byte.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

namespace MainWindowCommands {

std::span<const MainWindowCommand> Table()
{
    return kCommands;
}

// A linear search of the table; null when no entry has the button name.
const MainWindowCommand* Find(std::string_view button)
{
    for (const MainWindowCommand& command : kCommands) {
        if (command.button == button)
            return &command;
    }
    return nullptr;
}

// Builds the port by appending the one-based camera number to "900": index 0 gives "9001", so
// 9001; index 9 gives "90010", which is five digits but above 65535, so nothing; index 99 gives
// "900100", which is rejected by length before stoul runs.
std::optional<uint16_t> VarnixXdPort(int32_t cameraIndex)
{
    // Rejecting the largest int32 keeps cameraIndex + 1 from overflowing in the next line.
    if (cameraIndex < 0 || cameraIndex >= std::numeric_limits<int32_t>::max())
        return std::nullopt;
    const std::string text = "900" + std::to_string(cameraIndex + 1);
    if (text.size() > 5)
        return std::nullopt;
    const unsigned long port = std::stoul(text);
    if (port > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    return static_cast<uint16_t>(port);
}

} // namespace MainWindowCommands

// A Window entry needs a registered maker, and a Dialog entry needs an opener plus a registered
// check when it names one; every other kind is always available.
bool MainWindowCommandRunner::Available(const MainWindowCommand& command)
{
    const DialogOpeners& openers = DialogOpeners::Program();
    if (command.kind == CommandKind::Window)
        return openers.HasWindow(command.dialog);
    return command.kind != CommandKind::Dialog
        || (openers.Has(command.dialog) && (command.check.empty() || openers.HasCheck(command.check)));
}

bool MainWindowCommandRunner::DevelopmentModeConfirmed()
{
    return g_bDevelopmentMode;
}

QString MainWindowCommandRunner::AimingCaption(bool aiming)
{
    return aiming ? QStringLiteral("Disable Aiming Tool") : QStringLiteral("Enable Aiming Tool");
}

// Commands whose needsHandle is set do nothing while the unit is not connected; only the web-page
// and Q7T-window entries run without one.
void MainWindowCommandRunner::Run(const MainWindowCommand& command, const Inputs& inputs)
{
    if (command.needsHandle && !inputs.unit.Connected())
        return;
    switch (command.kind) {
    case CommandKind::Call:
        RunCall(command, inputs);
        break;
    case CommandKind::SaveFile:
    case CommandKind::OpenFile:
        RunFile(command, inputs);
        break;
    case CommandKind::Dialog:
        RunDialog(command, inputs);
        break;
    case CommandKind::AimingTool:
        // The flag flips before the client call and the call's result is not read, so the flag and
        // the caption built from it follow the clicks.
        m_bAiming = !m_bAiming;
        zqvOmbrelixClient_CtrlEnableAimingToolMode(inputs.unit.hClient, m_bAiming ? 1 : 0);
        break;
    case CommandKind::VarnixXdPage:
        RunVarnixXdPage(inputs);
        break;
    case CommandKind::WebPage:
        RunWebPage(inputs);
        break;
    case CommandKind::Window:
        // An empty openWindow callback turns Window commands into no-ops.
        if (inputs.openWindow)
            inputs.openWindow(command.dialog);
        break;
    }
}

void MainWindowCommandRunner::Report(QWidget* parent, bool ok, const MainWindowCommand& command)
{
    // Entries with no message for the outcome show nothing, as with the engine enable and disable
    // calls.
    const std::string_view text = ok ? command.succeeded : command.failed;
    if (!text.empty())
        UiServices::Current().ShowMessage(parent, Text(text));
}

void MainWindowCommandRunner::RunCall(const MainWindowCommand& command, const Inputs& inputs)
{
    // Only entries with a question ask first; anything but Yes cancels before the client is
    // called.
    if (!command.question.empty()
        && UiServices::Current().AskYesNo(inputs.parent, Text(command.question)) != UiServices::Answer::Yes)
        return;
    Report(inputs.parent, command.call(inputs.unit.hClient), command);
}

void MainWindowCommandRunner::RunFile(const MainWindowCommand& command, const Inputs& inputs)
{
    UiServices& ui = UiServices::Current();
    // The folder and file name are joined with no separator, so the starting path lies inside the
    // folder only when programFolder ends with one.
    const QString start = QString::fromStdString(inputs.programFolder) + Text(command.fileName);
    std::string path;
    if (command.kind == CommandKind::OpenFile) {
        // Sent as chosen.
        path = ui.ChooseOpenFile(inputs.parent, {}, start, Text(command.filter)).toStdString();
        if (path.empty())
            return;
    } else {
        // An empty path means the user cancelled the chooser, and nothing is sent to the unit.
        path = ui.ChooseSaveFile(inputs.parent, {}, start, Text(command.filter), Text(command.suffix)).toStdString();
        if (path.empty())
            return;
    }
    Report(inputs.parent, command.fileCall(inputs.unit.hClient, path.data()), command);
}

void MainWindowCommandRunner::RunDialog(const MainWindowCommand& command, const Inputs& inputs)
{
    const DialogOpeners& openers = DialogOpeners::Program();
    // The check is asked only until it has once been answered yes; after that every entry with a
    // check opens its dialog directly.
    if (!command.check.empty() && !g_bDevelopmentMode) {
        if (!openers.Ask(command.check, inputs.parent))
            return;
        g_bDevelopmentMode = true;
    }
    openers.Open(command.dialog, inputs.parent, inputs.unit);
}

void MainWindowCommandRunner::RunVarnixXdPage(const Inputs& inputs)
{
    UiServices& ui = UiServices::Current();
    // The structure is zeroed and given the default source type before the read, so that value
    // remains if the read does not set it.
    tagVideoSource source {};
    source.iSourceType = kDefaultSourceType;
    if (!zqvOmbrelixClient_CtrlGetVideoSource(inputs.unit.hClient, source, inputs.unit.cameraIndex)) {
        ui.ShowMessage(inputs.parent, QStringLiteral("Can not get Video Source Config !"));
        return;
    }
    // Only an enabled source whose type is the VarnixXD type leads to the page; each other state
    // gets its own message.
    if (source.iEnable != 1) {
        ui.ShowMessage(inputs.parent, QStringLiteral("Please set Video Source Configuration to Enable !"));
        return;
    }
    if (source.iSourceType != kVarnixXdSource) {
        ui.ShowMessage(inputs.parent, QStringLiteral("Please change Source Type to \"VarnixXD camera\" !"));
        return;
    }
    const std::optional<uint16_t> port = MainWindowCommands::VarnixXdPort(inputs.unit.cameraIndex);
    if (!port) {
        // Shows the one-based camera number and the text the port would have been, e.g. index 9
        // gives camera 10 and 90010.
        ui.ShowMessage(inputs.parent,
            QStringLiteral("Camera %1 has no web page port (900%2 is out of range).")
                .arg(inputs.unit.cameraIndex + 1)
                .arg(static_cast<int64_t>(inputs.unit.cameraIndex) + 1));
        return;
    }
    // Points at the unit's own address on the camera's derived port, so each camera index reaches
    // its own page.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QString::fromStdString(inputs.unit.address));
    url.setPort(*port);
    ui.OpenUrl(url);
}

void MainWindowCommandRunner::RunWebPage(const Inputs& inputs)
{
    // The typed text, once trimmed, must parse as an IPv4 address; no port is set, so the browser
    // uses the http default.
    const QString address = inputs.addressText.trimmed();
    if (!ParseIpv4(address.toStdString())) {
        UiServices::Current().ShowMessage(inputs.parent, QStringLiteral("Please Enter IP Address."));
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address);
    UiServices::Current().OpenUrl(url);
}

// Buttons are enabled once here, by what is registered at wiring time, so the openers must be
// registered before this runs.
void WireMainWindowCommands(QWidget* window, MainWindowCommandRunner& runner,
    std::function<MainWindowCommandRunner::Inputs()> inputs, std::function<void(bool)> aimingChanged)
{
    for (const MainWindowCommand& command : MainWindowCommands::Table()) {
        auto* button = window->findChild<QPushButton*>(Text(command.button));
        if (button == nullptr)
            continue;
        button->setEnabled(MainWindowCommandRunner::Available(command));
        // The lambda keeps references to the runner and to the static table entry, so the runner
        // must outlive the buttons.
        QObject::connect(button, &QPushButton::clicked, window, [&runner, &command, inputs, aimingChanged] {
            const bool aiming = runner.Aiming();
            runner.Run(command, inputs());
            // Only a change of the aiming state is reported, so a click dropped for lack of a
            // connection does not update the caption.
            if (runner.Aiming() != aiming && aimingChanged)
                aimingChanged(runner.Aiming());
        });
    }
}
