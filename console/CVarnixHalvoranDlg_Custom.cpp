#include "console/CVarnixHalvoranDlg_Custom.h"

#include "console/CAboutDlg_Custom.h"
#include "console/ConsoleValues.h"
#include "console/ProgramIcon.h"
#include "console/RecordListController.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_CVarnixHalvoranDlg_Custom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr const char* kConfigFile = "Config.ini";
constexpr int32_t kAddressBufferSize = 256;
constexpr std::size_t kUnitTextBufferSize = 128;

QString DottedAddress(uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address & 0xFFu)
        .arg((address >> 8) & 0xFFu)
        .arg((address >> 16) & 0xFFu)
        .arg((address >> 24) & 0xFFu);
}

void MakeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error); // a folder that cannot be made is no error here
}

QString UnitText(const char (&buffer)[kUnitTextBufferSize])
{
    return QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, kUnitTextBufferSize)));
}

int DoNothingCallback(void*, int, int, int)
{
    return 0;
}

} // namespace

CVarnixHalvoranDlg_Custom::CVarnixHalvoranDlg_Custom(QWidget* parent, Settings settings)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CVarnixHalvoranDlg_Custom>())
    , m_settings(settings)
    , m_dlgProgress(this)
{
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
    const int32_t cameraCount
        = std::clamp(GetPrivateProfileInt("IP", "NumCameraSupport", kDefaultCameraCount, config), 1, kMaxCameraCount);

    g_strRecordFolder = g_strAppFolder + "FaceImage";
    g_strDetectionFolder = g_strAppFolder + "Detection";
    for (const char* folder : { "FaceImage", "Output", "AutoCapture", "CaptureVideo", "Detection" })
        MakeFolder(g_strAppFolder + folder);

    QFont plateFont(QStringLiteral("Arial"));
    plateFont.setPixelSize(20);
    plateFont.setBold(true);
    m_ui->labelPlateText->setFont(plateFont);
    m_ui->labelOverlay->SetFont(QStringLiteral("Arial"));
    m_ui->labelOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (CBmpStatic* view : { m_ui->viewInfrared, m_ui->viewColour, m_ui->viewOverview, m_ui->viewPlate })
        view->m_placeholder = ViewPlaceholder(view->minimumSize());
    for (CBmpStatic* view : { m_ui->viewOverview, m_ui->viewPlate })
        view->m_nRuler = 0;

    m_records = std::make_unique<RecordListController>(RecordListWidgets { this, m_ui->recordList, m_ui->labelPlateText,
        m_ui->labelCharHeight, m_ui->labelOverviewResolution, m_ui->viewOverview, m_ui->viewPlate, m_ui->labelOverlay,
        m_ui->checkShowLastRecord, m_ui->buttonClearImage, m_ui->buttonClearStatistic, m_ui->buttonExport });

    setWindowTitle(QStringLiteral("Ombrelix Control - %1").arg(QLatin1String(kVersionText)));
    g_bShowLastRecord = 1;
    m_ui->checkShowLastRecord->setChecked(true);
    connect(m_ui->checkShowLastRecord, &QCheckBox::toggled, this,
        [](bool checked) { g_bShowLastRecord = checked ? 1 : 0; });

    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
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
    m_timerStatus.setTimerType(Qt::PreciseTimer);
    connect(&m_timerStatus, &QTimer::timeout, this, &CVarnixHalvoranDlg_Custom::OnStatusTimer);
    m_timerStartup.setSingleShot(true);
    connect(&m_timerStartup, &QTimer::timeout, this, &CVarnixHalvoranDlg_Custom::OnStartupTimer);
    UpdateConnectState();

    // The window takes no input until the start-up timer has run.
    m_dlgProgress.Show(this);
    m_dlgProgress.SetPos(0);
    m_dlgProgress.hide();
    m_timerStartup.start(m_settings.startupDelay);

    qApp->installEventFilter(this);
}

CVarnixHalvoranDlg_Custom::~CVarnixHalvoranDlg_Custom()
{
    qApp->removeEventFilter(this);
    if (m_bConnected != 0)
        Disconnect();
    zqvOmbrelixClient_Destroy(m_hClient.exchange(nullptr));
}

std::filesystem::path CVarnixHalvoranDlg_Custom::ConfigPath() const
{
    return std::filesystem::path(g_strAppFolder) / kConfigFile;
}

QString CVarnixHalvoranDlg_Custom::SessionQuestion(const tagRealtimeStatus& status)
{
    QString text;
    if (status.uClientVideoStream != 0)
        text = QStringLiteral("Have existed connection : ClientVideoStream = %1")
                   .arg(DottedAddress(status.uClientVideoStream));
    if (status.uClientPlateStream != 0) {
        const QString plate = DottedAddress(status.uClientPlateStream);
        if (text.isEmpty())
            text = QStringLiteral("Have existed connection : ClientPlateStream = %1.").arg(plate);
        else
            text += QStringLiteral(", ClientPlateStream = %1.\n").arg(plate);
        text += QStringLiteral("\nCamera Framerate = %1\n").arg(status.iCameraFramerate);
        text += QStringLiteral("\nEngine Framerate = %1\n").arg(status.iEngineFramerate);
        text += QStringLiteral("\nCamera Status = %1\n").arg(status.iCameraStatus);
    } else if (!text.isEmpty()) {
        text += QLatin1Char('.');
    }
    return text;
}

void CVarnixHalvoranDlg_Custom::OnBnClickedConnect()
{
    if (m_bConnected == 0)
        Connect();
    else
        Disconnect();
}

void CVarnixHalvoranDlg_Custom::Connect()
{
    const QString address = m_ui->editAddress->text();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Please Enter IP Address."));
        return;
    }
    zqvOmbrelixClient_Destroy(m_hClient.exchange(nullptr));

    const int32_t camera = m_ui->comboCamera->GetSelectedData();
    g_iCameraIndex = camera;
    std::string ip = address.toStdString();
    void* handle = zqvOmbrelixClient_Create(ip.data(), camera);
    if (handle == nullptr)
        return;
    m_hClient = handle;

    int mode = 0;
    if (!zqvOmbrelixClient_CtrlGetRecoveryMode(handle, mode)) {
        ShowMessage(QStringLiteral("Connect to IP %1 fail.").arg(address));
        return;
    }
    if (mode == 0 && !CheckExistingSession(address))
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    WritePrivateProfileString("IP", "IP", ip, ConfigPath());

    std::string logPath = g_strAppFolder + "VarnixHalvoran.log";
    zqvOmbrelixClient_SetParamsLiveVideo(handle, false);
    zqvOmbrelixClient_EnableLog(handle, logPath.data());
    zqvOmbrelixClient_CtrlEnableAimingToolMode(handle, 0);
    if (!m_ui->checkDisableVideo->isChecked())
        zqvOmbrelixClient_StartLiveVideo(handle);
    zqvOmbrelixClient_StartPlateProcess(handle);
    zqvOmbrelixClient_SetLiveVideoCallback(handle, &CVarnixHalvoranDlg_Custom::LiveVideoCallback, this);
    zqvOmbrelixClient_SetPlateProcessCallback(handle, &DoNothingCallback, this);
    zqvOmbrelixClient_CtrlChangeLiveVideoType(handle, 0);

    StartWorkers();
    m_bConnected = 1;

    char appName[kUnitTextBufferSize] = {};
    char version[kUnitTextBufferSize] = {};
    zqvOmbrelixClient_CtrlGetAppName(handle, appName);
    zqvOmbrelixClient_CtrlGetVersionInfo(handle, version);
    m_ui->labelAppName->setText(UnitText(appName) + QStringLiteral(" - ") + UnitText(version));

    m_timerStatus.start(m_settings.statusPeriod);
    QApplication::restoreOverrideCursor();
    UpdateConnectState();
}

bool CVarnixHalvoranDlg_Custom::CheckExistingSession(const QString& address)
{
    tagRealtimeStatus status {};
    status.iCameraFramerate = 30;
    status.iEngineFramerate = 30;
    status.iCameraStatus = 1;
    if (!zqvOmbrelixClient_CtrlGetRealtimeStatus(m_hClient.load(), &status)) {
        m_ui->labelStatus->setText(QStringLiteral("Last get status: Can not get status."));
        ShowMessage(QStringLiteral("Connect to IP %1 fail.").arg(address));
        return false;
    }
    const QString question = SessionQuestion(status);
    if (question.isEmpty())
        return true;
    if (UiServices::Current().AskYesNo(this, question + QStringLiteral("\nDo you want to kick this connection?"))
        != UiServices::Answer::Yes)
        return false;
    zqvOmbrelixClient_CtrlKickCurrentSession(m_hClient.load());
    return true;
}

void CVarnixHalvoranDlg_Custom::StartWorkers()
{
    void* handle = m_hClient.load();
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
}

void CVarnixHalvoranDlg_Custom::Disconnect()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_pPlateWorker)
        m_pPlateWorker->Stop(1000);
    m_pPlateWorker.reset();
    if (m_pLiveWorker)
        m_pLiveWorker->Stop(1000);
    m_pLiveWorker.reset();

    void* handle = m_hClient.exchange(nullptr);
    zqvOmbrelixClient_StopLiveVideo(handle);
    zqvOmbrelixClient_StopPlateProcess(handle);
    zqvOmbrelixClient_Destroy(handle);
    m_bConnected = 0;

    m_ui->viewInfrared->ClearFrame();
    m_ui->viewColour->ClearFrame();
    m_timerStatus.stop();
    QApplication::restoreOverrideCursor();
    UpdateConnectState();
}

int CVarnixHalvoranDlg_Custom::LiveVideoCallback(void* user, int event, int, int)
{
    if (event == 0 && user != nullptr)
        zqvOmbrelixClient_CtrlChangeLiveVideoType(static_cast<CVarnixHalvoranDlg_Custom*>(user)->ClientHandle(), 0);
    return 0;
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
    void* handle = m_hClient.load();
    if (handle == nullptr)
        return;
    tagVarnixSDStatus status { 0, 0, 30, 30 };
    if (zqvOmbrelixClient_CtrlGetStatus(handle, &status)) {
        g_bStatusOk = 1;
        m_ui->labelStatus->setText(QStringLiteral("Last get status: Camera frame rate = %1, Engine frame rate = %2")
                                       .arg(status.iCameraFramerate)
                                       .arg(status.iEngineFramerate));
    } else {
        m_ui->labelStatus->setText(QStringLiteral("Last get status: Can not get status."));
        m_timerStatus.stop();
        g_bStatusOk = 0;
    }
}

void CVarnixHalvoranDlg_Custom::OnFrameArrived()
{
    // Restarting a pending poll on every frame would hold it off for as long as frames arrive.
    if (!m_timerStatus.isActive() || m_timerStatus.intervalAsDuration() != m_settings.framePollPeriod)
        m_timerStatus.start(m_settings.framePollPeriod);
}

void CVarnixHalvoranDlg_Custom::OnStartupTimer()
{
    m_records->LoadExistingRecords();
    g_iCameraIndex = kAllCameras;
    m_dlgProgress.Close();
}

void CVarnixHalvoranDlg_Custom::LaunchPutty()
{
    if (m_hClient.load() == nullptr)
        return;
    const std::filesystem::path file = std::filesystem::path(g_strAppFolder) / "PuttyInformation.ini";
    ClearReadOnlyAttribute(file);
    const QString user = QString::fromStdString(GetPrivateProfileString("Infor", "UserName", "", 256, file));
    QStringList arguments { QStringLiteral("-e"), QStringLiteral("ssh"), QStringLiteral("-p"), QStringLiteral("22") };
    if (!user.isEmpty())
        arguments << QStringLiteral("-l") << user;
    arguments << m_ui->editAddress->text();
    UiServices::Current().StartProgram(QStringLiteral("x-terminal-emulator"), arguments);
}

bool CVarnixHalvoranDlg_Custom::eventFilter(QObject* watched, QEvent* event)
{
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
    event->ignore();
    OnClose();
}

void CVarnixHalvoranDlg_Custom::reject()
{
    OnClose();
}

void CVarnixHalvoranDlg_Custom::OnClose()
{
    if (m_bConnected != 0)
        Disconnect();
    done(QDialog::Accepted);
}
