/*
 * Builds the dialog's report and list texts and keeps one sensor's zones in frame pixels, moving
 * them into view pixels only through the optional mapping that SetGeometry sets.
 */
#include "settings/zones/ZoneSettingsForm.h"

#include <utility>

namespace ZoneSettingsTexts {

std::string ReportText(Report report, ZoneSensor sensor, bool ok)
{
    std::string text = report == Report::Set ? "Set zone setting " : "Delete zone ";
    text += sensor == ZoneSensor::Infrared ? "IR" : "Color";
    text += ok ? " succ." : " fail.";
    return text;
}

std::string ListItem(int32_t number, bool justClosed)
{
    // ListItem(3) gives "Zone 3 " and ListItem(3, true) gives "Zone 3", so a row added on closing
    // differs from a refilled row by its trailing space.
    return "Zone " + std::to_string(number) + (justClosed ? "" : " ");
}

} // namespace ZoneSettingsTexts

void ZoneSideForm::Load(ZoneList frameZones)
{
    m_zones = std::move(frameZones);
}

void ZoneSideForm::SetGeometry(PixelSize frame, PixelSize view)
{
    // Replaced on every call; a size with no picture area leaves no mapping, which blocks drawing
    // and Set.
    m_mapping = ZoneMapping::Make(frame, view);
}

ZoneList ZoneSideForm::ViewZones() const
{
    return m_mapping ? m_mapping->ListToView(m_zones) : ZoneList();
}

bool ZoneSideForm::AddFromView(const ZqvZone& viewZone)
{
    // Without a mapping nothing is appended; false also comes back when Append refuses the zone.
    return m_mapping && m_zones.Append(m_mapping->ZoneToFrame(viewZone));
}

bool ZoneSideForm::Remove(int32_t index)
{
    return m_zones.Remove(index);
}

std::vector<std::string> ZoneSideForm::ListTexts() const
{
    std::vector<std::string> texts;
    // Rows are numbered from 1 up to the count.
    for (int32_t number = 1; number <= m_zones.Count(); ++number)
        texts.push_back(ZoneSettingsTexts::ListItem(number));
    return texts;
}
