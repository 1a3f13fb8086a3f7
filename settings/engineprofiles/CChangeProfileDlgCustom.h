#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <filesystem>
#include <memory>

namespace Ui {
class CChangeProfileDlgCustom;
}

// Uploads a profile kept in the local profile folder, or switches the unit to another of its profiles.
class CChangeProfileDlgCustom : public QDialog {
    Q_OBJECT
public:
    // profileFolder: the local profile folder (the program folder's QztProfile).
    CChangeProfileDlgCustom(const UnitContext& unit, std::filesystem::path profileFolder, QWidget* parent = nullptr);
    ~CChangeProfileDlgCustom() override;

private:
    void FillDeviceProfiles();
    void OnUpload();
    void OnChange();
    void Message(const char* text);

    std::unique_ptr<Ui::CChangeProfileDlgCustom> m_ui;
    UnitContext m_unit;
    std::filesystem::path m_profileFolder;
};
