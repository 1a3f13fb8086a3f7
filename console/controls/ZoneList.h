#pragma once

#include "client/include/PelmarondClient64.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

inline bool operator==(const ZqvZone& a, const ZqvZone& b)
{
    return a.iNumPoint == b.iNumPoint && a.iDirection == b.iDirection
        && std::equal(std::begin(a.PointX), std::end(a.PointX), std::begin(b.PointX))
        && std::equal(std::begin(a.PointY), std::end(a.PointY), std::begin(b.PointY));
}

// Detection zones as a value: the polygons the live view draws and the zone editor edits, in the records
// the library sends and receives.
class ZoneList {
public:
    static constexpr int32_t kMaxZones = 1024;
    static constexpr int32_t kMaxPoints = 64;

    ZoneList() = default;
    // The zones of an array the library handed over (the caller frees the array).
    static ZoneList FromArray(const ZqvZone* zones, int32_t count)
    {
        ZoneList list;
        if (zones != nullptr && count > 0)
            list.m_zones.assign(zones, zones + std::min(count, kMaxZones));
        return list;
    }

    int32_t Count() const { return static_cast<int32_t>(m_zones.size()); }
    bool Empty() const { return m_zones.empty(); }
    const ZqvZone& operator[](int32_t index) const { return m_zones[static_cast<std::size_t>(index)]; }
    // The records in the layout the library takes; null when there are none.
    ZqvZone* Data() { return m_zones.empty() ? nullptr : m_zones.data(); }
    auto begin() const { return m_zones.begin(); }
    auto end() const { return m_zones.end(); }

    // False when the list already holds kMaxZones zones.
    bool Append(const ZqvZone& zone)
    {
        if (Count() >= kMaxZones)
            return false;
        m_zones.push_back(zone);
        return true;
    }
    // False for an index outside the list.
    bool Remove(int32_t index)
    {
        if (index < 0 || index >= Count())
            return false;
        m_zones.erase(m_zones.begin() + index);
        return true;
    }
    void Clear() { m_zones.clear(); }

    friend bool operator==(const ZoneList&, const ZoneList&) = default;

private:
    std::vector<ZqvZone> m_zones;
};
