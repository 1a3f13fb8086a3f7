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

// The modeless busy indicator: a bar that cycles about once a second while its owner is kept disabled.
class CDlgProgressBar : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTickPeriod { 10 };

    explicit CDlgProgressBar(QWidget* parent = nullptr);
    ~CDlgProgressBar() override;

    // Disables the owner's window and shows the indicator.
    bool Show(QWidget* owner);
    // Hides the indicator and enables the owner again.
    void Close();
    void SetPos(int32_t position);
    // The text above the bar.
    void SetText(const QString& text);
    int32_t Position() const;

private:
    void OnTick();

    std::unique_ptr<Ui::CDlgProgressBar> m_ui;
    QPointer<QWidget> m_pOwner;
    int32_t m_nPos = 0;
    QTimer m_timer;
};
