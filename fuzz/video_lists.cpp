// Any bytes as VideoLists.ini: the reader ends, every video lies within the counts' caps, and every file
// name is one of the file's values.
#include "settings/videosource/VideoListProfiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// libFuzzer calls this once per input; any abort marks the input as failing, and returning 0
// accepts it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The path is built once per process, and the process id in its name keeps parallel fuzzing
    // processes from sharing one file.
    static const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("video_lists_fuzz_" + std::to_string(getpid()) + ".ini");
    {
        // The inner block closes the stream, so the bytes are on disk before the reader opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The input is kept as text so file names can still be checked against it after the file is
    // removed.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<Profile> profiles = VideoListProfiles::ReadVideoListProfiles(file);
    // The file is removed before any check, so an abort leaves no file behind.
    std::filesystem::remove(file);
    if (profiles.size() > 256)
        std::abort();
    for (const Profile& profile : profiles) {
        if (profile.name.size() < 5 || profile.videos.size() > 256)
            std::abort();
        for (const ProfileVideo& video : profile.videos) {
            if (video.name.empty() || video.name.size() > 513
                || video.infraredFiles.size() > static_cast<std::size_t>(VideoListProfiles::kMaxFilesPerVideo)
                || video.colorFiles.size() > static_cast<std::size_t>(VideoListProfiles::kMaxFilesPerVideo))
                std::abort();
            for (const auto* files : { &video.infraredFiles, &video.colorFiles }) {
                for (const std::string& name : *files) {
                    // A name must occur somewhere in the input bytes, so every file name the
                    // reader returns comes from the file's own text.
                    if (name.empty() || name.size() > 259 || text.find(name) == std::string_view::npos)
                        std::abort();
                }
            }
        }
    }
    return 0;
}
