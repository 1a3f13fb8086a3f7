#pragma once

#include "settings/cameraswitching/CameraSettingForm.h"

#include <QDialog>

#include <filesystem>
#include <memory>

class QTableWidget;

namespace Ui {
class CDlgCameraSetting;
}

// The camera-switching editor of VarnixHD cameras: the document's cameras with their light ranges, M0
// commands and timed sensor profiles. "Apply To Camera" writes the document to its working file and closes
// with OK.
class CDlgCameraSetting : public QDialog {
    Q_OBJECT
public:
    CDlgCameraSetting(const std::filesystem::path& documentPath, QWidget* parent = nullptr);
    ~CDlgCameraSetting() override;

    // Before the editor is shown: a document that exists but cannot be read is replaced by an empty one
    // only when the operator agrees; false when the editor is not to open.
    bool ConfirmDocument();
    int exec() override;

    const CameraSettingForm& Form() const { return m_form; }

private:
    using Sensor = CameraSettingForm::Sensor;

    // Shows the form; the list just clicked keeps its rows.
    void UpdateControls(const QTableWidget* clicked = nullptr);
    void FillRegisters(QTableWidget* table, const SensorRegisterList& list);
    static void SelectRow(QTableWidget* table, int32_t row);

    void OnCameraDelete();
    void OnM0Delete();
    void OnProfileDelete();
    void OnRegisterAdd(Sensor sensor);
    void OnRegisterEdit(Sensor sensor);
    void OnRegisterDelete(Sensor sensor);
    void OnApply();
    void OnClose();
    void OnImport();
    void OnExport();
    bool WriteAndAccept();
    void Message(const std::string& text);
    QTableWidget* Table(Sensor sensor) const;

    std::unique_ptr<Ui::CDlgCameraSetting> m_ui;
    std::filesystem::path m_documentPath;
    CameraSettingForm m_form;
    CameraSettingLoad m_load = CameraSettingLoad::Missing;
};
