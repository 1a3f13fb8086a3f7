#pragma once

#include "console/controls/ZoneList.h"
#include "settings/zones/ZoneConversion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The sensors in the zone calls.
enum class ZoneSensor : int32_t { Infrared = 0, Colour = 1 };

namespace ZoneSettingsTexts {
inline constexpr const char* kAskDeleteZone
    = "This action will delete the zone setting. Are you sure you want to delete it?";
inline constexpr const char* kAskDeleteAll
    = "This action will delete all zone settings. Are you sure you want to delete it?";

enum class Report { Set, Delete };
// "Set zone setting IR succ.", "Delete zone Color fail." and the like.
std::string ReportText(Report report, ZoneSensor sensor, bool ok);
// A list row: "Zone %d " when the list is filled, "Zone %d" for a zone just closed.
std::string ListItem(int32_t number, bool justClosed = false);
} // namespace ZoneSettingsTexts

// One sensor's side of the zone editor. The zones are held in the frame pixels they travel in, so zones
// that are not edited go back to the unit exactly as they came; the live view shows them converted
// through the picture's place in the view, which is known only once the view has shown a frame.
class ZoneSideForm {
public:
    void Load(ZoneList frameZones);
    // The size of the last frame the view showed (0 = none yet) and the view's client size.
    void SetGeometry(PixelSize frame, PixelSize view);

    // Drawing new zones and "Set" need the frame size; deleting does not.
    bool CanEdit() const { return m_mapping.has_value(); }
    const std::optional<ZoneMapping>& Mapping() const { return m_mapping; }

    // In frame pixels: what is sent.
    const ZoneList& Zones() const { return m_zones; }
    // In view pixels; empty while the frame size is unknown.
    ZoneList ViewZones() const;
    // A polygon drawn on the view, its points in the bars moved onto the picture. False while the frame
    // size is unknown or the list is full.
    bool AddFromView(const ZqvZone& viewZone);
    bool Remove(int32_t index);
    void Clear() { m_zones.Clear(); }

    // "Zone 1 " to "Zone n ".
    std::vector<std::string> ListTexts() const;

private:
    ZoneList m_zones;
    std::optional<ZoneMapping> m_mapping;
};
