#pragma once

#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The model of the camera-mode list: the modes of mode number 0 and 1 in two lists, the document's
// threshold, and the modes of any other number, which are kept at their places in the document.
class CameraModeConfigurationForm {
public:
    static constexpr int32_t kLists = 2;

    virtual ~CameraModeConfigurationForm() = default;

    // Reads the working file and splits it; see CameraSettingTexts::AsksBeforeEmptyDocument.
    CameraSettingLoad Open(const std::filesystem::path& path);
    // Replaces everything by a file's document when it reads; false (nothing changed) when it does not.
    bool Import(const std::filesystem::path& path);
    // The document made of the two lists and the kept modes.
    ZqvCameraSettingManager Merged() const;
    bool Export(const std::filesystem::path& path) const { return Merged().ExportToFile(path); }

    std::vector<CameraSettingALS>& List(int32_t list) { return m_lists[static_cast<std::size_t>(list)]; }
    const std::vector<CameraSettingALS>& List(int32_t list) const { return m_lists[static_cast<std::size_t>(list)]; }
    // Gives unnamed modes of the list the name "Name %d" with their position; the texts of its entries.
    std::vector<std::string> NameEntries(int32_t list);
    // Orders a list by MinALS, ascending (equal values never swap places with each other by themselves).
    void Sort(int32_t list);

    // A selection change: position -1 when none.
    void Select(int32_t list, int32_t position);
    // The list's selection cleared by the dialog itself (not a selection change).
    void ClearSelection(int32_t list) { m_selected[static_cast<std::size_t>(list)] = -1; }
    // A tick changed: the entry's enable flag follows at once.
    void SetEnabled(int32_t list, int32_t position, bool enabled);
    // Leaving "Name:" with text while an entry is selected.
    void Rename(int32_t list, const std::string& name);
    // "+": the problem text, or empty when a mode was added (the list is then sorted).
    std::string Plus(int32_t list, const std::string& typedName);
    // "-" after Yes: false when no entry is selected.
    bool Minus(int32_t list);
    bool HasSelection(int32_t list) const { return Valid(list, m_selected[static_cast<std::size_t>(list)]); }
    int32_t Selected(int32_t list) const { return m_selected[static_cast<std::size_t>(list)]; }
    // The profile editor closed with OK on a copy of the mode at position.
    bool Replace(int32_t list, int32_t position, const CameraSettingALS& mode);

    // "Time Threshold:" changed, and left: false (field and threshold set to 10) for a text of value 0.
    void ThresholdChanged(const std::string& text);
    bool ThresholdLeft(const std::string& text);
    int32_t Threshold() const { return m_document.m_iMinTimeSwitchCameraALS; }

private:
    bool Valid(int32_t list, int32_t position) const
    {
        return position >= 0 && static_cast<std::size_t>(position) < List(list).size();
    }
    void Split(const ZqvCameraSettingManager& document);

    // Holds the threshold and, in document order, the modes of other numbers.
    ZqvCameraSettingManager m_document;
    // Where each kept mode stood in the document read.
    std::vector<std::size_t> m_keptPositions;
    std::array<std::vector<CameraSettingALS>, kLists> m_lists;
    std::array<int32_t, kLists> m_selected { -1, -1 };
    std::array<int32_t, kLists> m_lastSelected { 0, 0 };
    std::array<int32_t, kLists> m_lastValid { -1, -1 };
};
