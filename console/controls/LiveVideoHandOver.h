#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBmpStatic;
class LiveVideoFeed;
class LiveVideoLoan;
class QDialog;
class QTimer;
class QWidget;

struct LiveVideoHandOverSettings {
    // Longest wait, when views are let go of, for a view worker to hand over a frame it is drawing.
    std::chrono::milliseconds drawingWait { 1000 };
    // How often views kept past that wait are checked for being free.
    std::chrono::milliseconds parkedCheck { 20 };
};

// Lends the live video of the window that runs the live-video worker to another window that shows it in
// views of its own for a while (the zone editor, the full-stream view), one borrower at a time, and takes
// it back. The owner tells the lender about its worker and its own views, and withdraws them before the
// worker goes; a borrower that is withdrawn from learns it and stops using the worker.
//
// No view is drawn into after it is gone: views are let go of by clearing the targets and waiting, within
// a bound, until the view workers have handed over the frame they were drawing; a view still in use after
// the wait is taken out of its window and kept alive by the lender until the workers have let go of it.
// GUI thread only.
class LiveVideoLender : public QObject {
    Q_OBJECT
public:
    using Settings = LiveVideoHandOverSettings;

    // A child of the owner window, found by Of.
    explicit LiveVideoLender(QWidget* owner, Settings settings = {});
    ~LiveVideoLender() override;

    // The lender of the window or of one of its ancestors; null when there is none.
    static LiveVideoLender* Of(QWidget* window);
    // Borrows the live video of window's lender and runs the dialog made for the loan modally; the dialog
    // is deleted afterwards unless it went with its parent. False (nothing made) while there is nothing to
    // lend.
    static bool RunOnLoan(QWidget* window, const std::function<QDialog*(LiveVideoLoan&)>& makeDialog);

    // Owner: the worker that now runs and the owner's views of stream 0 (infrared) and 1 (colour). The
    // worker that was withdrawn before has stopped.
    void Lend(LiveVideoFeed* feed, CBmpStatic* infrared, CBmpStatic* colour);
    // Owner, before its worker stops: a loan ends at once (its borrower is told) and nothing is lent any more.
    void Withdraw();
    bool HasFeed() const { return m_pFeed != nullptr; }
    bool IsLent() const { return m_pLoan != nullptr; }
    std::size_t ParkedViews() const { return m_parked.size(); }

    // Borrower: the owner's views are no longer drawn into. Null without a worker or while lent.
    std::unique_ptr<LiveVideoLoan> Borrow();

private:
    friend class LiveVideoLoan;

    // Clears every target; false when a view worker still draws after the bounded wait.
    bool ClearTargets();
    void GiveBack(LiveVideoLoan& loan);
    void Park(std::vector<QPointer<CBmpStatic>> views);
    void CheckParked();
    void DeleteParked();

    const Settings m_settings;
    LiveVideoFeed* m_pFeed = nullptr;
    std::array<CBmpStatic*, 2> m_homeViews {};
    LiveVideoLoan* m_pLoan = nullptr;
    std::vector<std::unique_ptr<CBmpStatic>> m_parked;
    QTimer* m_pParkedTimer;
};

// The borrower's side: points the streams at its views; given back when it goes (the owner's views drawn
// again, a pause it made undone).
class LiveVideoLoan : public QObject {
    Q_OBJECT
public:
    ~LiveVideoLoan() override;

    // False once the owner withdrew the live video: every call below then does nothing.
    bool Active() const { return m_pLender != nullptr; }
    // The stream's frames are drawn into view; null = into none.
    void Show(int32_t stream, CBmpStatic* view);
    void SetRuler(int32_t ruler);
    void Pause();
    void Resume();
    // No frame is drawn into the views shown so far once this returns; they may then be destroyed.
    void LetGo();

signals:
    // The owner withdrew the live video (Disconnect, the owner closing): the borrower stops using the unit.
    void Withdrawn();

private:
    friend class LiveVideoLender;
    explicit LiveVideoLoan(LiveVideoLender& lender)
        : m_pLender(&lender)
    {
    }

    LiveVideoLender* m_pLender;
    std::vector<QPointer<CBmpStatic>> m_views;
    bool m_bPaused = false;
};
