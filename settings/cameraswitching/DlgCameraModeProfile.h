#pragma once

#include "settings/cameraswitching/CameraModeProfileForm.h"

#include <QDialog>

#include <memory>

class QTableWidget;

namespace Ui {
class DlgCameraModeProfile;
}

// The editor of one camera mode of a Q7T camera: enable flag, light range, MCU commands, exposure rows
// (timed profiles) and static settings. "Save" closes with OK; the caller takes Mode() back.
class DlgCameraModeProfile : public QDialog {
    Q_OBJECT
public:
    DlgCameraModeProfile(const CameraSettingALS& mode, QWidget* parent = nullptr);
    ~DlgCameraModeProfile() override;

    const CameraSettingALS& Mode() const { return m_form.Mode(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using View = CameraModeProfileForm::View;

    void FillCommands();
    void FillExposure();
    void FillStatic();
    void OnMaxSlider(int position);
    void OnMinSlider(int position);
    void OnMaxLeft();
    void OnMinLeft();
    void CommitCommand();
    void OnDeleteCommand();
    void OnExposureRow();
    void OnExposureEdited();
    void OnExposurePlus();
    void OnExposureMinus();
    void OnStaticRow();
    void OnStaticView();
    void OnStaticRegister();
    void OnStaticValue();
    void OnStaticPlus();
    void OnStaticMinus();
    View ExposureView() const;
    View StaticView() const;
    void Message(const char* text);
    bool Confirm(const char* question);

    std::unique_ptr<Ui::DlgCameraModeProfile> m_ui;
    CameraModeProfileForm m_form;
    int m_commandRow = -1;
    int m_exposureRow = -1;
    int m_staticRow = -1;
};
