#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgResizeOverviewImage;
}

// Edits the unit's overview-image resizing: enable flag, recommended width and JPEG quality.
class CDlgResizeOverviewImage : public QDialog {
    Q_OBJECT
public:
    explicit CDlgResizeOverviewImage(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgResizeOverviewImage() override;

private:
    void ApplyEnabling();
    void OnApply();

    std::unique_ptr<Ui::CDlgResizeOverviewImage> m_ui;
    UnitContext m_unit;
};
