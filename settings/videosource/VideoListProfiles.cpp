#include "settings/videosource/VideoListProfiles.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvStrTok.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <strings.h>
#include <system_error>

namespace VideoListProfiles {
namespace {

constexpr std::string_view kProfileList = "ProfileList";
// ArrayProfile is read up to 511 characters, Name up to 259; file names take the same room.
constexpr int32_t kArrayProfileSize = 512;
constexpr int32_t kNameSize = 260;
constexpr int32_t kFileNameSize = 260;
// Every video and file name read into the list, over all profiles: sections that several profiles share
// are read once per profile, and these keep the list's size bounded all the same.
constexpr std::size_t kMaxVideos = 4096;
constexpr std::size_t kMaxFileNames = 65536;

bool NamesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The number of a key "<prefix><decimal digits>", else 0.
int32_t KeyNumber(std::string_view key, std::string_view prefix)
{
    if (key.size() <= prefix.size() || !NamesEqual(key.substr(0, prefix.size()), prefix))
        return 0;
    const std::string_view digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return ParseLeadingInt(digits);
}

// The numbers i of the File%03d and FileColor%03d keys that the section holds, from 1 to last: the only
// numbers of 1 to NumFile that can give a file, however large NumFile is.
std::set<int32_t> FileNumbers(const ZqvIniFile& ini, std::string_view section, int32_t last)
{
    std::set<int32_t> numbers;
    for (const IniSection& s : ini.Sections()) {
        if (!NamesEqual(s.name, section))
            continue;
        for (const IniProperty& property : s.properties) {
            for (const int32_t i : { KeyNumber(property.key, "File"), KeyNumber(property.key, "FileColor") }) {
                if (i >= 1 && i <= last)
                    numbers.insert(i);
            }
        }
    }
    return numbers;
}

std::string NumberedKey(const char* format, int32_t i)
{
    char key[32];
    std::snprintf(key, sizeof key, format, i);
    return key;
}

// The sections of one profile's videos.
std::vector<std::string> SectionNames(const ZqvIniFile& ini, const std::string& base)
{
    std::vector<std::string> sections;
    if (base.find('_') != std::string::npos) {
        ZqvStrTok pieces(base, "_");
        for (std::string piece = pieces.NextToken(); !piece.empty(); piece = pieces.NextToken())
            sections.push_back(std::move(piece));
        return sections;
    }
    // An absent section is a video all the same (its name, no files).
    const int32_t count = std::min(GetPrivateProfileInt(kProfileList, base + ".ini", 0, ini), kMaxVideosPerProfile);
    if (count < 2) {
        sections.push_back(base);
        return sections;
    }
    for (int32_t i = 1; i <= count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(i));
        sections.push_back(base + number);
    }
    return sections;
}

class Reader {
public:
    explicit Reader(const ZqvIniFile& ini)
        : m_ini(ini)
    {
    }

    bool Full() const { return m_videos >= kMaxVideos; }

    ProfileVideo Video(const std::string& section)
    {
        ++m_videos;
        ProfileVideo video;
        video.name = GetPrivateProfileString(section, "Name", "", kNameSize, m_ini);
        if (video.name.empty())
            video.name = section;
        const int32_t numFile = std::min(GetPrivateProfileInt(section, "NumFile", 0, m_ini), kMaxFilesPerVideo);
        video.infraredFileType = GetPrivateProfileInt(section, "IRFileType", 1, m_ini);
        video.colorFileType = GetPrivateProfileInt(section, "ColorFileType", 1, m_ini);
        for (const int32_t i : FileNumbers(m_ini, section, numFile)) {
            Add(video.infraredFiles, section, NumberedKey("File%03d", i));
            Add(video.colorFiles, section, NumberedKey("FileColor%03d", i));
        }
        return video;
    }

private:
    void Add(std::vector<std::string>& files, const std::string& section, const std::string& key)
    {
        if (m_fileNames >= kMaxFileNames)
            return;
        std::string file = GetPrivateProfileString(section, key, "", kFileNameSize, m_ini);
        if (file.empty())
            return;
        files.push_back(std::move(file));
        ++m_fileNames;
    }

    const ZqvIniFile& m_ini;
    std::size_t m_videos = 0;
    std::size_t m_fileNames = 0;
};

} // namespace

std::vector<Profile> ReadVideoListProfiles(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    ZqvIniFile ini;
    if (error || size > kMaxFileSize || !ini.LoadFromFile(file))
        return {};

    std::vector<Profile> profiles;
    Reader reader(ini);
    ZqvStrTok bases(GetPrivateProfileString(kProfileList, "ArrayProfile", "", kArrayProfileSize, ini), ",");
    for (std::string base = bases.NextToken(); !base.empty(); base = bases.NextToken()) {
        Profile profile;
        profile.name = base + ".ini";
        for (const std::string& section : SectionNames(ini, base)) {
            if (reader.Full())
                break;
            profile.videos.push_back(reader.Video(section));
        }
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

int IndexOfProfile(const std::vector<Profile>& profiles, std::string_view name)
{
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (NamesEqual(profiles[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace VideoListProfiles
