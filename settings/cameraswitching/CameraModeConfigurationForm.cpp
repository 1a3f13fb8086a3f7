/*
 * Splits a camera-switching document into two editable lists, for modes numbered 0 and 1, and sets
 * the other modes aside with the positions they held; Merged puts them back at those positions.
 * Open and Import both go through Split, which also resets the selection memory. Each list tracks
 * its valid selection, the last position reported and the last valid one, and Plus uses the last
 * two to pick the mode it copies.
 */
#include "settings/cameraswitching/CameraModeConfigurationForm.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // Lengths are compared first; each char goes through unsigned char because tolower is
    // undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

void CameraModeConfigurationForm::Split(const ZqvCameraSettingManager& document)
{
    m_document = ZqvCameraSettingManager();
    m_document.m_iMinTimeSwitchCameraALS = document.m_iMinTimeSwitchCameraALS;
    m_keptPositions.clear();
    for (auto& list : m_lists)
        list.clear();
    for (std::size_t i = 0; i < document.m_arrCameraSettingALS.size(); ++i) {
        const CameraSettingALS& mode = document.m_arrCameraSettingALS[i];
        if (mode.m_iMode == 0 || mode.m_iMode == 1) {
            m_lists[static_cast<std::size_t>(mode.m_iMode)].push_back(mode);
        } else {
            m_document.m_arrCameraSettingALS.push_back(mode);
            m_keptPositions.push_back(i);
        }
    }
    m_selected = { -1, -1 };
    m_lastSelected = { 0, 0 };
    m_lastValid = { -1, -1 };
}

CameraSettingLoad CameraModeConfigurationForm::Open(const std::filesystem::path& path)
{
    ZqvCameraSettingManager document;
    const CameraSettingLoad load = document.LoadFromFile(path);
    Split(document);
    return load;
}

bool CameraModeConfigurationForm::Import(const std::filesystem::path& path)
{
    ZqvCameraSettingManager document;
    if (document.LoadFromFile(path) != CameraSettingLoad::Imported)
        return false;
    Split(document);
    return true;
}

ZqvCameraSettingManager CameraModeConfigurationForm::Merged() const
{
    ZqvCameraSettingManager merged;
    merged.m_iMinTimeSwitchCameraALS = m_document.m_iMinTimeSwitchCameraALS;
    auto& modes = merged.m_arrCameraSettingALS;
    for (const auto& list : m_lists)
        modes.insert(modes.end(), list.begin(), list.end());
    // Kept positions rise in document order, so inserting them in that order puts each back where
    // it stood, clamped to the end when the lists shrank. Example: A (mode 0), K (mode 5), B (mode
    // 1) splits into [A], [B] and K kept at 1; merging builds [A,B] and inserts K at 1, giving
    // [A,K,B].
    for (std::size_t k = 0; k < m_keptPositions.size(); ++k) {
        const std::size_t at = std::min(m_keptPositions[k], modes.size());
        modes.insert(modes.begin() + static_cast<std::ptrdiff_t>(at), m_document.m_arrCameraSettingALS[k]);
    }
    return merged;
}

std::vector<std::string> CameraModeConfigurationForm::NameEntries(int32_t list)
{
    std::vector<std::string> names;
    int32_t position = 0;
    for (CameraSettingALS& mode : List(list)) {
        // The generated name is written into the mode itself, so it stays on export; the second
        // unnamed entry becomes "Name 1".
        if (mode.m_sName.empty())
            mode.m_sName = "Name " + FormatInt(position);
        names.push_back(mode.m_sName);
        ++position;
    }
    return names;
}

void CameraModeConfigurationForm::Sort(int32_t list)
{
    auto& modes = List(list);
    // Each pass swaps into position i any later mode with a smaller MinALS. Example with MinALS
    // 30,10,20: i=0 swaps with 20 and then with 10, giving 10,20,30; i=1 needs no swap.
    for (std::size_t i = 0; i + 1 < modes.size(); ++i) {
        for (std::size_t j = modes.size() - 1; j > i; --j) {
            if (modes[i].m_iMinALS > modes[j].m_iMinALS)
                std::swap(modes[i], modes[j]);
        }
    }
}

void CameraModeConfigurationForm::Select(int32_t list, int32_t position)
{
    const auto at = static_cast<std::size_t>(list);
    // The last reported position is kept even when it is -1 or out of range; only a valid one
    // updates m_lastValid.
    m_lastSelected[at] = position;
    m_selected[at] = Valid(list, position) ? position : -1;
    if (m_selected[at] >= 0)
        m_lastValid[at] = position;
}

void CameraModeConfigurationForm::SetEnabled(int32_t list, int32_t position, bool enabled)
{
    if (Valid(list, position))
        List(list)[static_cast<std::size_t>(position)].m_bEnable = enabled;
}

void CameraModeConfigurationForm::Rename(int32_t list, const std::string& name)
{
    if (HasSelection(list) && !name.empty())
        List(list)[static_cast<std::size_t>(Selected(list))].m_sName = name;
}

std::string CameraModeConfigurationForm::Plus(int32_t list, const std::string& typedName)
{
    const auto at = static_cast<std::size_t>(list);
    // The selection is cleared even when the name is refused.
    m_selected[at] = -1;
    if (typedName.empty())
        return "Name can not be empty";
    // The copy source is the last reported position, or the last valid one when -1 was reported;
    // when neither is valid a default mode is used.
    int32_t source = m_lastSelected[at];
    if (source == -1)
        source = m_lastValid[at];
    CameraSettingALS mode;
    if (Valid(list, source))
        mode = List(list)[static_cast<std::size_t>(source)];
    // Only a name equal to the source's, ignoring case, gets the suffix: copying "Day" as "DAY"
    // gives "DAY-Copy".
    mode.m_sName = EqualIgnoringCase(typedName, mode.m_sName) ? typedName + "-Copy" : typedName;
    mode.m_iMode = list;
    List(list).push_back(std::move(mode));
    Sort(list);
    return {};
}

bool CameraModeConfigurationForm::Minus(int32_t list)
{
    if (!HasSelection(list))
        return false;
    const auto at = static_cast<std::size_t>(list);
    List(list).erase(List(list).begin() + m_selected[at]);
    m_selected[at] = -1;
    m_lastValid[at] = -1;
    return true;
}

bool CameraModeConfigurationForm::Replace(int32_t list, int32_t position, const CameraSettingALS& mode)
{
    if (!Valid(list, position))
        return false;
    List(list)[static_cast<std::size_t>(position)] = mode;
    Sort(list);
    return true;
}

void CameraModeConfigurationForm::ThresholdChanged(const std::string& text)
{
    m_document.m_iMinTimeSwitchCameraALS = ParseLeadingInt(text);
}

bool CameraModeConfigurationForm::ThresholdLeft(const std::string& text)
{
    // A text whose value is 0 resets the threshold to the document default; false tells the caller
    // to show that value again.
    if (ParseLeadingInt(text) != 0)
        return true;
    m_document.m_iMinTimeSwitchCameraALS = ZqvCameraSettingManager::kDefaultMinTimeSwitch;
    return false;
}
