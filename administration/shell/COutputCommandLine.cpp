/*
 * Runs one shell line on the unit through m_runner and shows its output live in a text log,
 * optionally after an Internet probe that runs on a ProbeWorker thread. showEvent starts the work
 * once: it either runs the line at once or starts the probe, whose result comes back to the
 * window's thread through a queued call to OnProbeDone. Output goes from the runner through
 * m_decoder into m_pending, and a zero-interval single-shot timer moves it into the log. m_stop is
 * set by reject and by the destructor, so notifications that arrive after the window closes are
 * ignored.
 */
#include "administration/shell/COutputCommandLine.h"

#include "administration/shell/ui_COutputCommandLine.h"
#include "foundation/ZqvThread.h"
#include "platform/UiServices.h"

#include <QFontDatabase>
#include <QMetaObject>

namespace {

// Shown whenever the probe reports offline, which also covers a probe thread that could not start.
constexpr const char* kNoInternetText
    = "The unit cannot reach the Internet. Please check its Internet connection and try again.";

ShellSettings ConsoleRunSettings(ShellSettings settings)
{
    // The log follows lines that never end (tail -f) or take very long (package updates).
    settings.lineTimeoutMs = 0;
    return settings;
}

} // namespace

// Runs the Internet probe off the window's thread; closing the window shuts its socket down.
class COutputCommandLine::ProbeWorker : public ZqvThread {
public:
    // Copies the address and both settings so that Run reads none of the window's members on the
    // worker thread; the window pointer is used only as the target of the queued call.
    explicit ProbeWorker(COutputCommandLine& window)
        : m_window(&window)
        , m_address(window.m_address)
        , m_probe(window.m_settings.probe)
        , m_settings(window.m_settings.shell)
    {
        SetName("Internet probe");
    }
    // Joins the thread; WakeWorker ends a blocked probe, so destroying the worker waits only until
    // CheckInternet returns.
    ~ProbeWorker() override { Stop(ZqvThread::kInfinite); }

protected:
    void Run() override
    {
        const InternetProbeResult result = CheckInternet(m_socket, m_address, m_probe, m_settings);
        // A requested stop means the window is closing, so no result is posted.
        if (StopRequested())
            return;
        const QString error = result.error ? QString::fromStdString(*result.error) : QString();
        // Queued, so OnProbeDone runs on the window's thread; calling it by name works because it
        // is Q_INVOKABLE.
        QMetaObject::invokeMethod(
            m_window, "OnProbeDone", Qt::QueuedConnection, Q_ARG(bool, result.online), Q_ARG(QString, error));
    }
    // Shutting the socket down unblocks the connect, send or receive inside CheckInternet, so Stop
    // can join.
    void WakeWorker() override { m_socket.Shutdown(); }

private:
    COutputCommandLine* m_window;
    ZqvSocket m_socket;
    std::string m_address;
    InternetProbeSettings m_probe;
    ShellSettings m_settings;
};

COutputCommandLine::COutputCommandLine(
    std::string line, std::string address, bool checkInternet, const ShellProgramSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_line(std::move(line))
    , m_address(std::move(address))
    , m_checkInternet(checkInternet)
    , m_settings(settings)
    , m_ui(std::make_unique<Ui::COutputCommandLine>())
    , m_runner(ConsoleRunSettings(settings.shell), kConsoleExchangeTexts, false)
{
    m_ui->setupUi(this);
    m_ui->textLog->setMaximumBlockCount(kMaxLogLines);
    m_ui->textLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_runner.SetTarget(m_address);
    // A zero-interval single-shot timer runs FlushOutput once the event loop is free, so many
    // output notifications merge into one append.
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &COutputCommandLine::FlushOutput);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &COutputCommandLine::reject);
    connect(m_ui->buttonReboot, &QPushButton::clicked, this, &COutputCommandLine::accept);
}

// Sets the stop flag first, then joins the probe thread (its Run then posts nothing), then stops
// the runner.
COutputCommandLine::~COutputCommandLine()
{
    m_stop = true;
    m_probe.reset();
    m_runner.Stop();
}

QString COutputCommandLine::LogText() const
{
    return m_ui->textLog->toPlainText();
}

// Later shows only do the base handling. Without a probe, Close is enabled at once; with one, it
// is enabled only when the line finishes.
void COutputCommandLine::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    if (!m_checkInternet) {
        m_ui->buttonClose->setEnabled(true);
        StartLine();
        return;
    }
    m_probe = std::make_unique<ProbeWorker>(*this);
    if (!m_probe->Start())
        OnProbeDone(false, {});
}

void COutputCommandLine::OnProbeDone(bool online, const QString& error)
{
    if (m_stop.load())
        return;
    // An exchange failure shows its own message first; the message about the Internet follows it,
    // because online is then false.
    if (!error.isEmpty())
        UiServices::Current().ShowMessage(this, QStringLiteral("ERROR: %1").arg(error), {}, UiServices::Icon::Error);
    if (!online) {
        // Only the title-bar close is left.
        UiServices::Current().ShowMessage(this, QString::fromUtf8(kNoInternetText), {}, UiServices::Icon::Error);
        return;
    }
    StartLine();
}

void COutputCommandLine::StartLine()
{
    if (m_line.empty())
        return;
    // Clears the flag so that this run's notifications are handled.
    m_stop = false;
    m_runner.Start(m_line, this);
}

void COutputCommandLine::OnShellOutput()
{
    if (m_stop.load())
        return;
    TakeOutput();
    // A timer that is already running will flush this output too, so it is not restarted.
    if (!m_pending.empty() && !m_flush.isActive())
        m_flush.start();
}

void COutputCommandLine::TakeOutput()
{
    // Taking a chunk frees its buffer for the worker at once; past the cap the worker waits until the log
    // has taken what is pending, so the event loop always gets back to input and painting.
    std::string chunk;
    // The loop stops once m_pending holds kMaxPendingBytes (65536), so m_pending can exceed the
    // cap by at most one decoded chunk.
    while (m_pending.size() < kMaxPendingBytes && m_runner.GetOutput(chunk))
        m_pending += m_decoder.Decode(chunk);
}

void COutputCommandLine::FlushOutput()
{
    // exchange leaves m_pending empty before it is refilled; when a backlog remains, the timer
    // restarts, so it reaches the log in slices of about 64 KiB with an event-loop turn between
    // them.
    AppendToShellLog(m_ui->textLog, std::exchange(m_pending, {}));
    TakeOutput();
    if (!m_pending.empty())
        m_flush.start();
}

void COutputCommandLine::OnShellError(const QString& text)
{
    if (m_stop.load())
        return;
    UiServices::Current().ShowMessage(this, QStringLiteral("ERROR: %1").arg(text), {}, UiServices::Icon::Error);
}

void COutputCommandLine::OnShellFinished()
{
    if (m_stop.load())
        return;
    // Everything left goes out here, so the pending flush is not needed; this loop has no cap
    // because the run has ended.
    m_flush.stop();
    // What is left of the run.
    std::string chunk;
    while (m_runner.GetOutput(chunk))
        m_pending += m_decoder.Decode(chunk);
    // Finish adds whatever the decoder still holds from the last chunk.
    AppendToShellLog(m_ui->textLog, std::exchange(m_pending, {}) + m_decoder.Finish());
    UiServices::Current().ShowMessage(
        this, QStringLiteral("Process is finished"), QStringLiteral("FINISHED"), UiServices::Icon::Information);
    m_ui->buttonClose->setEnabled(true);
    m_ui->buttonReboot->setEnabled(true);
}

// Order: set the flag so that queued notifications are ignored, stop the timer, join the probe,
// stop the runner, then close with Rejected. Closing from the title bar also comes here.
void COutputCommandLine::reject()
{
    m_stop = true;
    m_flush.stop();
    m_probe.reset();
    m_runner.Stop();
    QDialog::reject();
}
