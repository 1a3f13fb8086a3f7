/*
 * Runs a board update on a ZqvThreadUpdate worker and keeps the dialog in step with it. The worker
 * reports through a Reporter whose callbacks emit signals; queued connections deliver them on the
 * dialog's thread to AppendLog, a message box and OnFinished. SetRunning locks the controls for a
 * run, and reject and closeEvent keep the dialog open until OnFinished clears the flag, closing
 * then if a close was confirmed.
 */
#include "administration/update/CUpdateConfig.h"

#include "administration/update/UpdateConfigForm.h"
#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include "ui_CUpdateConfig.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstring>

namespace {

// A JSON report longer than this is not taken.
constexpr int kMaxOsInformation = 1 << 20;

// Matches ".fff" and ".bin" in any letter case.
const char* const kFileFilter = "FFF,BIN files (*.[fF][fF][fF] *.[bB][iI][nN]);;All files (*)";

} // namespace

CUpdateConfig::CUpdateConfig(const UnitContext& unit, QWidget* parent, BoardCommands::Timeouts timeouts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::CUpdateConfig>())
    , m_unit(unit)
    , m_timeouts(timeouts)
{
    m_ui->setupUi(this);
    // The only target is the connected unit's address and camera, selected later as index 0.
    m_targets.Add(UpdateConfigForm::Target(unit.address, unit.cameraIndex));
    connect(m_ui->buttonBrowse, &QPushButton::clicked, this, &CUpdateConfig::OnBrowse);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &CUpdateConfig::OnUpdate);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &CUpdateConfig::reject);
    // Queued because the signals are emitted on the worker thread, and widgets must only be
    // touched on the dialog's.
    connect(this, &CUpdateConfig::workerLog, this, &CUpdateConfig::AppendLog, Qt::QueuedConnection);
    connect(this, &CUpdateConfig::workerFinished, this, &CUpdateConfig::OnFinished, Qt::QueuedConnection);
    connect(
        this, &CUpdateConfig::workerMessage, this,
        [this](const QString& text) { UiServices::Current().ShowMessage(this, text); }, Qt::QueuedConnection);
}

CUpdateConfig::~CUpdateConfig()
{
    // Waits for the worker so its callbacks, which capture this, never run after the dialog is
    // gone.
    if (m_pThread)
        m_pThread->Stop(ZqvThread::kInfinite);
}

void CUpdateConfig::AppendLog(const QString& text)
{
    QTextEdit* log = m_ui->editLog;
    const int linesBefore = log->document()->lineCount();
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(Qt::black);
    format.setFontPointSize(10);
    cursor.insertText(text, format);
    log->setTextCursor(cursor);
    QScrollBar* bar = log->verticalScrollBar();
    // Scrolls by the lines the insertion added, then ensureCursorVisible brings the new end into
    // view.
    bar->setValue(bar->value() + (log->document()->lineCount() - linesBefore) * bar->singleStep());
    log->ensureCursorVisible();
}

void CUpdateConfig::OnBrowse()
{
    const QString path
        = UiServices::Current().ChooseOpenFile(this, "Open", QString::fromStdString(g_strAppFolder), kFileFilter);
    if (path.isEmpty())
        return;
    m_strPath = path;
    m_ui->editPath->setText(path);
    // A new file clears the previous run's log before its summary is shown.
    m_ui->editLog->clear();
    const UpdateConfigForm::FileSummary summary = UpdateConfigForm::Describe(path.toStdString());
    if (!summary.infoReadable)
        UiServices::Current().ShowMessage(
            this, UpdateConfigForm::kReadFailure, UpdateConfigForm::kReadFailureTitle, UiServices::Icon::Error);
    AppendLog(QString::fromStdString(summary.log));
}

void CUpdateConfig::OnUpdate()
{
    if (m_strPath.isEmpty() || !m_unit.Connected())
        return;
    if (m_pThread) {
        // A previous worker is stopped and freed, blocking, before a new one is built over the
        // same members.
        m_pThread->Stop(ZqvThread::kInfinite);
        m_pThread.reset();
    }
    m_arrSelected = { 0 };
    ZqvThreadUpdate::Reporter reporter;
    reporter.log = [this](const std::string& line) { emit workerLog(QString::fromStdString(line)); };
    reporter.message = [this](const std::string& text) { emit workerMessage(QString::fromStdString(text)); };
    reporter.finished = [this] { emit workerFinished(); };
    void* const client = m_unit.hClient;
    // Captures the client handle, not the dialog, and leaves json untouched for an empty reply or
    // one over 1 MiB while still reporting success.
    auto osInformation = [client](std::string& json) {
        LibraryBuffer<char> text;
        if (!zqvOmbrelixClient_CtrlGetOSInformation(client, text.Out(), text.Count()))
            return false;
        const int length = text.CountValue();
        if (text.Get() != nullptr && length > 0 && length <= kMaxOsInformation)
            json.assign(text.Get(), strnlen(text.Get(), static_cast<std::size_t>(length)));
        return true;
    };
    m_pThread = std::make_unique<ZqvThreadUpdate>(
        reporter, osInformation, m_targets, m_arrSelected, m_strPath.toStdString(), m_timeouts);
    // If Start fails the controls stay enabled.
    if (m_pThread->Start())
        SetRunning(true);
}

void CUpdateConfig::OnFinished()
{
    SetRunning(false);
    // Set only after a confirmed close request during the run.
    if (m_bCloseAfterRun)
        QDialog::reject();
}

void CUpdateConfig::SetRunning(bool running)
{
    m_bRunning = running;
    for (QWidget* control : { static_cast<QWidget*>(m_ui->buttonUpdate), static_cast<QWidget*>(m_ui->buttonBrowse),
             static_cast<QWidget*>(m_ui->editPath), static_cast<QWidget*>(m_ui->buttonClose) })
        control->setEnabled(!running);
}

void CUpdateConfig::reject()
{
    // A board must not be left half-flashed: Escape does nothing while a run goes.
    if (!m_bRunning)
        QDialog::reject();
}

void CUpdateConfig::closeEvent(QCloseEvent* event)
{
    if (!m_bRunning) {
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused while running; a repeat while a stop is pending asks nothing.
    event->ignore();
    if (m_bCloseAfterRun || UiServices::Current().AskYesNo(this, kQuitDuringRun) != UiServices::Answer::Yes)
        return;
    m_bCloseAfterRun = true;
    // The worker ends at its next stop point; OnFinished then closes the dialog.
    m_pThread->RequestStop();
}
