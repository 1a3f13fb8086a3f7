#pragma once

#include "console/CDlgProgressBar.h"
#include "console/MainWindowCommands.h"
#include "console/session/SessionRunner.h"
#include "console/session/UnitSession.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"
#include "console/ZqvThreadVarnixRecvPlate.h"

#include "client/include/PelmarondClient64.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPushButton;
class LiveVideoLender;
class RecordListController;

namespace Ui {
class CVarnixHalvoranDlg_Custom;
}

struct HalvoranDlgSettings {
    std::chrono::milliseconds startupDelay { 500 };
    std::chrono::milliseconds statusPeriod { 3000 };
    // The poll period once a frame has armed it.
    std::chrono::milliseconds framePollPeriod { 500 };
    RecvLiveVideoSettings live;
    StreamPullSettings plate;
};

// The main window: the console onto one unit. It owns the client handle, connects to and disconnects from
// the unit, runs the stream workers while connected, polls the unit's status and shows both live videos and
// the newest plate read.
class CVarnixHalvoranDlg_Custom : public QDialog {
    Q_OBJECT
public:
    using Settings = HalvoranDlgSettings;

    static constexpr const char* kVersionText = "5.8.061621.1200";
    static constexpr int32_t kDefaultCameraCount = 6;
    static constexpr int32_t kMaxCameraCount = 50;

    // Reads Config.ini and makes the folders below g_strAppFolder, which must be set.
    explicit CVarnixHalvoranDlg_Custom(QWidget* parent = nullptr, Settings settings = {});
    ~CVarnixHalvoranDlg_Custom() override;

    void* ClientHandle() const { return m_unit.hClient; }
    // What the dialogs opened for the connected unit receive.
    const UnitContext& Context() const { return m_unit; }
    bool IsConnected() const { return m_bConnected != 0; }
    // A Connect runs: its calls go on in the session's worker behind the busy indicator.
    bool IsConnecting() const { return m_pConnecting != nullptr; }
    ZqvThreadVarnixRecvLiveVideo* LiveWorker() const { return m_pLiveWorker.get(); }
    RecordListController& Records() const { return *m_records; }
    int32_t RulerValue() const { return m_nRuler; }
    std::filesystem::path ConfigPath() const;

    // Button "Connect" / "Disconnect".
    void OnBnClickedConnect();
    void Disconnect();
    // The status poll (its timer; also called by tests): one poll at a time runs on the session's worker.
    void OnStatusTimer();
    bool IsStatusPollPending() const { return m_bPollPending; }
    bool IsStatusPollRunning() const { return m_timerStatus.isActive(); }
    std::chrono::milliseconds StatusPollPeriod() const { return m_timerStatus.intervalAsDuration(); }
    std::chrono::milliseconds StatusPollRemaining() const { return m_timerStatus.remainingTimeAsDuration(); }
    // Starts PuTTY on the unit through the "PuttyLauncher" opener (Ctrl+Shift+P).
    void LaunchPutty();
    // The open per-camera control window of a maker's name ("DlgVarnixHDCameraControls",
    // "DlgQ7TCameraControls"), else null.
    QWidget* ControlsWindow(std::string_view name) const;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ConnectOutcome {
        UnitSession::OpenResult result = UnitSession::OpenResult::NoClient;
        UnitContext unit;
        std::string identity;
    };

    void Connect();
    // Disconnect during a Connect: the window returns to the user at once.
    void AbandonConnect();
    // GUI thread: a question of the Connect in progress; the answer goes back to its worker.
    void AskKick(const std::shared_ptr<AnswerGate>& attempt, const QString& question);
    void OnConnectFinished(const std::shared_ptr<AnswerGate>& attempt, const ConnectOutcome& outcome);
    void OnStatusRead(const std::optional<tagVarnixSDStatus>& status);
    // Closes the session's handle on its worker, unless another Connect has replaced it meanwhile.
    void CloseSession(void* handle);
    void StartWorkers();
    void UpdateConnectState();
    void OnFrameArrived();
    void OnStartupTimer();
    void OnClose();
    void ToggleRuler();
    void ShowAbout();
    void ShowMessage(const QString& text);
    // The per-camera control windows: at most one of each kind; each ends on its close note and whenever
    // the session's handle goes, and its opening button is enabled again.
    void OpenControlsWindow(std::string_view name);
    void OnControlsClosed(std::string_view name);
    void CloseControlsWindows();
    std::unique_ptr<QWidget>* ControlsWindowSlot(std::string_view name);
    QPushButton* ControlsButton(const std::unique_ptr<QWidget>* window) const;

    std::unique_ptr<Ui::CVarnixHalvoranDlg_Custom> m_ui;
    const Settings m_settings;
    UnitContext m_unit;
    std::shared_ptr<AnswerGate> m_pConnecting;
    bool m_bPollPending = false;
    std::unique_ptr<ZqvThreadVarnixRecvPlate> m_pPlateWorker;
    std::unique_ptr<ZqvThreadVarnixRecvLiveVideo> m_pLiveWorker;
    LiveVideoLender* m_pLiveLender; // lends the live video to the zone editor and the full-stream view
    std::unique_ptr<RecordListController> m_records;
    CDlgProgressBar m_dlgProgress;
    int32_t m_bConnected = 0;
    int32_t m_nRuler = 1;
    quint64 m_uLastRightRelease = 0;
    QTimer m_timerStartup;
    QTimer m_timerStatus;
    MainWindowCommandRunner m_commands;
    std::unique_ptr<QWidget> m_pVarnixHDControls;
    std::unique_ptr<QWidget> m_pQ7TControls;
    QString m_strCaptureFolder; // the recording dialog's folder, kept between openings
    // Last: it stops first, before anything its jobs report to goes away.
    SessionRunner m_runner;
};
