/*
 * Edits a copy of one camera mode for the profile editor. Rows are kept as index lists into the
 * mode's vectors rather than as copies: m_exposureRows points at timed profiles and m_staticRows
 * at entries of the static IR or color lists, newest first. Every insert or erase therefore
 * adjusts the stored indexes so each row keeps pointing at its own entry, while M0 command rows
 * are the command vector read backwards. Mode returns the edited copy.
 */
#include "settings/cameraswitching/CameraModeProfileForm.h"

#include "foundation/NumberText.h"
#include "settings/cameraswitching/CameraSettingTexts.h"

#include <algorithm>
#include <utility>

namespace {

// The value of the first entry of a register, as "%d"; empty when the list has none.
std::string ValueText(const SensorRegisterList& list, int32_t id)
{
    // Only the first entry with the id counts; the text is empty when there is none, which is how
    // a row shows a missing shutter or gain.
    const auto found
        = std::find_if(list.begin(), list.end(), [id](const SensorRegisterEntry& entry) { return entry.id == id; });
    return found != list.end() ? FormatInt(found->value) : std::string();
}

bool ValidRow(int32_t row, std::size_t size)
{
    return row >= 0 && static_cast<std::size_t>(row) < size;
}

} // namespace

CameraModeProfileForm::CameraModeProfileForm(CameraSettingALS mode)
    : m_mode(std::move(mode))
{
    // Walking backwards puts the last profile in the top row; profiles with no register in either
    // list get no row but keep their place in m_arrProfile.
    for (std::size_t i = m_mode.m_arrProfile.size(); i-- > 0;) {
        const CameraSettingProfile& profile = m_mode.m_arrProfile[i];
        if (!profile.m_arrIRSetting.empty() || !profile.m_arrColorSetting.empty())
            m_exposureRows.push_back(i);
    }
    // OV rows come first, then IR, each newest first: color [a,b] and IR [c] give rows OV b, OV a,
    // IR c.
    for (std::size_t i = m_mode.m_staticProfile.m_arrColorSetting.size(); i-- > 0;)
        m_staticRows.push_back({ View::OV, i });
    for (std::size_t i = m_mode.m_staticProfile.m_arrIRSetting.size(); i-- > 0;)
        m_staticRows.push_back({ View::IR, i });
}

const std::vector<std::pair<int32_t, std::string>>& CameraModeProfileForm::Registers()
{
    // Built once on the first call and returned by reference.
    static const std::vector<std::pair<int32_t, std::string>> registers {
        { kShutter, "Shutter" },
        { kGain, "Gain" },
        { 1000, "Auto Exposure" },
        { 1001, "Color In Mono" },
    };
    return registers;
}

std::string CameraModeProfileForm::NameOf(int32_t id)
{
    for (const auto& [known, name] : Registers()) {
        if (known == id)
            return name;
    }
    return {};
}

bool CameraModeProfileForm::SetMax(int32_t value)
{
    // Equal ends are allowed: with Min 100, SetMax(100) succeeds and SetMax(50) returns false.
    if (value < m_mode.m_iMinALS)
        return false;
    m_mode.m_iMaxALS = value;
    return true;
}

bool CameraModeProfileForm::SetMin(int32_t value)
{
    if (value > m_mode.m_iMaxALS)
        return false;
    m_mode.m_iMinALS = value;
    return true;
}

std::vector<std::string> CameraModeProfileForm::CommandRows() const
{
    return { m_mode.m_arrM0Setting.rbegin(), m_mode.m_arrM0Setting.rend() };
}

std::string CameraModeProfileForm::CommandOfRow(int32_t row) const
{
    const auto& commands = m_mode.m_arrM0Setting;
    // Row r is index size-1-r: with three commands, row 0 is the last one stored.
    return ValidRow(row, commands.size()) ? commands[commands.size() - 1 - static_cast<std::size_t>(row)] : "";
}

std::string CameraModeProfileForm::CommitCommand(int32_t row, const std::string& text)
{
    // The text is checked before the row is looked at, so a refused text leaves the commands
    // unchanged.
    if (!IsSingleM0Command(text))
        return CameraSettingTexts::kM0OneCommand;
    auto& commands = m_mode.m_arrM0Setting;
    if (ValidRow(row, commands.size())) {
        const std::size_t at = commands.size() - 1 - static_cast<std::size_t>(row);
        if (text.empty())
            commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(at));
        else
            commands[at] = text;
    } else if (!text.empty()) {
        // A text with no valid row is appended and so appears as the top row; an empty text with
        // no row changes nothing.
        commands.push_back(text);
    }
    return {};
}

bool CameraModeProfileForm::DeleteCommand(int32_t row)
{
    auto& commands = m_mode.m_arrM0Setting;
    if (!ValidRow(row, commands.size()))
        return false;
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(commands.size() - 1 - static_cast<std::size_t>(row)));
    return true;
}

std::vector<CameraModeProfileForm::ExposureRow> CameraModeProfileForm::ExposureRows() const
{
    std::vector<ExposureRow> rows;
    // Each row is in range here, so the optional from ExposureFields always holds a value.
    for (std::size_t row = 0; row < m_exposureRows.size(); ++row)
        rows.push_back(*ExposureFields(static_cast<int32_t>(row)));
    return rows;
}

std::optional<CameraModeProfileForm::ExposureRow> CameraModeProfileForm::ExposureFields(int32_t row) const
{
    if (!ValidRow(row, m_exposureRows.size()))
        return std::nullopt;
    const CameraSettingProfile& profile = m_mode.m_arrProfile[m_exposureRows[static_cast<std::size_t>(row)]];
    // The IR list wins when it holds anything; otherwise the row shows the color list as OV.
    const bool ir = !profile.m_arrIRSetting.empty();
    const SensorRegisterList& list = ir ? profile.m_arrIRSetting : profile.m_arrColorSetting;
    return ExposureRow { ir ? View::IR : View::OV, ValueText(list, kShutter), ValueText(list, kGain) };
}

bool CameraModeProfileForm::SetExposure(int32_t row, View view, const std::string& shutter, const std::string& gain)
{
    if (!ValidRow(row, m_exposureRows.size()))
        return false;
    CameraSettingProfile& profile = m_mode.m_arrProfile[m_exposureRows[static_cast<std::size_t>(row)]];
    // Both lists are cleared, so any other registers of this profile are dropped, and the pair
    // moves between lists when the view changes.
    profile.m_arrIRSetting.clear();
    profile.m_arrColorSetting.clear();
    (view == View::IR ? profile.m_arrIRSetting : profile.m_arrColorSetting)
        = { { kShutter, ParseLeadingInt(shutter) }, { kGain, ParseLeadingInt(gain) } };
    return true;
}

std::string CameraModeProfileForm::CanAddExposure(const std::string& shutter, const std::string& gain) const
{
    return shutter.empty() || gain.empty() ? "Shutter or Gain value can not be empty" : "";
}

void CameraModeProfileForm::AddExposure(View view, const std::string& shutter, const std::string& gain)
{
    CameraSettingProfile profile;
    (view == View::IR ? profile.m_arrIRSetting : profile.m_arrColorSetting)
        = { { kShutter, ParseLeadingInt(shutter) }, { kGain, ParseLeadingInt(gain) } };
    // New profiles get a switching time of 1 and 10 frames; the profile goes to the end of
    // m_arrProfile while its row goes to the top.
    profile.m_iTimeSwitching = 1;
    profile.m_iNumFrameSwitching = 10;
    m_mode.m_arrProfile.push_back(std::move(profile));
    m_exposureRows.insert(m_exposureRows.begin(), m_mode.m_arrProfile.size() - 1);
}

bool CameraModeProfileForm::DeleteExposure(int32_t row)
{
    if (!ValidRow(row, m_exposureRows.size()))
        return false;
    const std::size_t profile = m_exposureRows[static_cast<std::size_t>(row)];
    m_mode.m_arrProfile.erase(m_mode.m_arrProfile.begin() + static_cast<std::ptrdiff_t>(profile));
    m_exposureRows.erase(m_exposureRows.begin() + row);
    // Indexes above the erased profile shift down by one. Example: rows [4,2,0], deleting row 1
    // erases profile 2 and leaves [3,0].
    for (std::size_t& index : m_exposureRows) {
        if (index > profile)
            --index;
    }
    return true;
}

SensorRegisterList& CameraModeProfileForm::StaticList(View view)
{
    return view == View::IR ? m_mode.m_staticProfile.m_arrIRSetting : m_mode.m_staticProfile.m_arrColorSetting;
}

const SensorRegisterList& CameraModeProfileForm::StaticList(View view) const
{
    return view == View::IR ? m_mode.m_staticProfile.m_arrIRSetting : m_mode.m_staticProfile.m_arrColorSetting;
}

std::vector<CameraModeProfileForm::StaticRow> CameraModeProfileForm::StaticRows() const
{
    std::vector<StaticRow> rows;
    for (const StaticBinding& binding : m_staticRows) {
        // Ids not in Registers() show an empty name.
        const SensorRegisterEntry& entry = StaticList(binding.view)[binding.index];
        rows.push_back({ binding.view, NameOf(entry.id), FormatInt(entry.value) });
    }
    return rows;
}

bool CameraModeProfileForm::ValidStaticRow(int32_t row) const
{
    return ValidRow(row, m_staticRows.size());
}

std::optional<SensorRegisterEntry> CameraModeProfileForm::StaticEntry(int32_t row) const
{
    if (!ValidStaticRow(row))
        return std::nullopt;
    const StaticBinding& binding = m_staticRows[static_cast<std::size_t>(row)];
    return StaticList(binding.view)[binding.index];
}

void CameraModeProfileForm::RemoveStaticEntry(View view, std::size_t index)
{
    SensorRegisterList& list = StaticList(view);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (StaticBinding& binding : m_staticRows) {
        // Only bindings into the same list and past the erased index shift; callers drop or rebind
        // the erased row's own binding before this, since it would otherwise point at the
        // following entry.
        if (binding.view == view && binding.index > index)
            --binding.index;
    }
}

bool CameraModeProfileForm::MoveStatic(int32_t row, View view)
{
    if (!ValidStaticRow(row))
        return false;
    StaticBinding& binding = m_staticRows[static_cast<std::size_t>(row)];
    // Moving a row to the list it already uses succeeds with no change.
    if (binding.view == view)
        return true;
    // The entry is copied out and the row rebound to the end of the target list before the old
    // entry is removed, so the row keeps its place in m_staticRows and RemoveStaticEntry no longer
    // finds it in the old list.
    const SensorRegisterEntry entry = StaticList(binding.view)[binding.index];
    const StaticBinding old = binding;
    binding = { view, StaticList(view).size() };
    StaticList(view).push_back(entry);
    RemoveStaticEntry(old.view, old.index);
    return true;
}

bool CameraModeProfileForm::SetStaticRegister(int32_t row, int32_t id)
{
    // Negative ids are refused; any other id is stored, named or not.
    if (!ValidStaticRow(row) || id < 0)
        return false;
    const StaticBinding& binding = m_staticRows[static_cast<std::size_t>(row)];
    StaticList(binding.view)[binding.index].id = id;
    return true;
}

bool CameraModeProfileForm::SetStaticValue(int32_t row, const std::string& value)
{
    if (!ValidStaticRow(row))
        return false;
    const StaticBinding& binding = m_staticRows[static_cast<std::size_t>(row)];
    StaticList(binding.view)[binding.index].value = ParseLeadingInt(value);
    return true;
}

std::string CameraModeProfileForm::CanAddStatic(const std::string& value) const
{
    // Only emptiness is checked; the text is parsed later by ParseLeadingInt.
    return value.empty() ? "Value can not be empty" : "";
}

void CameraModeProfileForm::AddStatic(View view, int32_t id, const std::string& value)
{
    StaticList(view).push_back({ id, ParseLeadingInt(value) });
    // The entry goes to the end of its list and the row to the top.
    m_staticRows.insert(m_staticRows.begin(), StaticBinding { view, StaticList(view).size() - 1 });
}

bool CameraModeProfileForm::DeleteStatic(int32_t row)
{
    if (!ValidStaticRow(row))
        return false;
    const StaticBinding binding = m_staticRows[static_cast<std::size_t>(row)];
    m_staticRows.erase(m_staticRows.begin() + row);
    RemoveStaticEntry(binding.view, binding.index);
    return true;
}
