#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CHealthInforDlg;
}

// "Health Information": the health report of the unit (mode 0) or of its camera board (mode 1), in a
// scrolling read-only text.
class CHealthInforDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode : int32_t { ModeUnit = 0, ModeCamera = 1 };

    CHealthInforDlg(const UnitContext& unit, int32_t mode, QWidget* parent = nullptr);
    ~CHealthInforDlg() override;

private:
    std::unique_ptr<Ui::CHealthInforDlg> m_ui;
};
