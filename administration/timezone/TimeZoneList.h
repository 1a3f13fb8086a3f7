#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class ZqvIniFile;

// A zone of the site's list: the name shown to the user and the zone name the unit takes.
struct TimeZone {
    std::string windowsName;
    std::string linuxName;
};

// TimeZoneList.ini: section TimeZoneList, key Count, and for i = 1 to Count the keys Window<i> and Linux<i>
// (each up to 255 characters). Only the indices of the Window<i> keys present are read, so a huge Count costs
// nothing and a hole in the numbering still works; an entry with an empty name is skipped.
std::vector<TimeZone> ReadTimeZoneList(const ZqvIniFile& ini);
// The list in a file; a missing or unreadable file gives none.
std::vector<TimeZone> LoadTimeZoneList(const std::filesystem::path& file);

// The first entry whose Linux name equals name regardless of case, else 0.
std::size_t IndexOfLinuxName(const std::vector<TimeZone>& zones, const std::string& name);
