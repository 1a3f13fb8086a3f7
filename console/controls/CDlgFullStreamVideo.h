#pragma once

#include <QDialog>
#include <QTimer>

#include <chrono>
#include <cstdint>

class CBmpStatic;
class LiveVideoFeed;

struct FullStreamVideoSettings {
    std::chrono::milliseconds resumeDelay { 1000 };
    // Longest wait on closing for the view worker to hand over a frame it is drawing.
    std::chrono::milliseconds drawingWait { 1000 };
};

// One live stream over the whole screen. The opener gives the worker, the stream (0 = infrared, 1 = colour)
// and the ruler value, pauses the worker and opens the window modally; the window takes the stream's targets, resumes
// the worker a second later, and on closing clears the targets and leaves the worker paused for the opener.
class CDlgFullStreamVideo : public QDialog {
    Q_OBJECT
public:
    using Settings = FullStreamVideoSettings;

    CDlgFullStreamVideo(
        QWidget* parent, LiveVideoFeed* liveVideo, int32_t stream, int32_t ruler, Settings settings = {});
    ~CDlgFullStreamVideo() override;

    CBmpStatic& View() { return *m_pView; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Attach();
    void Detach();

    LiveVideoFeed* const m_pLiveVideo;
    const int32_t m_nStream;
    const int32_t m_nRuler;
    Settings m_settings;
    CBmpStatic* m_pView;
    QTimer m_timerResume;
    bool m_bAttached = false;
};
