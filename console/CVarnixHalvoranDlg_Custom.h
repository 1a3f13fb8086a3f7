#pragma once

#include "console/CDlgProgressBar.h"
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

    // The question asked before taking over the streams of another client; empty when no other client
    // holds a stream.
    static QString SessionQuestion(const tagRealtimeStatus& status);

    void* ClientHandle() const { return m_hClient.load(); }
    bool IsConnected() const { return m_bConnected != 0; }
    ZqvThreadVarnixRecvLiveVideo* LiveWorker() const { return m_pLiveWorker.get(); }
    RecordListController& Records() const { return *m_records; }
    int32_t RulerValue() const { return m_nRuler; }
    std::filesystem::path ConfigPath() const;

    // Button "Connect" / "Disconnect".
    void OnBnClickedConnect();
    void Disconnect();
    // The status poll (its timer; also called by tests).
    void OnStatusTimer();
    bool IsStatusPollRunning() const { return m_timerStatus.isActive(); }
    std::chrono::milliseconds StatusPollPeriod() const { return m_timerStatus.intervalAsDuration(); }
    std::chrono::milliseconds StatusPollRemaining() const { return m_timerStatus.remainingTimeAsDuration(); }
    // Starts the SSH client on the unit (Ctrl+Shift+P).
    void LaunchPutty();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static int LiveVideoCallback(void* user, int event, int, int);

    void Connect();
    // False when the Connect is to stop: the status cannot be read or the user keeps the other session.
    bool CheckExistingSession(const QString& address);
    void StartWorkers();
    void UpdateConnectState();
    void OnFrameArrived();
    void OnStartupTimer();
    void OnClose();
    void ToggleRuler();
    void ShowAbout();
    void ShowMessage(const QString& text);

    std::unique_ptr<Ui::CVarnixHalvoranDlg_Custom> m_ui;
    const Settings m_settings;
    std::atomic<void*> m_hClient { nullptr };
    std::unique_ptr<ZqvThreadVarnixRecvPlate> m_pPlateWorker;
    std::unique_ptr<ZqvThreadVarnixRecvLiveVideo> m_pLiveWorker;
    std::unique_ptr<RecordListController> m_records;
    CDlgProgressBar m_dlgProgress;
    int32_t m_bConnected = 0;
    int32_t m_nRuler = 1;
    quint64 m_uLastRightRelease = 0;
    QTimer m_timerStartup;
    QTimer m_timerStatus;
};
