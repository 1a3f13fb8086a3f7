/*
 * Builds one camera-controls panel from the shared button table and dispatches each click by the
 * entry's kind: board calls through the command runner, version and rotation handled here, dialogs
 * through the program's openers, and the password prompt for the development buttons. Every close
 * path only emits ControlsClosed, so the window lives until its owner ends it.
 */
#include "settings/camerawindows/DlgCameraControls.h"

#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "console/WindowEnd.h"
#include "console/WireText.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "settings/camerawindows/CameraRotation.h"
#include "ui_DlgCameraControls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <array>

namespace {

constexpr std::size_t kVersionBufferSize = 128;

const MainWindowCommand kResetBoard {
    .kind = CommandKind::Call, .call = &zqvOmbrelixClient_CtrlBrakmor_ResetBoard, .failed = "Cannot send command."
};

const MainWindowCommand kGetLog { .kind = CommandKind::SaveFile,
    .fileCall = &zqvOmbrelixClient_CtrlBrakmor_GetLogFile,
    .succeeded = "Get log file succeeded.",
    .failed = "Get log file failed.",
    .fileName = "logfile.tar",
    .filter = "tar files (*.tar);;All files (*.*)",
    .suffix = ".tar" };

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DlgCameraControls::DlgCameraControls(CameraWindowKind kind, const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgCameraControls>())
    , m_kind(kind)
    , m_unit(unit)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    setWindowTitle(Text(CameraControls::WindowCaption(kind)));
    const DialogOpeners& openers = DialogOpeners::Program();
    for (const CameraControl& control : CameraControls::Table()) {
        QPushButton* button = Button(control);
        // Buttons not meant for this kind are deleted from the form rather than hidden, so no
        // later show() can bring them back.
        if (!CameraControls::InWindow(control, kind)) {
            delete button;
            continue;
        }
        const QString caption = Text(CameraControls::Caption(control, kind));
        button->setText(caption);
        button->setAccessibleName(caption);
        button->setVisible(!control.development);
        // A dialog without an opener cannot run.
        if (control.kind == CameraControlKind::Dialog)
            button->setEnabled(openers.Has(CameraControls::Dialog(control, kind)));
        // The captured reference points into the static button table, so it stays valid for as
        // long as the connection lives.
        connect(button, &QPushButton::clicked, this, [this, &control] { Run(control); });
    }
    m_ui->lineDevelopment->hide();
    // Without a registered password check the unlock button stays disabled, so the development
    // buttons cannot be shown.
    m_ui->buttonDevelopmentMode->setEnabled(openers.HasCheck(CameraControls::DevelopmentCheck(kind)));
}

DlgCameraControls::~DlgCameraControls() = default;

QPushButton* DlgCameraControls::Button(const CameraControl& control) const
{
    return findChild<QPushButton*>(Text(control.button));
}

void DlgCameraControls::Run(const CameraControl& control)
{
    // Run is public, so the kind is checked again here, and without a connection a click does
    // nothing.
    if (!m_unit.Connected() || !CameraControls::InWindow(control, m_kind))
        return;
    const WindowCommand command(*this); // the owner may end the window while a dialog of this command runs
    const MainWindowCommandRunner::Inputs inputs { this, m_unit, {}, g_strAppFolder };
    switch (control.kind) {
    case CameraControlKind::ResetBoard:
        m_commands.Run(kResetBoard, inputs);
        break;
    case CameraControlKind::GetLog:
        m_commands.Run(kGetLog, inputs);
        break;
    case CameraControlKind::Version:
        ShowVersion();
        break;
    case CameraControlKind::Dialog:
        DialogOpeners::Program().Open(CameraControls::Dialog(control, m_kind), this, m_unit);
        break;
    case CameraControlKind::Rotate:
        RotateView();
        break;
    case CameraControlKind::DevelopmentMode:
        UnlockDevelopmentMode();
        break;
    }
    // Brings the panel back to the front once the command, and any dialog or message it opened,
    // has returned.
    activateWindow();
}

void DlgCameraControls::ShowVersion()
{
    std::array<char, kVersionBufferSize> version {};
    UiServices& ui = UiServices::Current();
    if (zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(m_unit.hClient, version.data())) {
        // Forces a terminator into the last of the 128 bytes, whatever the call wrote.
        version.back() = '\0';
        ui.ShowMessage(this, QStringLiteral("Version Camera: ") + WireText::FromWire(version.data(), version.size()));
    } else {
        ui.ShowMessage(this, QStringLiteral("Cannot get camera version."));
    }
}

void DlgCameraControls::RotateView()
{
    UiServices& ui = UiServices::Current();
    // The Q7T check comes first, so such a camera gets its message before any register is read.
    if (CameraRotation::IsQ7TCamera(m_unit.hClient, m_unit.cameraIndex)) {
        ui.ShowMessage(this, QString::fromUtf8(CameraRotation::kQ7TNotSupported));
        return;
    }
    QPushButton* button = m_ui->buttonRotateView;
    // Disabled while both sensors are turned and re-enabled afterwards, on failure as well.
    button->setEnabled(false);
    const std::string failure = CameraRotation::TurnBothSensors(m_unit.hClient);
    if (!failure.empty())
        ui.ShowMessage(this, QString::fromStdString(failure));
    button->setEnabled(true);
}

void DlgCameraControls::UnlockDevelopmentMode()
{
    // A false answer leaves the panel as it was.
    if (!DialogOpeners::Program().Ask(CameraControls::DevelopmentCheck(m_kind), this))
        return;
    for (const CameraControl& control : CameraControls::Table()) {
        if (control.development && CameraControls::InWindow(control, m_kind))
            Button(control)->show();
    }
    m_ui->lineDevelopment->show();
    // Disabled once unlocked, since there is nothing left to show, and it stays disabled until the
    // window is rebuilt.
    m_ui->buttonDevelopmentMode->setEnabled(false);
}

void DlgCameraControls::accept()
{
    emit ControlsClosed();
}

void DlgCameraControls::reject()
{
    emit ControlsClosed();
}

void DlgCameraControls::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; ending it is left to whoever handles
    // ControlsClosed.
    event->ignore();
    emit ControlsClosed();
}

void DlgCameraControls::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are caught here because QDialog would otherwise press the default button.
    // Escape goes on to QDialog, which calls reject and so also emits ControlsClosed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit ControlsClosed();
        return;
    }
    QDialog::keyPressEvent(event);
}
