#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The map picker's texts and the values it reads from the map page.
namespace GeoTagForm {

inline constexpr const char* kPageFile = "googlemaps.htm";
inline constexpr const char* kLoading = "Loading...";
inline constexpr const char* kEngineFailed = "The map cannot be shown: the browser engine did not start or stopped.";
inline constexpr const char* kPageFailed = "The map cannot be shown: the page googlemaps.htm did not load.";

// The map's tile and place-search addresses: Config.ini [Map] TileAddress and SearchAddress, else the public
// OpenStreetMap services.
struct MapAddresses {
    std::string tiles;
    std::string search;
};
MapAddresses ReadMapAddresses(const std::filesystem::path& configFile);

// "%0.8f" without the locale.
std::string FormatCoordinate(double value);
// The status line: both coordinates joined by ", ".
std::string PositionText(double latitude, double longitude);

// The query keys of the page address, in order (the place name as it stands; the caller encodes the query).
std::vector<std::pair<std::string, std::string>> PageQuery(
    const std::string& placeName, double latitude, double longitude, const MapAddresses& addresses);

// "CurrLocation": the value split at ";" with empty pieces dropped must leave exactly two decimal numbers
// (latitude first), each whole and finite; anything else is not a position.
std::optional<std::pair<double, double>> ParseCurrentLocation(std::string_view value);

// "SearchSuccess": split the same way, exactly one piece "1" gives 1 (found), "2" gives -1 (nothing found);
// anything else gives 0 (still searching).
int ParseSearchResult(std::string_view value);

} // namespace GeoTagForm
