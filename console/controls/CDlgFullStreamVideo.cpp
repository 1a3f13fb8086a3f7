#include "console/controls/CDlgFullStreamVideo.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoFeed.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <thread>

CDlgFullStreamVideo::CDlgFullStreamVideo(
    QWidget* parent, LiveVideoFeed* liveVideo, int32_t stream, int32_t ruler, Settings settings)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pLiveVideo(liveVideo)
    , m_nStream(stream)
    , m_nRuler(ruler)
    , m_settings(settings)
    , m_pView(new CBmpStatic(this))
{
    m_pView->setObjectName("viewFullStream");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);
    setWindowState(Qt::WindowMaximized);

    m_timerResume.setSingleShot(true);
    m_timerResume.setInterval(m_settings.resumeDelay);
    connect(&m_timerResume, &QTimer::timeout, this, [this] {
        if (m_pLiveVideo != nullptr)
            m_pLiveVideo->Resume();
    });
}

CDlgFullStreamVideo::~CDlgFullStreamVideo()
{
    if (m_bAttached)
        Detach();
}

void CDlgFullStreamVideo::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !m_bAttached)
        Attach();
    QDialog::showEvent(event);
}

void CDlgFullStreamVideo::done(int result)
{
    if (m_bAttached)
        Detach();
    QDialog::done(result);
}

void CDlgFullStreamVideo::Attach()
{
    m_bAttached = true;
    if (m_pLiveVideo != nullptr) {
        m_pLiveVideo->SetStreamTarget(m_nStream, m_pView);
        m_pLiveVideo->SetStreamTarget(m_nStream == 1 ? 0 : 1, nullptr);
        m_pLiveVideo->SetRuler(m_nRuler);
    }
    m_timerResume.start();
}

void CDlgFullStreamVideo::Detach()
{
    m_bAttached = false;
    m_timerResume.stop();
    if (m_pLiveVideo == nullptr)
        return;
    // Targets first: a view worker that sees no target afterwards cannot pick this view up again.
    m_pLiveVideo->SetStreamTarget(0, nullptr);
    m_pLiveVideo->SetStreamTarget(1, nullptr);
    m_pLiveVideo->Pause();
    const auto deadline = std::chrono::steady_clock::now() + m_settings.drawingWait;
    while (m_pLiveVideo->IsStreamDrawing(m_nStream) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}
