/*
 * Runs the main window. It reads the unit address and camera count from Config.ini, creates the
 * data folders and wires up the record list and commands. It stays disabled behind the busy
 * indicator until the start-up timer has loaded the stored records. Connect posts the open
 * sequence to m_runner's session thread along with an AnswerGate shared by both sides; the outcome
 * returns queued to OnConnectFinished, which starts the plate and live workers and lends the live
 * video. Status is polled through the same runner, one read at a time. Every teardown goes in one
 * order: the loan, then the workers, the controls windows and the session handle.
 */
#include "console/CVarnixHalvoranDlg_Custom.h"

#include "console/CAboutDlg_Custom.h"
#include "console/CCaptureVideoDlg.h"
#include "console/ConsoleValues.h"
#include "console/controls/CDlgFullStreamVideo.h"
#include "console/controls/LiveVideoHandOver.h"
#include "console/DialogOpeners.h"
#include "console/ProgramIcon.h"
#include "console/RecordFiles.h"
#include "console/RecordListController.h"
#include "console/session/SessionTexts.h"
#include "console/WindowEnd.h"
#include "console/WireText.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_CVarnixHalvoranDlg_Custom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace {

// These are the extra pixels added beyond a caption's text width; for example, a 60 px caption
// gives an 80 px minimum button width.
constexpr int kCaptionMargin = 20;

constexpr const char* kConfigFile = "Config.ini";
constexpr int32_t kAddressBufferSize = 256;

void MakeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error); // a folder that cannot be made is no error here
}

} // namespace

CVarnixHalvoranDlg_Custom::CVarnixHalvoranDlg_Custom(QWidget* parent, Settings settings)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CVarnixHalvoranDlg_Custom>())
    , m_settings(settings)
    , m_pLiveLender(new LiveVideoLender(this))
    , m_dlgProgress(this)
    , m_runner(g_strAppFolder)
{
    // The body grid's proportions are 3:3:2 for the columns and 3:2 for the rows, so 800 px of
    // width splits into about 300, 300 and 200.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    m_ui->layoutBody->setColumnStretch(0, 3);
    m_ui->layoutBody->setColumnStretch(1, 3);
    m_ui->layoutBody->setColumnStretch(2, 2);
    m_ui->layoutBody->setRowStretch(0, 3);
    m_ui->layoutBody->setRowStretch(1, 2);

    const std::filesystem::path config = ConfigPath();
    ClearReadOnlyAttribute(config);
    m_ui->editAddress->setText(
        QString::fromStdString(GetPrivateProfileString("IP", "IP", "", kAddressBufferSize, config)));
    // A missing key gives kDefaultCameraCount, and the value is then held to 1..kMaxCameraCount,
    // so a count of 0 or below still lists one camera.
    const int32_t cameraCount
        = std::clamp(GetPrivateProfileInt("IP", "NumCameraSupport", kDefaultCameraCount, config), 1, kMaxCameraCount);

    // Paths are joined by plain concatenation, so g_strAppFolder has to end with a folder
    // separator.
    g_strRecordFolder = g_strAppFolder + "FaceImage";
    g_strDetectionFolder = g_strAppFolder + "Detection";
    for (const char* folder : { "FaceImage", "Output", "AutoCapture", "CaptureVideo", "Detection" })
        MakeFolder(g_strAppFolder + folder);
    m_strCaptureFolder = QString::fromStdString(g_strAppFolder + "CaptureVideo");
    // "Capture Video" of the per-camera windows records this window's live video.
    DialogOpeners::Program().Register(
        "CCaptureVideoDlg", [window = QPointer<CVarnixHalvoranDlg_Custom>(this)](QWidget* owner, const UnitContext&) {
            // The QPointer makes the opener do nothing once this window is gone. Otherwise it
            // passes the unit and live worker current at the time of the call, and RunCaptureVideo
            // writes the chosen folder back into m_strCaptureFolder.
            if (window)
                RunCaptureVideo(owner, window, window->m_unit, window->m_pLiveWorker.get(), window->m_strCaptureFolder);
        });

    QFont plateFont(QStringLiteral("Arial"));
    plateFont.setPixelSize(20);
    plateFont.setBold(true);
    m_ui->labelPlateText->setFont(plateFont);
    m_ui->labelOverlay->SetFont(QStringLiteral("Arial"));
    m_ui->labelOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (CBmpStatic* view : { m_ui->viewInfrared, m_ui->viewColour, m_ui->viewOverview, m_ui->viewPlate })
        view->SetPlaceholder(&ViewPlaceholder);
    m_ui->viewInfrared->SetScaledDecoding(true);
    m_ui->viewColour->SetScaledDecoding(true);
    // The still views get no ruler and are drawn as still pictures, whereas the two live views
    // decode their frames scaled.
    for (CBmpStatic* view : { m_ui->viewOverview, m_ui->viewPlate }) {
        view->SetRuler(0);
        view->SetDrawMode(CBmpStatic::kDrawStill);
    }

    m_records = std::make_unique<RecordListController>(RecordListWidgets { this, m_ui->recordList, m_ui->labelPlateText,
        m_ui->labelCharHeight, m_ui->labelOverviewResolution, m_ui->viewOverview, m_ui->viewPlate, m_ui->labelOverlay,
        m_ui->checkShowLastRecord, m_ui->buttonClearImage, m_ui->buttonClearStatistic, m_ui->buttonExport });

    // The inputs lambda is called for each command, so each command sees the address text and
    // m_unit of that moment. The second lambda shows the aiming state in the button caption and in
    // the infrared view's draw mode.
    WireMainWindowCommands(
        this, m_commands,
        [this] {
            return MainWindowCommandRunner::Inputs { this, m_unit, m_ui->editAddress->text(), g_strAppFolder,
                [this](std::string_view window) { OpenControlsWindow(window); } };
        },
        [this](bool aiming) {
            m_ui->buttonAimingTool->setText(MainWindowCommandRunner::AimingCaption(aiming));
            m_ui->viewInfrared->SetDrawMode(aiming ? CBmpStatic::kDrawAiming : CBmpStatic::kDrawLive);
        });

    // Captions keep a margin inside their buttons whatever the font.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + kCaptionMargin);

    setWindowTitle(QStringLiteral("Ombrelix Control - %1").arg(QLatin1String(kVersionText)));
    // The global is set directly and the checkbox is connected afterwards, so setChecked here
    // triggers nothing; from then on the checkbox drives the global.
    g_bShowLastRecord = 1;
    m_ui->checkShowLastRecord->setChecked(true);
    connect(m_ui->checkShowLastRecord, &QCheckBox::toggled, this,
        [](bool checked) { g_bShowLastRecord = checked ? 1 : 0; });

    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
    // Because the shortcut is application-wide it also fires from the other windows, but
    // LaunchPutty runs only while this window is enabled, not while it sits behind the busy
    // indicator.
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isEnabled())
            LaunchPutty();
    });

    for (int32_t camera = 1; camera <= cameraCount; ++camera)
        m_ui->comboCamera->AddItem(QStringLiteral("Camera %1").arg(camera), camera - 1);
    m_ui->comboCamera->setCurrentIndex(0);

    connect(m_ui->buttonConnect, &QPushButton::clicked, this, &CVarnixHalvoranDlg_Custom::OnBnClickedConnect);
    connect(m_ui->buttonAbout, &QToolButton::clicked, this, &CVarnixHalvoranDlg_Custom::ShowAbout);
    connect(&m_dlgProgress, &CDlgProgressBar::Cancelled, this, &CVarnixHalvoranDlg_Custom::AbandonConnect);
    m_runner.Start();
    m_timerStatus.setTimerType(Qt::PreciseTimer);
    connect(&m_timerStatus, &QTimer::timeout, this, &CVarnixHalvoranDlg_Custom::OnStatusTimer);
    m_timerStartup.setSingleShot(true);
    connect(&m_timerStartup, &QTimer::timeout, this, &CVarnixHalvoranDlg_Custom::OnStartupTimer);
    UpdateConnectState();

    // The window takes no input until the start-up timer has run.
    m_dlgProgress.Show(this);
    m_dlgProgress.SetPos(0);
    // Hiding the indicator leaves the window disabled, as Show left it. Since Show recorded the
    // window as enabled, OnStartupTimer's Close enables it again.
    m_dlgProgress.hide();
    m_timerStartup.start(m_settings.startupDelay);

    // The filter is installed on the whole application so that double-clicks and right-button
    // releases on any child of this window reach eventFilter.
    qApp->installEventFilter(this);
}

CVarnixHalvoranDlg_Custom::~CVarnixHalvoranDlg_Custom()
{
    // The filter is removed first so that no event reaches this window while it is being taken
    // apart; the rest is the same teardown as OnClose.
    qApp->removeEventFilter(this);
    CloseControlsWindows();
    AbandonConnect();
    if (m_bConnected != 0)
        Disconnect();
}

std::filesystem::path CVarnixHalvoranDlg_Custom::ConfigPath() const
{
    return std::filesystem::path(g_strAppFolder) / kConfigFile;
}

void CVarnixHalvoranDlg_Custom::OnBnClickedConnect()
{
    // The one button has three roles: it abandons a pending Connect, or else connects or
    // disconnects depending on m_bConnected.
    if (m_pConnecting)
        AbandonConnect();
    else if (m_bConnected == 0)
        Connect();
    else
        Disconnect();
}

void CVarnixHalvoranDlg_Custom::AbandonConnect()
{
    if (!m_pConnecting)
        return;
    // Its worker ends the sequence after the call it is in and then lets go of the handle.
    m_pConnecting->Cancel();
    // Dropping the pointer makes any later AskKick or OnConnectFinished for this attempt find it
    // stale.
    m_pConnecting.reset();
    m_dlgProgress.Close();
    UpdateConnectState();
}

void CVarnixHalvoranDlg_Custom::Connect()
{
    const QString address = m_ui->editAddress->text();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Please Enter IP Address."));
        return;
    }
    // The session's old handle goes with this Connect.
    if (m_unit.hClient != nullptr)
        CloseControlsWindows();
    const int32_t camera = m_ui->comboCamera->GetSelectedData();
    g_iCameraIndex = camera;
    const bool disableVideo = m_ui->checkDisableVideo->isChecked();

    // The gate is shared with the worker lambda below, which checks it for cancellation and waits
    // on it for the kick answer.
    auto attempt = std::make_shared<AnswerGate>();
    m_pConnecting = attempt;
    m_dlgProgress.Show(this, true);
    UpdateConnectState();
    m_runner.Post([this, attempt, ip = WireText::ToWire(address), camera, disableVideo](UnitSession& session) {
        // This runs on the session thread. It queues the question to the UI thread and blocks in
        // Wait until AskKick answers the gate.
        const auto askKick = [this, &attempt](const std::string& question) {
            QMetaObject::invokeMethod(
                this, [this, attempt, text = QString::fromStdString(question)] { AskKick(attempt, text); },
                Qt::QueuedConnection);
            return attempt->Wait();
        };
        ConnectOutcome outcome;
        outcome.result = session.Open(ip, camera, askKick);
        // Cancellation is checked after each step that talks to the unit, so an abandoned attempt
        // starts no streams and reads no identity.
        if (outcome.result == UnitSession::OpenResult::Ready && !attempt->IsCancelled()) {
            session.StartStreams(disableVideo);
            if (!attempt->IsCancelled())
                outcome.identity = session.ReadIdentity();
        }
        // An attempt cancelled before this point closes its session here and reports nothing to
        // the window.
        if (attempt->IsCancelled()) {
            session.Close();
            return;
        }
        // The context is sent whatever the result, so even a failed open hands back the address
        // and any handle.
        outcome.unit = session.Context();
        QMetaObject::invokeMethod(
            this, [this, attempt, outcome] { OnConnectFinished(attempt, outcome); }, Qt::QueuedConnection);
    });
}

void CVarnixHalvoranDlg_Custom::AskKick(const std::shared_ptr<AnswerGate>& attempt, const QString& question)
{
    if (attempt != m_pConnecting || attempt->IsCancelled())
        return;
    // The window is disabled behind the busy indicator, so the question belongs to the indicator.
    attempt->Answer(UiServices::Current().AskYesNo(&m_dlgProgress, question) == UiServices::Answer::Yes);
}

void CVarnixHalvoranDlg_Custom::OnConnectFinished(
    const std::shared_ptr<AnswerGate>& attempt, const ConnectOutcome& outcome)
{
    if (attempt != m_pConnecting) {
        // Abandoned after its last check: its handle goes now.
        CloseSession(outcome.unit.hClient);
        return;
    }
    m_pConnecting.reset();
    m_dlgProgress.Close();
    m_unit = outcome.unit; // kept also when the Connect stopped, until the next Connect
    const QString address = QString::fromStdString(outcome.unit.address);
    // Ready starts the workers and the status timer. StatusUnreadable shows the unknown status
    // line and then the same connection-failed message as Unreachable. NoClient and SessionKept
    // show nothing.
    switch (outcome.result) {
    case UnitSession::OpenResult::Ready:
        StartWorkers();
        m_bConnected = 1;
        m_ui->labelAppName->setText(WireText::FromWire(outcome.identity));
        m_timerStatus.start(m_settings.statusPeriod);
        break;
    case UnitSession::OpenResult::StatusUnreadable:
        m_ui->labelStatus->setText(QString::fromStdString(SessionTexts::StatusLine(std::nullopt)));
        [[fallthrough]];
    case UnitSession::OpenResult::Unreachable:
        ShowMessage(QString::fromStdString(SessionTexts::ConnectFailed(outcome.unit.address)));
        break;
    case UnitSession::OpenResult::NoClient:
    case UnitSession::OpenResult::SessionKept:
        break;
    }
    UpdateConnectState();
}

void CVarnixHalvoranDlg_Custom::CloseSession(void* handle)
{
    if (handle == nullptr)
        return;
    // The session is closed only if it still holds this handle, so a session opened since then is
    // left alone.
    m_runner.Post([handle](UnitSession& session) {
        if (session.Handle() == handle)
            session.Close();
    });
}

void CVarnixHalvoranDlg_Custom::StartWorkers()
{
    // Both workers get the same client handle, the one from the session Connect opened.
    void* handle = m_unit.hClient;
    m_pPlateWorker = std::make_unique<ZqvThreadVarnixRecvPlate>(m_settings.plate);
    m_pPlateWorker->SetClientHandle(handle);
    m_pPlateWorker->SetViews(m_ui->viewOverview, m_ui->viewPlate);
    m_records->AttachWorker(m_pPlateWorker.get());
    connect(m_pPlateWorker.get(), &ZqvThreadVarnixRecvPlate::PlateNumberText, m_ui->labelPlateText, &QLabel::setText);
    connect(m_pPlateWorker.get(), &ZqvThreadVarnixRecvPlate::CharHeightText, m_ui->labelCharHeight, &QLabel::setText);
    connect(
        m_pPlateWorker.get(), &ZqvThreadVarnixRecvPlate::TrackingText, m_ui->labelResolutionColour, &QLabel::setText);
    connect(m_pPlateWorker.get(), &ZqvThreadVarnixRecvPlate::PlateText, m_ui->labelOverlay, &CTransStatic::SetText);
    m_pPlateWorker->Start();

    m_pLiveWorker = std::make_unique<ZqvThreadVarnixRecvLiveVideo>(m_settings.live);
    m_pLiveWorker->SetClientHandle(handle);
    m_pLiveWorker->SetStreamTarget(0, m_ui->viewInfrared);
    m_pLiveWorker->SetStreamTarget(1, m_ui->viewColour);
    connect(m_pLiveWorker.get(), &ZqvThreadVarnixRecvLiveVideo::FrameArrived, this,
        &CVarnixHalvoranDlg_Custom::OnFrameArrived);
    connect(&m_pLiveWorker->ViewWorker(0), &ZqvThreadViewVideoFrame::ResolutionText, m_ui->labelResolutionInfrared,
        &QLabel::setText);
    connect(&m_pLiveWorker->ViewWorker(1), &ZqvThreadViewVideoFrame::ResolutionText, m_ui->labelResolutionColour,
        &QLabel::setText);
    m_pLiveWorker->Start();
    m_pLiveLender->Lend(m_pLiveWorker.get(), m_ui->viewInfrared, m_ui->viewColour);
}

void CVarnixHalvoranDlg_Custom::Disconnect()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pLiveLender->Withdraw(); // a window showing the live video closes before the worker and the handle go
    if (m_pPlateWorker)
        m_pPlateWorker->Stop(1000);
    m_pPlateWorker.reset();
    if (m_pLiveWorker)
        m_pLiveWorker->Stop(1000);
    m_pLiveWorker.reset();

    // The controls windows were opened with this handle in their copy of m_unit, so they close
    // before the handle is released.
    CloseControlsWindows();
    // std::exchange clears m_unit.hClient at once, while the close itself runs later on the
    // session thread.
    CloseSession(std::exchange(m_unit.hClient, nullptr));
    m_bConnected = 0;

    m_ui->viewInfrared->ClearFrame();
    m_ui->viewColour->ClearFrame();
    m_timerStatus.stop();
    QApplication::restoreOverrideCursor();
    UpdateConnectState();
}

void CVarnixHalvoranDlg_Custom::UpdateConnectState()
{
    const bool connected = m_bConnected != 0;
    m_ui->buttonConnect->setText(connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    m_ui->editAddress->setEnabled(!connected);
    m_ui->checkDisableVideo->setEnabled(!connected);
    m_ui->comboCamera->setEnabled(!connected);
}

void CVarnixHalvoranDlg_Custom::OnStatusTimer()
{
    void* handle = m_unit.hClient;
    // Only one status read is ever in flight, because m_bPollPending stays set until OnStatusRead
    // runs.
    if (handle == nullptr || m_bConnected == 0 || m_bPollPending)
        return;
    m_bPollPending = true;
    m_runner.Post([this, handle](UnitSession& session) {
        // If the session has been replaced since the poll was posted, the read is skipped and
        // reported as failed.
        const std::optional<tagVarnixSDStatus> status
            = session.Handle() == handle ? session.ReadStatus() : std::nullopt;
        QMetaObject::invokeMethod(
            this, [this, status] { OnStatusRead(status); }, Qt::QueuedConnection);
    });
}

void CVarnixHalvoranDlg_Custom::OnStatusRead(const std::optional<tagVarnixSDStatus>& status)
{
    // The flag is cleared even when disconnected, so polls on the next connection are not blocked.
    m_bPollPending = false;
    if (m_bConnected == 0)
        return;
    m_ui->labelStatus->setText(QString::fromStdString(SessionTexts::StatusLine(status)));
    g_bStatusOk = status ? 1 : 0;
    // After a failed read, polling stops; OnFrameArrived starts it again when video comes in.
    if (!status)
        m_timerStatus.stop();
}

// At connect the timer runs at statusPeriod. The first frame switches it to framePollPeriod, and
// later frames leave it running at that period.
void CVarnixHalvoranDlg_Custom::OnFrameArrived()
{
    // Restarting a pending poll on every frame would hold it off for as long as frames arrive.
    if (!m_timerStatus.isActive() || m_timerStatus.intervalAsDuration() != m_settings.framePollPeriod)
        m_timerStatus.start(m_settings.framePollPeriod);
}

void CVarnixHalvoranDlg_Custom::OnStartupTimer()
{
    // This runs once, after startupDelay: it cleans the record folder, loads the stored records,
    // selects all cameras and closes the indicator, which enables the window.
    RemoveRecordLeftovers(g_strRecordFolder);
    m_records->LoadExistingRecords();
    g_iCameraIndex = kAllCameras;
    m_dlgProgress.Close();
}

void CVarnixHalvoranDlg_Custom::LaunchPutty()
{
    if (m_unit.hClient != nullptr)
        DialogOpeners::Program().Open("PuttyLauncher", this, Context());
}

bool CVarnixHalvoranDlg_Custom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == m_ui->viewInfrared || watched == m_ui->viewColour)) {
        // The colour view opens stream 1 and the infrared view opens stream 0, each with the
        // current ruler.
        const int32_t stream = watched == m_ui->viewColour ? 1 : 0;
        // Opened once the click is handled, not inside the filter.
        QMetaObject::invokeMethod(
            this, [this, stream] { CDlgFullStreamVideo::Open(this, stream, m_nRuler); }, Qt::QueuedConnection);
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release that a widget leaves unaccepted reaches its parents as copies with the same time stamp.
    if (mouse->button() == Qt::RightButton && mouse->timestamp() != m_uLastRightRelease) {
        m_uLastRightRelease = mouse->timestamp();
        ToggleRuler();
    }
    return QDialog::eventFilter(watched, event);
}

void CVarnixHalvoranDlg_Custom::ToggleRuler()
{
    if (!m_pLiveWorker)
        return;
    // Negating toggles the ruler: a value r becomes -r and then r again, and a value of 0 never
    // changes. Without a live worker, the click does nothing.
    m_nRuler = -m_nRuler;
    m_pLiveWorker->SetRuler(m_nRuler);
}

void CVarnixHalvoranDlg_Custom::ShowAbout()
{
    CAboutDlg_Custom about(this);
    about.exec();
}

void CVarnixHalvoranDlg_Custom::ShowMessage(const QString& text)
{
    UiServices::Current().ShowMessage(this, text);
}

void CVarnixHalvoranDlg_Custom::closeEvent(QCloseEvent* event)
{
    // Qt's own close is refused. OnClose ends the window through done, whose finished signal exits
    // the application.
    event->ignore();
    OnClose();
}

void CVarnixHalvoranDlg_Custom::reject()
{
    OnClose();
}

void CVarnixHalvoranDlg_Custom::OnClose()
{
    // This is the same teardown as the destructor, followed by done(Accepted) however the window
    // was closed.
    CloseControlsWindows();
    AbandonConnect();
    if (m_bConnected != 0)
        Disconnect();
    done(QDialog::Accepted);
}

std::unique_ptr<QWidget>* CVarnixHalvoranDlg_Custom::ControlsWindowSlot(std::string_view name)
{
    // Only two names have slots; any other name gives null, which the callers ignore.
    if (name == "DlgVarnixHDCameraControls")
        return &m_pVarnixHDControls;
    if (name == "DlgQ7TCameraControls")
        return &m_pQ7TControls;
    return nullptr;
}

QWidget* CVarnixHalvoranDlg_Custom::ControlsWindow(std::string_view name) const
{
    const std::unique_ptr<QWidget>* window = const_cast<CVarnixHalvoranDlg_Custom*>(this)->ControlsWindowSlot(name);
    return window == nullptr ? nullptr : window->get();
}

QPushButton* CVarnixHalvoranDlg_Custom::ControlsButton(const std::unique_ptr<QWidget>* window) const
{
    // Any slot other than the VarnixHD one is taken to be the Q7T slot.
    return window == &m_pVarnixHDControls ? m_ui->buttonWrjSettings : m_ui->buttonQ7tSettings;
}

void CVarnixHalvoranDlg_Custom::OpenControlsWindow(std::string_view name)
{
    std::unique_ptr<QWidget>* window = ControlsWindowSlot(name);
    // At most one window exists per name, so an unknown name or a window that is already open does
    // nothing.
    if (window == nullptr || *window)
        return;
    UnitContext unit = m_unit;
    // The window gets a copy of the unit with the camera chosen in the combo; the combo index
    // equals the item data because the items were added in order from 0.
    unit.cameraIndex = m_ui->comboCamera->currentIndex();
    *window
        = DialogOpeners::Program().MakeWindow(name, unit, [this, key = std::string(name)] { OnControlsClosed(key); });
    if (!*window)
        return;
    // The button stays disabled while its window is open, and OnControlsClosed enables it again.
    ControlsButton(window)->setEnabled(false);
    (*window)->show();
}

void CVarnixHalvoranDlg_Custom::OnControlsClosed(std::string_view name)
{
    std::unique_ptr<QWidget>* window = ControlsWindowSlot(name);
    // There is nothing to do when the window is not open, so CloseControlsWindows can run at any
    // time.
    if (window == nullptr || !*window)
        return;
    EndWindow(std::move(*window));
    ControlsButton(window)->setEnabled(true);
}

void CVarnixHalvoranDlg_Custom::CloseControlsWindows()
{
    OnControlsClosed("DlgVarnixHDCameraControls");
    OnControlsClosed("DlgQ7TCameraControls");
}
