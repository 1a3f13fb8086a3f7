/*
 * Holds the map picker's text work. It reads the tile and search addresses from the configuration,
 * formats coordinates without the locale, builds the page's query pairs, and parses the
 * semicolon-separated values the page writes into its inputs. Both parsers share one splitter and
 * one strict number reader.
 */
#include "administration/browser/GeoTagForm.h"

#include "platform/PrivateProfile.h"

#include <charconv>
#include <cmath>

namespace GeoTagForm {

namespace {

constexpr int32_t kAddressBufferSize = 1024;
constexpr int kCoordinateDecimals = 8;

// Splits at ";" and drops empty pieces. For example, "12.5;;-3;" gives "12.5" and "-3", and text
// with no ";" gives itself as one piece.
std::vector<std::string_view> Pieces(std::string_view value)
{
    std::vector<std::string_view> pieces;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        if (end != 0)
            pieces.push_back(value.substr(0, end));
        if (end == std::string_view::npos)
            break;
        value.remove_prefix(end + 1);
    }
    return pieces;
}

std::optional<double> WholeNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12.5x" and " 12" fail. from_chars accepts no leading
    // "+" and does accept "inf" and "nan", which isfinite then rejects.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

MapAddresses ReadMapAddresses(const std::filesystem::path& configFile)
{
    // Each default applies when its key is absent from the [Map] section.
    return { GetPrivateProfileString("Map", "TileAddress", "https://tile.openstreetmap.org/{z}/{x}/{y}.png",
                 kAddressBufferSize, configFile),
        GetPrivateProfileString(
            "Map", "SearchAddress", "https://nominatim.openstreetmap.org/search", kAddressBufferSize, configFile) };
}

std::string FormatCoordinate(double value)
{
    char text[400];
    // Fixed notation with 8 decimals, e.g. 48.1 gives "48.10000000". A double never needs more
    // than the 400 bytes; if to_chars fails, the result is empty.
    const auto [end, error]
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kCoordinateDecimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string PositionText(double latitude, double longitude)
{
    return FormatCoordinate(latitude) + ", " + FormatCoordinate(longitude);
}

std::vector<std::pair<std::string, std::string>> PageQuery(
    const std::string& placeName, double latitude, double longitude, const MapAddresses& addresses)
{
    return {
        { "Name", placeName },
        { "latitude", FormatCoordinate(latitude) },
        { "longitude", FormatCoordinate(longitude) },
        { "item1", "Move Marker to Here" },
        { "item2", "Zoom In" },
        { "item3", "Zoom Out" },
        { "item4", "Zoom Here" },
        { "item5", "Center Pin" },
        { "item2", "Center Pin" },
        { "tiles", addresses.tiles },
        { "search", addresses.search },
    };
}

std::optional<std::pair<double, double>> ParseCurrentLocation(std::string_view value)
{
    const std::vector<std::string_view> pieces = Pieces(value);
    // One piece or three pieces are not a position, even if each is a number.
    if (pieces.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = WholeNumber(pieces[0]);
    const std::optional<double> longitude = WholeNumber(pieces[1]);
    if (!latitude || !longitude)
        return std::nullopt;
    return std::pair { *latitude, *longitude };
}

int ParseSearchResult(std::string_view value)
{
    const std::vector<std::string_view> pieces = Pieces(value);
    // "1;" gives 1 because the empty piece is dropped; "1;2" gives 0.
    if (pieces.size() != 1)
        return 0;
    if (pieces[0] == "1")
        return 1;
    return pieces[0] == "2" ? -1 : 0;
}

} // namespace GeoTagForm
