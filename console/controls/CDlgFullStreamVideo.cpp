/*
 * Shows one live stream in a frameless, maximised dialog with its own view, on a loan of the live
 * video. Open pauses the loan before building the dialog. The first non-spontaneous show attaches
 * the view to the stream, hands the other stream a null view, and starts a single-shot timer that
 * resumes the loan. done and the destructor detach, which lets the view go and pauses again, and a
 * Withdrawn loan rejects the dialog.
 */
#include "console/controls/CDlgFullStreamVideo.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

CDlgFullStreamVideo::CDlgFullStreamVideo(
    QWidget* parent, LiveVideoLoan& liveVideo, int32_t stream, int32_t ruler, Settings settings)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_liveVideo(liveVideo)
    , m_nStream(stream)
    , m_nRuler(ruler)
    , m_settings(settings)
    , m_pView(new CBmpStatic(this))
{
    m_pView->setObjectName("viewFullStream");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);
    // The screen's size also where the platform does not maximise a frameless window.
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    m_timerResume.setSingleShot(true);
    m_timerResume.setInterval(m_settings.resumeDelay);
    connect(&m_timerResume, &QTimer::timeout, this, [this] { m_liveVideo.Resume(); });
    connect(&m_liveVideo, &LiveVideoLoan::Withdrawn, this, &QDialog::reject);
}

CDlgFullStreamVideo::~CDlgFullStreamVideo()
{
    // Covers destruction without done having run, so the loan never keeps this dialog's view.
    if (m_bAttached)
        Detach();
}

void CDlgFullStreamVideo::Open(QWidget* window, int32_t stream, int32_t ruler, Settings settings)
{
    LiveVideoLender::RunOnLoan(window, [&](LiveVideoLoan& loan) {
        loan.Pause();
        return new CDlgFullStreamVideo(window, loan, stream, ruler, settings);
    });
}

void CDlgFullStreamVideo::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, so attaching follows only the dialog's
    // own show, and only while detached.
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
    m_liveVideo.Show(m_nStream, m_pView);
    // Stream 1's counterpart is 0 and any other stream's is 1; giving it a null view leaves this
    // dialog's view as the only one drawn.
    m_liveVideo.Show(m_nStream == 1 ? 0 : 1, nullptr);
    m_liveVideo.SetRuler(m_nRuler);
    m_timerResume.start();
}

void CDlgFullStreamVideo::Detach()
{
    m_bAttached = false;
    m_timerResume.stop();
    m_liveVideo.LetGo();
    m_liveVideo.Pause();
}
