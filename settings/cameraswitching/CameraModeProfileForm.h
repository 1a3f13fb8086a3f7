#pragma once

#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The model of the camera-mode profile editor: one mode, its MCU commands (shown newest first), its
// exposure rows (one per timed profile that holds registers) and its static settings rows. Every row is
// bound to its entry by position.
class CameraModeProfileForm {
public:
    static constexpr int32_t kShutter = 0x9A200A;
    static constexpr int32_t kGain = 0x9A2009;
    static constexpr int32_t kSliderMax = 1000000;

    enum class View { IR, OV };
    struct ExposureRow {
        View view;
        std::string shutter;
        std::string gain;
    };
    struct StaticRow {
        View view;
        std::string name;
        std::string value;
    };

    explicit CameraModeProfileForm(CameraSettingALS mode);
    virtual ~CameraModeProfileForm() = default;

    // The register names of this editor, in the order the register box shows them.
    static const std::vector<std::pair<int32_t, std::string>>& Registers();
    // Empty for an id not in the map.
    static std::string NameOf(int32_t id);
    static const char* ViewText(View view) { return view == View::IR ? "IR" : "OV"; }

    const CameraSettingALS& Mode() const { return m_mode; }
    void SetEnable(bool enable) { m_mode.m_bEnable = enable; }

    // Light range: false (value unchanged) when the value would cross the other end.
    bool SetMax(int32_t value);
    bool SetMin(int32_t value);

    // MCU command rows, top first.
    std::vector<std::string> CommandRows() const;
    std::string CommandOfRow(int32_t row) const;
    // Commits the command field: with a row, a text replaces the entry and an empty one removes it; without,
    // a text is appended. The problem text when the command is refused.
    std::string CommitCommand(int32_t row, const std::string& text);
    bool DeleteCommand(int32_t row);

    std::vector<ExposureRow> ExposureRows() const;
    // The row's profile as shown in the fields; none for a row out of range.
    std::optional<ExposureRow> ExposureFields(int32_t row) const;
    // The fields changed while the row is selected: the row's profile holds exactly shutter and gain in the
    // list the view names.
    bool SetExposure(int32_t row, View view, const std::string& shutter, const std::string& gain);
    // "+": the problem text, or empty when the profile was added (its row at the top).
    std::string CanAddExposure(const std::string& shutter, const std::string& gain) const;
    void AddExposure(View view, const std::string& shutter, const std::string& gain);
    bool DeleteExposure(int32_t row);

    std::vector<StaticRow> StaticRows() const;
    bool ValidStaticRow(int32_t row) const;
    // The row's entry: its id (shown by name) and value.
    std::optional<SensorRegisterEntry> StaticEntry(int32_t row) const;
    bool MoveStatic(int32_t row, View view);
    bool SetStaticRegister(int32_t row, int32_t id);
    bool SetStaticValue(int32_t row, const std::string& value);
    std::string CanAddStatic(const std::string& value) const;
    void AddStatic(View view, int32_t id, const std::string& value);
    bool DeleteStatic(int32_t row);

private:
    struct StaticBinding {
        View view;
        std::size_t index;
    };
    SensorRegisterList& StaticList(View view);
    const SensorRegisterList& StaticList(View view) const;
    void RemoveStaticEntry(View view, std::size_t index);

    CameraSettingALS m_mode;
    // Top row first: the profile each exposure row stands for.
    std::vector<std::size_t> m_exposureRows;
    // Top row first: the entry each static row stands for.
    std::vector<StaticBinding> m_staticRows;
};
