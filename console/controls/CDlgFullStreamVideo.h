#pragma once

#include <QDialog>
#include <QTimer>

#include <chrono>
#include <cstdint>

class CBmpStatic;
class LiveVideoLoan;

struct FullStreamVideoSettings {
    std::chrono::milliseconds resumeDelay { 1000 };
};

// One live stream over the whole screen, on the live video borrowed from the main window. The opener
// pauses the worker and opens the window modally with the stream (0 = infrared, 1 = colour) and the ruler
// value; the window takes the stream, resumes the worker a second later, and on closing lets go of its
// view and leaves the worker paused until the loan is given back. The window closes when the live video
// is withdrawn.
class CDlgFullStreamVideo : public QDialog {
    Q_OBJECT
public:
    using Settings = FullStreamVideoSettings;

    CDlgFullStreamVideo(
        QWidget* parent, LiveVideoLoan& liveVideo, int32_t stream, int32_t ruler, Settings settings = {});
    ~CDlgFullStreamVideo() override;

    CBmpStatic& View() { return *m_pView; }

    // Double click on a live view of window: the stream over the whole screen while window's live video
    // can be borrowed.
    static void Open(QWidget* window, int32_t stream, int32_t ruler, Settings settings = {});

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Attach();
    void Detach();

    LiveVideoLoan& m_liveVideo;
    const int32_t m_nStream;
    const int32_t m_nRuler;
    Settings m_settings;
    CBmpStatic* m_pView;
    QTimer m_timerResume;
    bool m_bAttached = false;
};
