/*
 * Lists the files of an engine-profile upload. A FileList appends to the caller's vector,
 * resolving each name against the profile's folder and deciding for each file whether it is
 * skipped or fails the whole listing. ListQztProfileFiles feeds it the profile first, then the
 * names read from the data-file keys, the learning base title and the OCR list.
 */
#include "client/records/ZqvQztProfile.h"

#include <filesystem>
#include <limits>
#include <string_view>

#include "client/channel/ZqvControlBoard.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvStrTok.h"

namespace {

constexpr int32_t kValueBufferSize = 256;

// Keys whose value names one data file.
struct DataFileKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};
constexpr DataFileKey kDataFileKeys[] = {
    { "ImageSearch", "VectorBase", "RawBase.vector" },
    { "DetectFace", "VectorDetectFace", "base_99_50.dat" },
};

bool IsPlainFileName(const std::string& name)
{
    // Refusing separators and the dot names keeps every listed data file inside the profile's
    // folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool FitsNameBlock(const std::string& name)
{
    // Strictly less, leaving room for the 0 byte: a 255-character name fits and a 256-character
    // one does not.
    return name.size() < static_cast<std::size_t>(kProfileNameBlockSize);
}

std::string Value(
    const ZqvIniFile& profile, std::string_view section, std::string_view key, std::string_view defaultValue)
{
    char value[kValueBufferSize] = {};
    profile.GetValue(section, key, defaultValue, value, kValueBufferSize);
    return value;
}

class FileList {
public:
    FileList(const std::string& folder, std::vector<ZqvProfileFile>& files)
        : m_folder(folder)
        , m_files(files)
    {
    }

    // Adds folder + name when the file exists and is not empty; false when it must fail the upload.
    bool Add(const std::string& path, const std::string& name)
    {
        // Names are checked before the file is looked at, so a bad name fails even when the file
        // is missing.
        if (!IsPlainFileName(name) || !FitsNameBlock(name))
            return false;
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (error || !std::filesystem::is_regular_file(status))
            return true;
        const auto size = std::filesystem::file_size(path, error);
        if (error || size == 0)
            return true;
        // The size is announced as int32_t, so anything above its maximum fails instead of
        // wrapping.
        if (size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
            return false;
        m_files.push_back({ path, name, static_cast<int32_t>(size) });
        return true;
    }

    bool AddNamed(const std::string& name) { return Add(m_folder + name, name); }

private:
    std::string m_folder;
    std::vector<ZqvProfileFile>& m_files;
};

} // namespace

bool ListQztProfileFiles(const std::string& profilePath, const ZqvIniFile& profile, std::vector<ZqvProfileFile>& files)
{
    // Cleared first, but after a false return it may still hold the files listed before the
    // failure.
    files.clear();
    std::string profileName;
    if (!ZqvControlBoard::GetFileName(profilePath, profileName))
        return false;
    // Strips the file name: "/data/p/a.qzt" with the name "a.qzt" gives "/data/p/".
    const std::string folder = profilePath.substr(0, profilePath.size() - profileName.size());
    FileList list(folder, files);
    if (!list.Add(profilePath, profileName))
        return false;

    for (const DataFileKey& key : kDataFileKeys) {
        const std::string value = Value(profile, key.section, key.key, key.defaultValue);
        // Values of one character or fewer are not listed.
        if (value.size() > 1 && !list.AddNamed(value))
            return false;
    }
    const std::string title = Value(profile, "MACHINE_LEARNING", "MLBaseFileTitle_12", "");
    // Both files of the title are listed, and when the .map fails the .cnn is not tried.
    if (title.size() > 1 && !(list.AddNamed(title + ".map") && list.AddNamed(title + ".cnn")))
        return false;

    ZqvStrTok pieces(Value(profile, "OCR", "ocr_base", ""), ",");
    // The loop ends at the first empty token.
    for (std::string piece = pieces.NextToken(); !piece.empty(); piece = pieces.NextToken()) {
        if (!list.AddNamed(piece))
            return false;
    }
    return true;
}
