/*
 * Drives GsmModemSteps through the dialog's shell runner. Each line from the steps is started; its
 * output arrives in OnShellOutput and is either appended to the log or collected, and
 * OnShellFinished passes the collected text to the steps to get the next line. A refresh starts
 * automatically the first time the dialog is shown, and Change starts an APN change. The runner is
 * stopped on accept, reject and destruction.
 */
#include "administration/modem/CDlgGSMControl.h"

#include "administration/modem/ui_CDlgGSMControl.h"
#include "administration/shell/ShellOutput.h"
#include "platform/UiServices.h"

#include <QFontDatabase>

CDlgGSMControl::CDlgGSMControl(
    const UnitContext& unit, const GsmSettings& gsm, const ShellSettings& shell, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_steps(gsm.defaultApn)
    , m_ui(std::make_unique<Ui::CDlgGSMControl>())
    , m_runner(shell, kConsoleExchangeTexts, false)
{
    m_ui->setupUi(this);
    m_ui->textLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The shell lines run against the unit's address.
    m_runner.SetTarget(m_unit.address);
    connect(m_ui->buttonChange, &QPushButton::clicked, this, &CDlgGSMControl::OnChange);
    connect(m_ui->buttonRefresh, &QPushButton::clicked, this, &CDlgGSMControl::OnRefresh);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CDlgGSMControl::accept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CDlgGSMControl::reject);
}

CDlgGSMControl::~CDlgGSMControl()
{
    m_runner.Stop();
}

void CDlgGSMControl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show; the flag limits the automatic refresh to the first one.
    if (m_started)
        return;
    m_started = true;
    OnRefresh();
}

void CDlgGSMControl::accept()
{
    m_runner.Stop();
    QDialog::accept();
}

void CDlgGSMControl::reject()
{
    m_runner.Stop();
    QDialog::reject();
}

void CDlgGSMControl::SetBusy(bool busy)
{
    m_ui->editApn->setEnabled(!busy);
    m_ui->buttonChange->setEnabled(!busy);
    m_ui->buttonRefresh->setEnabled(!busy);
}

void CDlgGSMControl::Run(const GsmModemSteps::Line& line)
{
    if (line.clearsLog)
        m_ui->textLog->clear();
    // State is reset only when the line really started. If it did not, the previous line's
    // settings stay and the controls are enabled again.
    const bool started = m_runner.Start(line.text, this);
    if (started) {
        m_line = line;
        m_output.clear();
        // A fresh decoder, so a partial UTF-8 sequence left by the previous line is not carried
        // over.
        m_decoder = Utf8ChunkDecoder();
    }
    SetBusy(started);
}

void CDlgGSMControl::OnShellOutput()
{
    std::string chunk;
    if (!m_runner.GetOutput(chunk))
        return;
    // Displayed lines stream to the log, and the rest is collected for Next to read.
    if (m_line.display)
        AppendToShellLog(m_ui->textLog, m_decoder.Decode(chunk));
    else
        ShellOutput::Collect(m_output, chunk);
}

void CDlgGSMControl::OnShellError(const QString& text)
{
    // With the collected text dropped, the steps see empty output for this line.
    m_output.clear();
    UiServices::Current().ShowMessage(this, QStringLiteral("ERROR: %1").arg(text), {}, UiServices::Icon::Error);
}

void CDlgGSMControl::OnShellFinished()
{
    // Finish flushes whatever bytes the decoder still holds.
    if (m_line.display)
        AppendToShellLog(m_ui->textLog, m_decoder.Finish());
    std::string message;
    // std::exchange hands over the collected text and leaves m_output empty for the next line.
    const auto next = m_steps.Next(std::exchange(m_output, {}), message);
    if (!message.empty())
        UiServices::Current().ShowMessage(this, QString::fromStdString(message), {}, UiServices::Icon::Error);
    // Run marks the dialog busy again, so the controls stay disabled across the chain until the
    // steps end.
    if (next)
        Run(*next);
    else
        SetBusy(false);
}

void CDlgGSMControl::OnChange()
{
    if (!m_unit.Connected())
        return;
    // An empty APN gives no line, and nothing runs.
    const auto line = m_steps.StartChange(m_ui->editApn->text().toStdString());
    if (line)
        Run(*line);
}

void CDlgGSMControl::OnRefresh()
{
    if (m_unit.Connected())
        Run(m_steps.StartRefresh());
}
