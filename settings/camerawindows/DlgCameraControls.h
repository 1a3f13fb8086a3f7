#pragma once

#include "console/MainWindowCommands.h"
#include "console/session/UnitContext.h"
#include "settings/camerawindows/CameraControlsTable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgCameraControls;
}

class QPushButton;

// A modeless panel of maintenance commands for the camera board of one camera. Every command does nothing
// without a client handle. The development buttons stay hidden until the kind's password check answers
// yes. Closing (close box, Enter, Escape) only asks the owner, through ControlsClosed, to end the window.
class DlgCameraControls : public QDialog {
    Q_OBJECT
public:
    ~DlgCameraControls() override;

    CameraWindowKind Kind() const { return m_kind; }
    const UnitContext& Unit() const { return m_unit; }
    // Runs one button's command (what a click does).
    void Run(const CameraControl& control);

signals:
    void ControlsClosed();

public slots:
    void accept() override;
    void reject() override;

protected:
    DlgCameraControls(CameraWindowKind kind, const UnitContext& unit, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* Button(const CameraControl& control) const;
    void ShowVersion();
    void RotateView();
    void UnlockDevelopmentMode();

    std::unique_ptr<Ui::DlgCameraControls> m_ui;
    const CameraWindowKind m_kind;
    const UnitContext m_unit;
    MainWindowCommandRunner m_commands;
};

// "VarnixHD Camera Controls".
class DlgVarnixHDCameraControls final : public DlgCameraControls {
    Q_OBJECT
public:
    explicit DlgVarnixHDCameraControls(const UnitContext& unit, QWidget* parent = nullptr)
        : DlgCameraControls(CameraWindowKind::VarnixHD, unit, parent)
    {
    }
};

// "Q7T Camera Controls": the VarnixHD panel without the VarnixHD-only buttons.
class DlgQ7TCameraControls final : public DlgCameraControls {
    Q_OBJECT
public:
    explicit DlgQ7TCameraControls(const UnitContext& unit, QWidget* parent = nullptr)
        : DlgCameraControls(CameraWindowKind::Q7T, unit, parent)
    {
    }
};
