/*
 * Records the live infrared and colour streams to files through two writer threads while previews
 * borrowed from the live window play in the dialog. StartRecording makes both writers, starts them
 * and hands them to the live worker. The writers report on their own threads, and WriterEvents
 * posts each report to the dialog's thread. StopRecording detaches the writers and lets them
 * drain, and each Finished report ends its writer through EndWriter. Release ends all of this
 * once, and RunCaptureVideo changes the unit's engine and live video settings around the dialog.
 */
#include "console/CCaptureVideoDlg.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/CFolderDialog.h"
#include "console/controls/LiveVideoHandOver.h"
#include "console/ProgramIcon.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_CCaptureVideoDlg.h"

#include "client/include/PelmarondClient64.h"

#include <QApplication>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace {

// These are the stream numbers used by the live worker and the previews; m_pWriters is indexed by
// kInfrared and kColour instead.
constexpr int32_t kStreamInfrared = 0;
constexpr int32_t kStreamColour = 1;

// A whole decimal number of at least 1, blanks around it allowed.
std::optional<int32_t> ParseFramesPerFile(const QString& text)
{
    const std::string digits = text.trimmed().toStdString();
    int32_t value = 0;
    // Example: " 250 " gives 250, while "25x", "0", "-3" and a value too big for int32_t give no
    // value.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1)
        return std::nullopt;
    return value;
}

// Turns on the wait cursor for its lifetime.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// Hands what the writers report to the dialog's thread; what arrives after the dialog is gone is dropped.
class CCaptureVideoDlg::WriterEvents : public VideoWriterEvents {
public:
    explicit WriterEvents(CCaptureVideoDlg* dialog)
        : m_pDialog(dialog)
    {
    }

    void Progress(bool colour) override
    {
        Post([dialog = m_pDialog, colour] { dialog->OnProgress(colour); });
    }
    void RollOver() override
    {
        Post([dialog = m_pDialog] { dialog->OnRollOver(); });
    }
    void Failed(bool colour, const std::string& reason) override
    {
        Post([dialog = m_pDialog, colour, text = QString::fromStdString(reason)] { dialog->OnFailed(colour, text); });
    }
    void Finished(bool colour, bool) override
    {
        Post([dialog = m_pDialog, colour] { dialog->OnFinished(colour); });
    }

private:
    template <typename Call> void Post(Call call)
    {
        // The dialog is the context of the queued call, so the call runs on the dialog's thread
        // and Qt drops it once the dialog has been destroyed.
        QMetaObject::invokeMethod(m_pDialog, std::move(call), Qt::QueuedConnection);
    }

    CCaptureVideoDlg* const m_pDialog;
};

CaptureVideoValues& CCaptureVideoDlg::ProgramValues()
{
    // A single set of values is shared by every dialog for the whole run of the program, so the
    // split choice and frames per file carry over to the next opening.
    static CaptureVideoValues values;
    return values;
}

CCaptureVideoDlg::CCaptureVideoDlg(QWidget* parent, const UnitContext& unit, ZqvThreadVarnixRecvLiveVideo* liveWorker,
    LiveVideoLoan* previews, const QString& folder, Settings settings)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CCaptureVideoDlg>())
    , m_unit(unit)
    , m_pLiveWorker(liveWorker)
    , m_pPreviews(previews)
    , m_settings(std::move(settings))
    , m_strFolder(folder)
    , m_events(std::make_unique<WriterEvents>(this))
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBrowse, &QPushButton::clicked, this, &CCaptureVideoDlg::OnBrowse);
    connect(m_ui->buttonStart, &QPushButton::clicked, this, &CCaptureVideoDlg::OnStartStop);

    UpdateControls();
    if (m_unit.Connected()) {
        zqvOmbrelixClient_CtrlChangeLiveVideoType(m_unit.hClient, 0);
        zqvOmbrelixClient_CtrlSetJpegQuality(m_unit.hClient, 3, 95);
    }
    for (CBmpStatic* view : { m_ui->viewInfrared, m_ui->viewColour })
        view->SetPlaceholder(&ViewPlaceholder);

    // Without a configured file, Config.ini in the program folder is read.
    const std::filesystem::path config
        = m_settings.configFile.empty() ? std::filesystem::path(g_strAppFolder) / "Config.ini" : m_settings.configFile;
    CaptureVideoValues& values = ProgramValues();
    // Read on every opening, with a default of 30, and held between 0 and
    // VideoWriterSettings::kMaxQueueLength.
    values.queueLength
        = std::clamp(GetPrivateProfileInt(kQueueSection, "Count", 30, config), 0, VideoWriterSettings::kMaxQueueLength);
    m_ui->editFolder->setText(m_strFolder);
    m_ui->checkSplit->setChecked(values.splitByFrames != 0);
    m_ui->editFrames->setText(QString::number(values.framesPerFile));

    // The borrowed previews draw into this dialog's two views until Release lets them go.
    if (m_pPreviews != nullptr) {
        m_pPreviews->Show(kStreamInfrared, m_ui->viewInfrared);
        m_pPreviews->Show(kStreamColour, m_ui->viewColour);
        m_pPreviews->Resume();
        connect(m_pPreviews, &LiveVideoLoan::Withdrawn, this, &CCaptureVideoDlg::OnWithdrawn);
    }
}

CCaptureVideoDlg::~CCaptureVideoDlg()
{
    Release();
    // The engine is switched back on after Release has ended the writers.
    if (m_unit.Connected())
        zqvOmbrelixClient_CtrlSetEnableEngine(m_unit.hClient, 1);
}

void CCaptureVideoDlg::done(int result)
{
    // Ends the writers and returns the previews before the dialog closes; Release runs only once,
    // so the destructor's later call does nothing.
    Release();
    QDialog::done(result);
}

void CCaptureVideoDlg::UpdateControls()
{
    const bool recording = IsRecording();
    // The engine is off while recording and on otherwise.
    if (m_unit.Connected())
        zqvOmbrelixClient_CtrlSetEnableEngine(m_unit.hClient, recording ? 0 : 1);
    m_ui->buttonStart->setText(recording ? QStringLiteral("Stop") : QStringLiteral("Start"));
    m_ui->buttonStart->setAccessibleName(m_ui->buttonStart->text());
    // Re-enables the button that StopRecording disabled until the writers finished.
    m_ui->buttonStart->setEnabled(true);
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_ui->editFolder, m_ui->buttonBrowse, m_ui->checkSplit, m_ui->editFrames })
        control->setEnabled(!recording);
}

void CCaptureVideoDlg::OnBrowse()
{
    CFolderDialog chooser(this);
    chooser.m_strInitialFolder = m_ui->editFolder->text();
    if (chooser.DoModal() == CFolderDialog::kChosen)
        m_ui->editFolder->setText(chooser.GetFolderPath());
}

void CCaptureVideoDlg::OnStartStop()
{
    if (IsRecording())
        StopRecording();
    else
        StartRecording();
}

void CCaptureVideoDlg::StartRecording()
{
    m_strFolder = m_ui->editFolder->text();
    CaptureVideoValues& values = ProgramValues();
    // Stored before the checks, so the box's state is remembered even when the start is refused.
    values.splitByFrames = m_ui->checkSplit->isChecked() ? 1 : 0;
    if (m_strFolder.isEmpty()) {
        UiServices::Current().ShowMessage(this, QStringLiteral("Please select output video file"));
        return;
    }
    const std::optional<int32_t> frames = ParseFramesPerFile(m_ui->editFrames->text());
    if (!frames) {
        UiServices::Current().ShowMessage(this, QStringLiteral("Please enter a number of frames of at least 1."));
        m_ui->editFrames->setFocus();
        return;
    }
    values.framesPerFile = *frames;

    VideoWriterSettings settings;
    settings.queueLength = values.queueLength;
    settings.splitByFrames = values.splitByFrames != 0;
    settings.framesPerFile = values.framesPerFile;
    // Both writers share one numbering object, and each start takes the next starting number.
    auto numbers = std::make_shared<RecordingFileNumbers>(m_strFolder.toStdString(), m_nNextFileNumber++);
    m_pWriters[kInfrared] = std::make_unique<ZqvThreadVarnixRecvWriteVideo>(false, numbers, m_events.get(), settings);
    m_pWriters[kColour] = std::make_unique<ZqvThreadVarnixRecvWriteVideo>(true, numbers, m_events.get(), settings);
    if (m_unit.Connected())
        zqvOmbrelixClient_CtrlChangeLiveVideoType(m_unit.hClient, 0);
    // The writers are started before the live worker gets them, so no frame is handed to a writer
    // that is not running.
    for (std::size_t stream : { kInfrared, kColour }) {
        m_pWriters[stream]->Start();
        ShowCounters(stream);
    }
    if (m_pLiveWorker != nullptr)
        m_pLiveWorker->SetWriters(m_pWriters[kInfrared].get(), m_pWriters[kColour].get());
    UpdateControls();
}

void CCaptureVideoDlg::StopRecording()
{
    const WaitCursor cursor;
    // Detaching first means no frame arrives while the writers drain; the button stays disabled
    // until their Finished reports switch the controls back.
    if (m_pLiveWorker != nullptr)
        m_pLiveWorker->SetWriters(nullptr, nullptr);
    for (auto& writer : m_pWriters)
        if (writer)
            writer->StopAfterDrain();
    m_ui->buttonStart->setEnabled(false);
}

void CCaptureVideoDlg::ShowCounters(std::size_t stream)
{
    const ZqvThreadVarnixRecvWriteVideo* writer = m_pWriters[stream].get();
    // A failed writer is skipped, so its failure text stays on the label.
    if (writer == nullptr || writer->HasFailed())
        return;
    const ZqvThreadVarnixRecvWriteVideo::Counters c = writer->GetCounters();
    const QString text = QStringLiteral("%1: Total = %2, Buffer = %3, Writing = %4, Missing = %5.")
                             .arg(stream == kInfrared ? QStringLiteral("IR") : QStringLiteral("Color"))
                             .arg(c.total)
                             .arg(c.buffer)
                             .arg(c.writing)
                             .arg(c.missing);
    (stream == kInfrared ? m_ui->labelInfrared : m_ui->labelColour)->setText(text);
}

void CCaptureVideoDlg::OnProgress(bool colour)
{
    ShowCounters(colour ? kColour : kInfrared);
}

void CCaptureVideoDlg::OnRollOver()
{
    // A roll-over report from either writer asks only the infrared writer to roll over.
    if (m_pWriters[kInfrared])
        m_pWriters[kInfrared]->RequestRollOver();
}

void CCaptureVideoDlg::OnFailed(bool colour, const QString& reason)
{
    const std::size_t stream = colour ? kColour : kInfrared;
    // The writer is not destroyed here; only its supply of frames is cut.
    if (!m_pWriters[stream])
        return;
    // No frame goes to a writer that has given up.
    if (m_pLiveWorker != nullptr)
        m_pLiveWorker->SetWriter(colour ? kStreamColour : kStreamInfrared, nullptr);
    (colour ? m_ui->labelColour : m_ui->labelInfrared)
        ->setText(QStringLiteral("%1: Recording stopped: %2").arg(colour ? "Color" : "IR", reason));
}

void CCaptureVideoDlg::OnFinished(bool colour)
{
    const std::size_t stream = colour ? kColour : kInfrared;
    if (!m_pWriters[stream])
        return;
    ShowCounters(stream);
    EndWriter(stream);
    // The controls switch back once IsRecording reports false.
    if (!IsRecording())
        UpdateControls();
}

void CCaptureVideoDlg::EndWriter(std::size_t stream)
{
    if (!m_pWriters[stream])
        return;
    // The live worker lets go of the writer before it is stopped and destroyed, so it never holds
    // a destroyed writer; Stop waits without limit for the thread to end.
    if (m_pLiveWorker != nullptr)
        m_pLiveWorker->SetWriter(stream == kColour ? kStreamColour : kStreamInfrared, nullptr);
    m_pWriters[stream]->StopAfterDrain();
    m_pWriters[stream]->Stop(ZqvThread::kInfinite);
    m_pWriters[stream].reset();
}

void CCaptureVideoDlg::Release()
{
    if (m_bReleased)
        return;
    // Set first, so calls from done, the destructor and OnWithdrawn end the writers only once.
    m_bReleased = true;
    const WaitCursor cursor;
    if (m_pLiveWorker != nullptr)
        m_pLiveWorker->SetWriters(nullptr, nullptr);
    for (std::size_t stream : { kInfrared, kColour })
        EndWriter(stream);
    if (m_pPreviews != nullptr) {
        // The previews are paused and handed back to the live window.
        m_pPreviews->Pause();
        m_pPreviews->LetGo();
    }
}

void CCaptureVideoDlg::OnWithdrawn()
{
    // The worker and the handle go once this returns: the writers end now, and nothing is sent any more.
    Release();
    m_pLiveWorker = nullptr;
    // Clearing m_unit keeps the destructor from using the handle that is going away.
    m_unit = UnitContext {};
    reject();
}

void RunCaptureVideo(QWidget* parent, QWidget* liveWindow, const UnitContext& unit,
    ZqvThreadVarnixRecvLiveVideo* liveWorker, QString& folder)
{
    if (!unit.Connected() || liveWorker == nullptr)
        return;
    // The engine is switched off and the live video type changed before the dialog opens; these
    // settings are restored afterwards only when the loan was not withdrawn.
    zqvOmbrelixClient_CtrlSetEnableEngine(unit.hClient, 0);
    zqvOmbrelixClient_CtrlChangeLiveVideoType(unit.hClient, -1);
    bool withdrawn = false;
    LiveVideoLender::RunOnLoan(liveWindow, [&](LiveVideoLoan& loan) {
        loan.Pause();
        QObject::connect(&loan, &LiveVideoLoan::Withdrawn, [&withdrawn] { withdrawn = true; });
        auto* dialog = new CCaptureVideoDlg(parent, unit, liveWorker, &loan, folder);
        // folder takes the dialog's output folder when the dialog finishes, so the next opening
        // starts there.
        QObject::connect(dialog, &QDialog::finished, [&folder, dialog] { folder = dialog->OutputFolder(); });
        return dialog;
    });
    // After a withdrawal the handle is not used again.
    if (withdrawn) // Disconnect: the handle is gone
        return;
    zqvOmbrelixClient_CtrlSetEnableEngine(unit.hClient, 1);
    zqvOmbrelixClient_CtrlChangeLiveVideoType(unit.hClient, 1);
}
