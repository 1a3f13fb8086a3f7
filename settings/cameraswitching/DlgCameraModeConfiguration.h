#pragma once

#include "console/ShownText.h"
#include "settings/cameraswitching/CameraModeConfigurationForm.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <filesystem>
#include <memory>

class QListWidget;
class QLineEdit;

namespace Ui {
class DlgCameraModeConfiguration;
}

// The camera-switching editor of Q7T cameras: the modes of mode number 0 and 1 in two check lists. "Save"
// writes the document to its working file and closes with OK.
class DlgCameraModeConfiguration : public QDialog {
    Q_OBJECT
public:
    DlgCameraModeConfiguration(const std::filesystem::path& documentPath, QWidget* parent = nullptr);
    ~DlgCameraModeConfiguration() override;

    // As CDlgCameraSetting::ConfirmDocument.
    bool ConfirmDocument();
    int exec() override;

    const CameraModeConfigurationForm& Form() const { return m_form; }
    // Milliseconds after which a click that changed nothing clears a list's selection.
    static constexpr int kDeselectMs = 10;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Side {
        QListWidget* list;
        QLineEdit* name;
        ShownText shownName; // the selected mode's name as "Name:" was given it
        QTimer deselect;
        int pressedRow = -1;
    };

    void Fill(int32_t list);
    void OnSelectionChanged(int32_t list, int row);
    void OnNameEdited(int32_t list, const QString& text);
    void OnNameLeft(int32_t list);
    void OnPlus(int32_t list);
    void OnMinus(int32_t list);
    void OnOpenMode(int32_t list, int row);
    void OnThresholdLeft();
    void OnImport();
    void OnExport();
    void OnSave();
    void Message(const char* text);
    // A Yes/No question without a caption; true on Yes.
    bool Confirm(const char* question);

    std::unique_ptr<Ui::DlgCameraModeConfiguration> m_ui;
    std::filesystem::path m_documentPath;
    CameraModeConfigurationForm m_form;
    CameraSettingLoad m_load = CameraSettingLoad::Missing;
    std::array<Side, CameraModeConfigurationForm::kLists> m_sides;
};
