#pragma once

#include "administration/shell/ShellProgramSettings.h"
#include "administration/shell/ShellWindowRunner.h"
#include "administration/shell/Utf8ChunkDecoder.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>

namespace Ui {
class COutputCommandLine;
}

// "Console Logs": runs one line on the unit and shows its output live; with checkInternet the unit's
// Internet probe must succeed first. Ends with OK on "Reboot", else with cancel. Closing stops the line.
class COutputCommandLine : public QDialog {
    Q_OBJECT
public:
    // The lines the log keeps; older lines go first (an endless "tail -f").
    static constexpr int kMaxLogLines = 100000;
    // Output taken from the runner and waiting for the log; past it the runner's worker waits.
    static constexpr std::size_t kMaxPendingBytes = 64u << 10;

    COutputCommandLine(std::string line, std::string address, bool checkInternet, const ShellProgramSettings& settings,
        QWidget* parent = nullptr);
    ~COutputCommandLine() override;

    void reject() override;

    // The log's text so far.
    QString LogText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class ProbeWorker;

    Q_INVOKABLE void OnShellOutput();
    Q_INVOKABLE void OnShellFinished();
    Q_INVOKABLE void OnShellError(const QString& text);
    Q_INVOKABLE void OnProbeDone(bool online, const QString& error);
    void TakeOutput();
    void FlushOutput();
    void StartLine();

    std::string m_line;
    std::string m_address;
    bool m_checkInternet;
    ShellProgramSettings m_settings;
    bool m_started = false;
    std::atomic<bool> m_stop { false };
    Utf8ChunkDecoder m_decoder;
    std::string m_pending; // taken from the runner, not yet in the log
    QTimer m_flush;
    std::unique_ptr<Ui::COutputCommandLine> m_ui;
    ShellWindowRunner m_runner;
    std::unique_ptr<ProbeWorker> m_probe;
};
