/*
 * Shows a modeless busy indicator. Show disables the owner's top-level window, shows the dialog
 * and starts a timer whose ticks sweep the bar. Close stops the timer, hides the dialog and
 * re-enables the owner.
 */
#include "console/CDlgProgressBar.h"

#include "ui_CDlgProgressBar.h"

CDlgProgressBar::CDlgProgressBar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::CDlgProgressBar>())
{
    m_ui->setupUi(this);
    setModal(false);
    m_ui->progressBar->setRange(0, 100);
    m_ui->buttonCancel->hide();
    m_timer.setInterval(kTickPeriod);
    connect(&m_timer, &QTimer::timeout, this, &CDlgProgressBar::OnTick);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CDlgProgressBar::Cancelled);
}

CDlgProgressBar::~CDlgProgressBar() = default;

bool CDlgProgressBar::Show(QWidget* owner, bool cancellable)
{
    m_pOwner = owner != nullptr ? owner->window() : nullptr;
    // This is recorded before the window is disabled, so that Close re-enables only a window that
    // was enabled to begin with.
    m_bOwnerWasEnabled = m_pOwner != nullptr && m_pOwner->isEnabled();
    if (m_pOwner != nullptr)
        m_pOwner->setEnabled(false);
    setEnabled(true); // a child window of the owner is disabled with it unless enabled again
    m_ui->buttonCancel->setVisible(cancellable);
    show();
    m_ui->labelProgressText->clear();
    m_ui->labelPercent->clear();
    // Each Show restarts the sweep from an empty bar.
    m_nPos = 0;
    m_timer.start();
    return true;
}

void CDlgProgressBar::Close()
{
    m_timer.stop();
    hide();
    if (m_pOwner != nullptr && m_bOwnerWasEnabled)
        m_pOwner->setEnabled(true);
}

void CDlgProgressBar::SetText(const QString& text)
{
    m_ui->labelProgressText->setText(text);
}

void CDlgProgressBar::SetPos(int32_t position)
{
    m_ui->progressBar->setValue(position);
}

int32_t CDlgProgressBar::Position() const
{
    return m_ui->progressBar->value();
}

void CDlgProgressBar::OnTick()
{
    // The bar runs from 0 to 100 and then wraps, so one sweep takes 101 ticks of kTickPeriod (10
    // ms), about a second.
    SetPos(m_nPos);
    if (++m_nPos > 100)
        m_nPos = 0;
}
