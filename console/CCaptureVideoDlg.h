#pragma once

#include "console/recording/ZqvThreadVarnixRecvWriteVideo.h"
#include "console/session/UnitContext.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

class LiveVideoLoan;
class ZqvThreadVarnixRecvLiveVideo;

namespace Ui {
class CCaptureVideoDlg;
}

// The recording values kept between openings of the recording dialog.
struct CaptureVideoValues {
    int32_t splitByFrames = 0;
    int32_t framesPerFile = 1080;
    int32_t queueLength = 30; // read from Config.ini each time the dialog opens
};

struct CaptureVideoSettings {
    // Where [QueueWriteVideo] Count is read; empty: Config.ini in the program folder.
    std::filesystem::path configFile;
};

// "Capture Video": shows both live streams in two previews and records them into numbered MJPEG files,
// one writer thread per stream, fed by the live worker. The previews are drawn on a loan of the live video,
// which the opener pauses before the dialog runs and the dialog resumes. When the live video is withdrawn
// (Disconnect), the dialog ends its writers, drops the unit and closes.
class CCaptureVideoDlg : public QDialog {
    Q_OBJECT
public:
    using Settings = CaptureVideoSettings;
    static constexpr const char* kQueueSection = "QueueWriteVideo";

    // previews: null for none.
    CCaptureVideoDlg(QWidget* parent, const UnitContext& unit, ZqvThreadVarnixRecvLiveVideo* liveWorker,
        LiveVideoLoan* previews, const QString& folder, Settings settings = {});
    ~CCaptureVideoDlg() override;

    static CaptureVideoValues& ProgramValues();

    QString OutputFolder() const { return m_strFolder; }
    bool IsRecording() const { return m_pWriters[0] != nullptr || m_pWriters[1] != nullptr; }

public slots:
    void done(int result) override;

private:
    class WriterEvents;
    static constexpr std::size_t kInfrared = 0;
    static constexpr std::size_t kColour = 1;

    void UpdateControls();
    void OnBrowse();
    void OnStartStop();
    void StartRecording();
    void StopRecording();
    void OnProgress(bool colour);
    void OnRollOver();
    void OnFailed(bool colour, const QString& reason);
    void OnFinished(bool colour);
    // Detaches the writer from the live worker, waits for it to end and deletes it.
    void EndWriter(std::size_t stream);
    void ShowCounters(std::size_t stream);
    // Closing: every writer writes what it holds and ends; the previews are let go of.
    void Release();
    void OnWithdrawn();

    std::unique_ptr<Ui::CCaptureVideoDlg> m_ui;
    UnitContext m_unit; // without a handle once the live video was withdrawn
    ZqvThreadVarnixRecvLiveVideo* m_pLiveWorker; // null once the live video was withdrawn
    LiveVideoLoan* const m_pPreviews;
    const Settings m_settings;
    QString m_strFolder;
    int32_t m_nNextFileNumber = 0;
    std::unique_ptr<WriterEvents> m_events;
    std::array<std::unique_ptr<ZqvThreadVarnixRecvWriteVideo>, 2> m_pWriters;
    bool m_bReleased = false;
};

// The main window's "Capture Video": engine off and live video type -1 while the dialog (a child of parent)
// runs on a loan of liveWindow's live video; afterwards the live views get the video back and the folder
// chosen is kept in folder. Nothing when liveWindow has no live video to lend.
void RunCaptureVideo(QWidget* parent, QWidget* liveWindow, const UnitContext& unit,
    ZqvThreadVarnixRecvLiveVideo* liveWorker, QString& folder);
