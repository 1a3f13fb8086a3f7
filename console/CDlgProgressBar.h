#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace Ui {
class CDlgProgressBar;
}

// The modeless busy indicator: a bar that cycles about once a second while its owner is kept disabled. The
// indicator itself stays usable; with a Cancel button it emits Cancelled when the user presses it.
class CDlgProgressBar : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTickPeriod { 10 };

    explicit CDlgProgressBar(QWidget* parent = nullptr);
    ~CDlgProgressBar() override;

    // Disables the owner's window and shows the indicator, with a Cancel button when cancellable.
    bool Show(QWidget* owner, bool cancellable = false);
    // Hides the indicator and enables the owner again if it was enabled when the indicator opened.
    void Close();
    void SetPos(int32_t position);
    // The text above the bar.
    void SetText(const QString& text);
    int32_t Position() const;

signals:
    void Cancelled();

private:
    void OnTick();

    std::unique_ptr<Ui::CDlgProgressBar> m_ui;
    QPointer<QWidget> m_pOwner;
    bool m_bOwnerWasEnabled = false;
    int32_t m_nPos = 0;
    QTimer m_timer;
};
