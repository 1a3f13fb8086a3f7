/*
 * Moves the live video's draw targets between the owner's views and a borrower's. Lend records the
 * feed and the owner's views, Borrow clears both targets and creates the single loan, the loan's
 * Show points streams at its own views, and the loan's destructor calls GiveBack, which restores
 * the owner's views and undoes the loan's pause. Views a worker may still draw into after the
 * bounded wait are parked, and the timer deletes them once neither stream is drawing.
 */
#include "console/controls/LiveVideoHandOver.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoFeed.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <thread>

LiveVideoLender::LiveVideoLender(QWidget* owner, Settings settings)
    : QObject(owner)
    , m_settings(settings)
    , m_pParkedTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("liveVideoLender"));
    m_pParkedTimer->setInterval(m_settings.parkedCheck);
    connect(m_pParkedTimer, &QTimer::timeout, this, &LiveVideoLender::CheckParked);
}

LiveVideoLender::~LiveVideoLender()
{
    // Withdraw runs first so that a live loan is cut off and its views parked before the parked
    // views are freed.
    Withdraw();
    DeleteParked();
}

LiveVideoLender* LiveVideoLender::Of(QWidget* window)
{
    // Checks only direct children at each level while walking up, so a dialog finds the lender of
    // a window above it.
    for (QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* lender = widget->findChild<LiveVideoLender*>(QString(), Qt::FindDirectChildrenOnly))
            return lender;
    }
    return nullptr;
}

bool LiveVideoLender::RunOnLoan(QWidget* window, const std::function<QDialog*(LiveVideoLoan&)>& makeDialog)
{
    LiveVideoLender* lender = Of(window);
    std::unique_ptr<LiveVideoLoan> loan = lender != nullptr ? lender->Borrow() : nullptr;
    if (!loan)
        return false;
    // The QPointer becomes null if the dialog went with its parent during exec, and the delete
    // below is then a no-op.
    const QPointer<QDialog> dialog = makeDialog(*loan);
    if (dialog != nullptr)
        dialog->exec();
    delete dialog.data(); // lets go of the loan's views before the loan is given back
    return true;
}

void LiveVideoLender::Lend(LiveVideoFeed* feed, CBmpStatic* infrared, CBmpStatic* colour)
{
    Withdraw();
    DeleteParked(); // the worker that could still draw into them has stopped
    m_pFeed = feed;
    m_homeViews = { infrared, colour };
}

void LiveVideoLender::Withdraw()
{
    if (LiveVideoLoan* loan = std::exchange(m_pLoan, nullptr)) {
        loan->m_pLender = nullptr;
        // The loan is detached first so its later calls return early; its views are parked only
        // when a stream still draws after the wait.
        if (!ClearTargets())
            Park(std::move(loan->m_views));
        loan->m_views.clear();
        emit loan->Withdrawn();
    }
    m_pFeed = nullptr;
    m_homeViews = {};
    m_pParkedTimer->stop(); // no worker to ask any more: parked views wait for the next Lend or the end
}

std::unique_ptr<LiveVideoLoan> LiveVideoLender::Borrow()
{
    // One loan at a time, and none without a feed.
    if (m_pFeed == nullptr || m_pLoan != nullptr)
        return nullptr;
    std::unique_ptr<LiveVideoLoan> loan(new LiveVideoLoan(*this));
    m_pLoan = loan.get();
    m_pFeed->SetStreamTarget(0, nullptr);
    m_pFeed->SetStreamTarget(1, nullptr);
    return loan;
}

bool LiveVideoLender::ClearTargets()
{
    // Targets first: a view worker that sees no target afterwards cannot pick a view up again, and one
    // that took it before is drawing until it hands the frame over.
    m_pFeed->SetStreamTarget(0, nullptr);
    m_pFeed->SetStreamTarget(1, nullptr);
    // Polls every 2 milliseconds until neither stream is drawing or drawingWait has passed,
    // blocking the GUI thread meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + m_settings.drawingWait;
    for (;;) {
        if (!m_pFeed->IsStreamDrawing(0) && !m_pFeed->IsStreamDrawing(1))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void LiveVideoLender::GiveBack(LiveVideoLoan& loan)
{
    loan.LetGo();
    m_pLoan = nullptr;
    // Only reached while the loan is attached, which Withdraw ends before clearing m_pFeed, so the
    // feed is set here.
    m_pFeed->SetStreamTarget(0, m_homeViews[0]);
    m_pFeed->SetStreamTarget(1, m_homeViews[1]);
    if (loan.m_bPaused)
        m_pFeed->Resume();
}

void LiveVideoLender::Park(std::vector<QPointer<CBmpStatic>> views)
{
    for (const QPointer<CBmpStatic>& view : views) {
        if (view == nullptr)
            continue;
        view->hide();
        // Once unparented, the view is no longer deleted with its window; m_parked owns it from
        // here on.
        view->setParent(nullptr);
        m_parked.emplace_back(view.data());
    }
    if (!m_parked.empty() && m_pFeed != nullptr)
        m_pParkedTimer->start();
}

void LiveVideoLender::CheckParked()
{
    // Parked views are freed only on a tick when neither stream draws; otherwise the next tick
    // tries again.
    if (m_pFeed == nullptr || m_pFeed->IsStreamDrawing(0) || m_pFeed->IsStreamDrawing(1))
        return;
    DeleteParked();
}

void LiveVideoLender::DeleteParked()
{
    m_pParkedTimer->stop();
    // Clearing the vector destroys every parked view.
    m_parked.clear();
}

LiveVideoLoan::~LiveVideoLoan()
{
    if (m_pLender != nullptr)
        m_pLender->GiveBack(*this);
}

void LiveVideoLoan::Show(int32_t stream, CBmpStatic* view)
{
    if (m_pLender == nullptr)
        return;
    // A null view is not recorded but still clears the stream's target.
    if (view != nullptr)
        m_views.emplace_back(view);
    m_pLender->m_pFeed->SetStreamTarget(stream, view);
}

void LiveVideoLoan::SetRuler(int32_t ruler)
{
    if (m_pLender != nullptr)
        m_pLender->m_pFeed->SetRuler(ruler);
}

void LiveVideoLoan::Pause()
{
    if (m_pLender == nullptr)
        return;
    m_bPaused = true;
    m_pLender->m_pFeed->Pause();
}

void LiveVideoLoan::Resume()
{
    if (m_pLender == nullptr)
        return;
    m_bPaused = false;
    m_pLender->m_pFeed->Resume();
}

void LiveVideoLoan::LetGo()
{
    // With no views shown, the loan has nothing that could still be drawn into, so there is no
    // wait.
    if (m_pLender == nullptr || m_views.empty())
        return;
    if (!m_pLender->ClearTargets())
        m_pLender->Park(std::move(m_views));
    m_views.clear();
}
