#pragma once

#include "console/session/UnitContext.h"
#include "console/ShownText.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgBarCode;
}

// "Serial Number" of the unit's main board, read and written on the main control channel.
class CDlgBarCode : public QDialog {
    Q_OBJECT
public:
    explicit CDlgBarCode(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgBarCode() override;

private:
    void OnSet();

    UnitContext m_unit;
    std::unique_ptr<Ui::CDlgBarCode> m_ui;
    ShownText m_number; // the board's number as shown
};
