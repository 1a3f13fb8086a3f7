#pragma once

#include "console/session/UnitContext.h"
#include "foundation/ZqvThread.h"

#include "client/include/PelmarondClient64.h"

#include <QDialog>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Ui {
class CCameraRealtimeStatus;
}

// Reads the unit's realtime status once per period on its own thread and hands the label texts over by a
// queued signal, so it never waits for the GUI thread.
class RealtimeStatusPoller : public QObject, public ZqvThread {
    Q_OBJECT
public:
    RealtimeStatusPoller(void* handle, std::chrono::milliseconds period);
    ~RealtimeStatusPoller() override;

signals:
    void Texts(const QStringList& texts);

protected:
    void Run() override;

private:
    void* const m_hClient;
    const std::chrono::milliseconds m_period;
};

// The realtime-status window: who holds the unit's streams, its frame rates, camera status and source,
// refreshed every second.
class CCameraRealtimeStatus : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPeriod { 1000 };

    explicit CCameraRealtimeStatus(
        const UnitContext& unit, QWidget* parent = nullptr, std::chrono::milliseconds period = kPeriod);
    ~CCameraRealtimeStatus() override;

    // The seven label texts of one pass; a unit that did not answer shows so instead of values.
    static QStringList StatusTexts(const std::optional<tagRealtimeStatus>& status, int32_t ticking);

private:
    void ShowTexts(const QStringList& texts);

    std::unique_ptr<Ui::CCameraRealtimeStatus> m_ui;
    std::unique_ptr<RealtimeStatusPoller> m_poller;
};

class DialogOpeners;
// The console's own dialogs that the main window opens through the openers.
void RegisterConsoleDialogs(DialogOpeners& openers);
