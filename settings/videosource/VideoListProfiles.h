#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One replay video of a profile on the unit's video server.
struct ProfileVideo {
    std::string name;
    std::vector<std::string> infraredFiles;
    int32_t infraredFileType = 1;
    std::vector<std::string> colorFiles;
    int32_t colorFileType = 1;
};

// One replay profile: its name ("<base>.ini") and its videos.
struct Profile {
    std::string name;
    std::vector<ProfileVideo> videos;
};

// VideoLists.ini in the program folder: [ProfileList] ArrayProfile lists the profiles' base names, the key
// "<base>.ini" of [ProfileList] counts the numbered sections of a profile, and each video's section holds Name,
// NumFile, IRFileType, ColorFileType and the File%03d / FileColor%03d pairs.
namespace VideoListProfiles {

// Counts read from the file are held to these; of a video's files only the keys present are read.
inline constexpr int32_t kMaxVideosPerProfile = 99; // numbered sections "<base>01" to "<base>99"
inline constexpr int32_t kMaxFilesPerVideo = 999; // "File001" to "File999"
// A larger file reads as an empty list.
inline constexpr std::uintmax_t kMaxFileSize = 1u << 20;

// The profiles of the file, in the order of ArrayProfile; a missing, empty or oversized file gives none.
std::vector<Profile> ReadVideoListProfiles(const std::filesystem::path& file);

// The position of the profile whose name equals name ignoring case, else -1.
int IndexOfProfile(const std::vector<Profile>& profiles, std::string_view name);

} // namespace VideoListProfiles
