/*
 * Shows the unit's realtime status in a dialog refreshed by a poller thread. Each period the
 * poller asks the client for the status, turns the answer into seven label texts through
 * StatusTexts and emits them. A queued connection delivers the texts to ShowTexts on the GUI
 * thread. The dialog starts the poller only for a connected unit and stops it when the dialog is
 * destroyed.
 */
#include "console/CCameraRealtimeStatus.h"

#include "console/DialogOpeners.h"
#include "ui_CCameraRealtimeStatus.h"

#include <QLabel>

#include <array>

namespace {

constexpr uint32_t kStopTimeoutMs = 5000;

QString Number(int64_t value)
{
    return QString::number(value);
}

} // namespace

RealtimeStatusPoller::RealtimeStatusPoller(void* handle, std::chrono::milliseconds period)
    : m_hClient(handle)
    , m_period(period)
{
    SetName("RealtimeStatusPoller");
}

RealtimeStatusPoller::~RealtimeStatusPoller()
{
    Stop(kStopTimeoutMs);
}

void RealtimeStatusPoller::Run()
{
    for (int32_t ticking = 0; !StopRequested(); ++ticking) {
        tagRealtimeStatus status {};
        // A null handle or a failed call is shown as "no answer" rather than ending the loop.
        const bool answered = m_hClient != nullptr && zqvOmbrelixClient_CtrlGetRealtimeStatus(m_hClient, &status);
        // The stop is checked again after the call, which can take a while, so no texts are sent
        // once a stop has been requested.
        if (StopRequested())
            break;
        emit Texts(CCameraRealtimeStatus::StatusTexts(
            answered ? std::optional<tagRealtimeStatus>(status) : std::nullopt, ticking));
        if (SleepUnlessStopped(static_cast<uint32_t>(m_period.count())))
            break;
    }
}

CCameraRealtimeStatus::CCameraRealtimeStatus(const UnitContext& unit, QWidget* parent, std::chrono::milliseconds period)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CCameraRealtimeStatus>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    // Without a connected unit no poller is made, and the labels keep the form's texts.
    if (!unit.Connected())
        return;
    m_poller = std::make_unique<RealtimeStatusPoller>(unit.hClient, period);
    connect(
        m_poller.get(), &RealtimeStatusPoller::Texts, this, &CCameraRealtimeStatus::ShowTexts, Qt::QueuedConnection);
    m_poller->Start();
}

CCameraRealtimeStatus::~CCameraRealtimeStatus()
{
    // Its texts are queued, so the poller ends without the GUI thread having to run.
    if (m_poller)
        m_poller->Stop(kStopTimeoutMs);
}

QStringList CCameraRealtimeStatus::StatusTexts(const std::optional<tagRealtimeStatus>& status, int32_t ticking)
{
    const QString none = QStringLiteral("no answer");
    const auto value = [&](int64_t number) { return status ? Number(number) : none; };
    // The order of these texts matches the labels in ShowTexts; ticking is shown even when the
    // unit does not answer.
    return {
        QStringLiteral("Client Video Stream: %1").arg(value(status ? status->uClientVideoStream : 0)),
        QStringLiteral("Client Plate Stream: %1").arg(value(status ? status->uClientPlateStream : 0)),
        QStringLiteral("Camera Framerate: %1").arg(value(status ? status->iCameraFramerate : 0)),
        QStringLiteral("Engine Framerate: %1").arg(value(status ? status->iEngineFramerate : 0)),
        QStringLiteral("Camera Status: %1").arg(value(status ? status->iCameraStatus : 0)),
        QStringLiteral("Ticking: %1").arg(ticking),
        QStringLiteral("Camera Source: %1").arg(value(status ? status->iCameraSource : 0)),
    };
}

void CCameraRealtimeStatus::ShowTexts(const QStringList& texts)
{
    const std::array<QLabel*, 7> labels { m_ui->labelVideoStream, m_ui->labelPlateStream, m_ui->labelCameraFramerate,
        m_ui->labelEngineFramerate, m_ui->labelCameraStatus, m_ui->labelTicking, m_ui->labelCameraSource };
    // A shorter list leaves the remaining labels as they were.
    for (std::size_t i = 0; i < labels.size() && i < static_cast<std::size_t>(texts.size()); ++i)
        labels[i]->setText(texts[static_cast<qsizetype>(i)]);
}

void RegisterConsoleDialogs(DialogOpeners& openers)
{
    // Runs the dialog modally with the default one-second period.
    openers.Register("CCameraRealtimeStatus", [](QWidget* parent, const UnitContext& unit) {
        if (unit.Connected())
            CCameraRealtimeStatus(unit, parent).exec();
    });
}
