/*
 * Edits the camera-switching document through working copies: m_workingCamera copies the selected
 * mode and m_workingProfile the selected profile of it, while text fields hold Min, Max, time,
 * frames and the M0 command. Camera, profile and M0 edits each have their own add/edit state;
 * SaveProfile and SaveM0 store into the working camera, and only SaveCamera writes the working
 * camera back into the document. Refill reloads the working copies from the document at the
 * current selection.
 */
#include "settings/cameraswitching/CameraSettingForm.h"

#include "foundation/NumberText.h"

#include <cstdio>

CameraSettingLoad CameraSettingForm::Open(const std::filesystem::path& path)
{
    const CameraSettingLoad load = m_document.LoadFromFile(path);
    // A fresh document selects its first camera and profile and no M0 command, and drops any edit
    // still open.
    m_iSelectedCamera = 0;
    m_iSelectedProfile = 0;
    m_iSelectedM0 = -1;
    m_cameraState = m_profileState = m_m0State = EditState::Idle;
    Refill();
    return load;
}

std::string CameraSettingForm::CameraLabel(int32_t index)
{
    char text[32];
    // Zero-padded to three digits: 7 gives "Camera007".
    std::snprintf(text, sizeof text, "Camera%03d", index);
    return text;
}

std::string CameraSettingForm::ProfileLabel(int32_t index)
{
    char text[32];
    std::snprintf(text, sizeof text, "Profile%03d", index);
    return text;
}

void CameraSettingForm::ClearDetails()
{
    m_workingProfile.Reset();
    m_sTime.clear();
    m_sFrames.clear();
}

void CameraSettingForm::ShowWorkingProfile()
{
    // An out-of-range profile index, -1 included, clears the profile fields instead of failing.
    if (ValidIndex(m_iSelectedProfile, m_workingCamera.m_arrProfile.size())) {
        m_workingProfile = m_workingCamera.m_arrProfile[static_cast<std::size_t>(m_iSelectedProfile)];
        m_sTime = FormatInt(m_workingProfile.m_iTimeSwitching);
        m_sFrames = FormatInt(m_workingProfile.m_iNumFrameSwitching);
    } else {
        ClearDetails();
    }
}

void CameraSettingForm::ShowWorkingCamera()
{
    m_sMin = FormatInt(m_workingCamera.m_iMinALS);
    m_sMax = FormatInt(m_workingCamera.m_iMaxALS);
    ShowWorkingProfile();
}

void CameraSettingForm::Refill()
{
    if (ValidCamera(m_iSelectedCamera)) {
        m_workingCamera = m_document.m_arrCameraSettingALS[static_cast<std::size_t>(m_iSelectedCamera)];
        ShowWorkingCamera();
    } else {
        m_workingCamera.Reset();
        ClearDetails();
    }
}

void CameraSettingForm::ClickCamera(int32_t row)
{
    if (CameraBusy())
        return;
    if (!ValidCamera(row)) {
        m_iSelectedCamera = -1;
        return;
    }
    m_iSelectedCamera = row;
    // The profile index is kept from the previous camera, so the new camera shows its profile at
    // that index, or nothing when it has fewer.
    m_workingCamera = m_document.m_arrCameraSettingALS[static_cast<std::size_t>(row)];
    ShowWorkingCamera();
    m_sM0.clear();
    m_iSelectedM0 = -1;
}

void CameraSettingForm::ClickProfile(int32_t row)
{
    if (m_profileState != EditState::Idle)
        return;
    if (!ValidIndex(row, m_workingCamera.m_arrProfile.size())) {
        m_iSelectedProfile = -1;
        return;
    }
    m_iSelectedProfile = row;
    ShowWorkingProfile();
}

void CameraSettingForm::ClickM0(int32_t row)
{
    if (m_m0State != EditState::Idle)
        return;
    if (!ValidIndex(row, m_workingCamera.m_arrM0Setting.size())) {
        m_iSelectedM0 = -1;
        return;
    }
    m_iSelectedM0 = row;
    m_sM0 = m_workingCamera.m_arrM0Setting[static_cast<std::size_t>(row)];
}

void CameraSettingForm::AddCamera()
{
    m_cameraState = EditState::Adding;
    m_iCameraEditIndex = -1;
    m_workingCamera.Reset();
    m_workingProfile.Reset();
    m_iSelectedProfile = -1;
    m_iSelectedM0 = -1;
    m_sMin.clear();
    m_sMax.clear();
    m_sM0.clear();
    // A new camera starts with empty lists and the default texts 20 for time and 3 for frames.
    m_sTime = "20";
    m_sFrames = "3";
}

bool CameraSettingForm::EditCamera()
{
    if (!ValidCamera(m_iSelectedCamera))
        return false;
    m_cameraState = EditState::Editing;
    m_iCameraEditIndex = m_iSelectedCamera;
    m_workingCamera = m_document.m_arrCameraSettingALS[static_cast<std::size_t>(m_iSelectedCamera)];
    ShowWorkingCamera();
    return true;
}

void CameraSettingForm::DeleteCamera()
{
    if (CameraBusy() || !ValidCamera(m_iSelectedCamera))
        return;
    auto& modes = m_document.m_arrCameraSettingALS;
    modes.erase(modes.begin() + m_iSelectedCamera);
    // The selection falls back to the previous camera; deleting the first leaves -1, and Refill
    // then empties the working camera.
    --m_iSelectedCamera;
    Refill();
    m_sMin.clear();
    m_sMax.clear();
}

std::string CameraSettingForm::SaveCamera()
{
    if (!CameraBusy())
        return {};
    // An open M0 edit is stored first, and its refusal stops the whole save with the edits still
    // open; an open profile edit is stored next.
    if (m_m0State != EditState::Idle) {
        if (std::string problem = SaveM0(); !problem.empty())
            return problem;
    }
    if (m_profileState != EditState::Idle)
        SaveProfile();
    if (m_sMin.empty() || m_sMax.empty())
        return "Min, Max can not empty.";
    // Equal Min and Max pass; only Min greater than Max is refused.
    if (ParseLeadingInt(m_sMin) > ParseLeadingInt(m_sMax))
        return "Min can not be larger Max.";
    m_workingCamera.m_iMinALS = ParseLeadingInt(m_sMin);
    m_workingCamera.m_iMaxALS = ParseLeadingInt(m_sMax);
    auto& modes = m_document.m_arrCameraSettingALS;
    // An added camera is appended, but the Refill below shows the camera still selected, not the
    // new one.
    if (m_cameraState == EditState::Adding)
        modes.push_back(m_workingCamera);
    else if (ValidCamera(m_iCameraEditIndex))
        modes[static_cast<std::size_t>(m_iCameraEditIndex)] = m_workingCamera;
    else
        return "The camera being edited no longer exists.";
    m_cameraState = EditState::Idle;
    m_iCameraEditIndex = -1;
    Refill();
    return {};
}

void CameraSettingForm::AddM0()
{
    m_m0State = EditState::Adding;
    m_iM0EditIndex = -1;
    m_sM0.clear();
}

bool CameraSettingForm::EditM0()
{
    if (!CanDeleteM0())
        return false;
    m_m0State = EditState::Editing;
    m_iM0EditIndex = m_iSelectedM0;
    m_sM0 = m_workingCamera.m_arrM0Setting[static_cast<std::size_t>(m_iSelectedM0)];
    return true;
}

void CameraSettingForm::DeleteM0()
{
    // The M0 edit state and selection are reset even when nothing was deleted.
    if (CanDeleteM0())
        m_workingCamera.m_arrM0Setting.erase(m_workingCamera.m_arrM0Setting.begin() + m_iSelectedM0);
    m_m0State = EditState::Idle;
    m_iSelectedM0 = -1;
    m_sM0.clear();
}

std::string CameraSettingForm::SaveM0()
{
    // Empty text is refused before the single-command check.
    if (m_sM0.empty())
        return "Can not add an empty M0.";
    if (!IsSingleM0Command(m_sM0))
        return CameraSettingTexts::kM0OneCommand;
    auto& commands = m_workingCamera.m_arrM0Setting;
    if (m_m0State == EditState::Adding)
        commands.push_back(m_sM0);
    else if (ValidIndex(m_iM0EditIndex, commands.size()))
        commands[static_cast<std::size_t>(m_iM0EditIndex)] = m_sM0;
    // An edit whose index is out of range stores nothing, yet the edit is still closed.
    m_m0State = EditState::Idle;
    m_iM0EditIndex = -1;
    m_iSelectedM0 = -1;
    m_sM0.clear();
    return {};
}

void CameraSettingForm::AddProfile()
{
    m_profileState = EditState::Adding;
    m_iProfileEditIndex = -1;
    m_workingProfile.Reset();
    m_sTime = "20";
    m_sFrames = "3";
}

bool CameraSettingForm::EditProfile()
{
    if (!CanDeleteProfile())
        return false;
    m_profileState = EditState::Editing;
    m_iProfileEditIndex = m_iSelectedProfile;
    ShowWorkingProfile();
    return true;
}

void CameraSettingForm::DeleteProfile()
{
    if (m_profileState != EditState::Idle || !CanDeleteProfile())
        return;
    auto& profiles = m_workingCamera.m_arrProfile;
    profiles.erase(profiles.begin() + m_iSelectedProfile);
    // Deleting the first profile keeps index 0, which then shows the next profile; otherwise the
    // previous one is selected. Example: deleting profile 0 of three shows the former profile 1.
    if (m_iSelectedProfile != 0)
        --m_iSelectedProfile;
    ShowWorkingProfile();
}

void CameraSettingForm::SaveProfile()
{
    if (m_profileState == EditState::Idle)
        return;
    // Time and frames are read from the text fields at save time, so the profile gets whatever the
    // fields hold then.
    m_workingProfile.m_iTimeSwitching = ParseLeadingInt(m_sTime);
    m_workingProfile.m_iNumFrameSwitching = ParseLeadingInt(m_sFrames);
    auto& profiles = m_workingCamera.m_arrProfile;
    if (m_profileState == EditState::Adding)
        profiles.push_back(m_workingProfile);
    else if (ValidIndex(m_iProfileEditIndex, profiles.size()))
        profiles[static_cast<std::size_t>(m_iProfileEditIndex)] = m_workingProfile;
    m_profileState = EditState::Idle;
    m_iProfileEditIndex = -1;
}

SensorRegisterList& CameraSettingForm::Registers(Sensor sensor)
{
    // Register edits change only the working profile; they reach the working camera through
    // SaveProfile, which stores only while a profile add or edit is open.
    return sensor == Sensor::IR ? m_workingProfile.m_arrIRSetting : m_workingProfile.m_arrColorSetting;
}

bool CameraSettingForm::ValidRegisterRow(Sensor sensor, int32_t row) const
{
    const SensorRegisterList& list
        = sensor == Sensor::IR ? m_workingProfile.m_arrIRSetting : m_workingProfile.m_arrColorSetting;
    return ValidIndex(row, list.size());
}

void CameraSettingForm::AddRegister(Sensor sensor, SensorRegisterEntry entry)
{
    Registers(sensor).push_back(entry);
}

bool CameraSettingForm::ReplaceRegister(Sensor sensor, int32_t row, SensorRegisterEntry entry)
{
    if (!ValidRegisterRow(sensor, row))
        return false;
    Registers(sensor)[static_cast<std::size_t>(row)] = entry;
    return true;
}

bool CameraSettingForm::DeleteRegister(Sensor sensor, int32_t row)
{
    if (!ValidRegisterRow(sensor, row))
        return false;
    Registers(sensor).erase(Registers(sensor).begin() + row);
    return true;
}

bool CameraSettingForm::Import(const std::filesystem::path& path)
{
    if (CameraBusy())
        return false;
    ZqvCameraSettingManager read;
    // A file that does not read as Imported leaves the document untouched.
    if (read.LoadFromFile(path) != CameraSettingLoad::Imported)
        return false;
    m_document = std::move(read);
    // The camera index is kept while the profile index returns to 0 before the working copies are
    // reloaded.
    m_iSelectedProfile = 0;
    Refill();
    return true;
}
