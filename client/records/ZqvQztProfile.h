#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZqvIniFile;

// One file of an engine-profile upload: where it is read from and the name the unit stores it under.
struct ZqvProfileFile {
    std::string path;
    std::string name;
    int32_t size = 0;
};

inline constexpr int32_t kProfileNameBlockSize = 256;

// The files an engine-profile upload sends, in order: the profile itself, then the data files that its keys
// name, which must be plain file names inside the profile's folder. Files that are missing, not regular or
// empty are left out. False when a name is not a plain file name or does not fit its name block (with its 0
// byte), or a file is too large to announce.
bool ListQztProfileFiles(const std::string& profilePath, const ZqvIniFile& profile, std::vector<ZqvProfileFile>& files);
