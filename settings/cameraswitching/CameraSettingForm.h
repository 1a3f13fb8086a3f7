#pragma once

#include "settings/cameraswitching/CameraSettingTexts.h"
#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The model of the camera-switching editor: the document, the working camera and profile, the three nested
// edits and the field texts. Operations return the problem text of a refused step, empty when it went on.
class CameraSettingForm {
public:
    enum class EditState { Idle, Adding, Editing };
    enum class Sensor { IR, Color };

    virtual ~CameraSettingForm() = default;

    // Reads the working file; see CameraSettingTexts::AsksBeforeEmptyDocument.
    CameraSettingLoad Open(const std::filesystem::path& path);

    // Row labels of the camera and profile lists.
    static std::string CameraLabel(int32_t index);
    static std::string ProfileLabel(int32_t index);

    // Clicks on rows; -1 for empty space.
    void ClickCamera(int32_t row);
    void ClickProfile(int32_t row);
    void ClickM0(int32_t row);

    void AddCamera();
    // False when no camera is selected.
    bool EditCamera();
    bool CanDeleteCamera() const { return ValidCamera(m_iSelectedCamera); }
    void DeleteCamera();
    std::string SaveCamera();

    void AddM0();
    bool EditM0();
    bool CanDeleteM0() const { return ValidIndex(m_iSelectedM0, m_workingCamera.m_arrM0Setting.size()); }
    void DeleteM0();
    std::string SaveM0();

    void AddProfile();
    bool EditProfile();
    bool CanDeleteProfile() const { return ValidIndex(m_iSelectedProfile, m_workingCamera.m_arrProfile.size()); }
    void DeleteProfile();
    void SaveProfile();

    SensorRegisterList& Registers(Sensor sensor);
    // False (nothing changed) for a row out of range.
    bool ValidRegisterRow(Sensor sensor, int32_t row) const;
    void AddRegister(Sensor sensor, SensorRegisterEntry entry);
    bool ReplaceRegister(Sensor sensor, int32_t row, SensorRegisterEntry entry);
    bool DeleteRegister(Sensor sensor, int32_t row);

    // Yes on "Close": the camera being added or edited is saved; the problem text when it cannot be.
    std::string SaveCameraBeforeClose() { return SaveCamera(); }
    // Replaces the document by a file's when it reads; false (document unchanged) when it does not.
    bool Import(const std::filesystem::path& path);
    bool Export(const std::filesystem::path& path) const { return m_document.ExportToFile(path); }

    bool CameraBusy() const { return m_cameraState != EditState::Idle; }

    ZqvCameraSettingManager m_document;
    CameraSettingALS m_workingCamera;
    CameraSettingProfile m_workingProfile;
    int32_t m_iSelectedCamera = 0;
    int32_t m_iSelectedProfile = 0;
    int32_t m_iSelectedM0 = -1;
    EditState m_cameraState = EditState::Idle;
    EditState m_profileState = EditState::Idle;
    EditState m_m0State = EditState::Idle;

    // The fields: "Min ALS:", "Max ALS:", the M0 command, "Time :" and "frame(s)".
    std::string m_sMin;
    std::string m_sMax;
    std::string m_sM0;
    std::string m_sTime;
    std::string m_sFrames;

private:
    static bool ValidIndex(int32_t index, std::size_t size)
    {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    }
    bool ValidCamera(int32_t index) const { return ValidIndex(index, m_document.m_arrCameraSettingALS.size()); }
    void Refill();
    void ShowWorkingCamera();
    void ShowWorkingProfile();
    void ClearDetails();

    // Where the camera, profile and M0 edits were opened from.
    int32_t m_iCameraEditIndex = -1;
    int32_t m_iProfileEditIndex = -1;
    int32_t m_iM0EditIndex = -1;
};
