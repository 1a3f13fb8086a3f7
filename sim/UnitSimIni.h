#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The INI text of the unit's records and requests: a "[section]" line, then one "key=value" line
// per key, every line ended by CR LF.
namespace UnitSimIni {

using Keys = std::vector<std::pair<std::string, std::string>>;

struct Section {
    std::string name;
    Keys keys;
};

std::string Text(const std::vector<Section>& sections);
// The value of a key (blanks around it removed); section and key are found regardless of case.
std::optional<std::string> Value(std::string_view text, std::string_view section, std::string_view key);

} // namespace UnitSimIni
