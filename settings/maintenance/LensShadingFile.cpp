/*
 * Checks a lens-shading file held in memory and reads one from disk. Examine parses the bytes as
 * INI text, reads three numbers from section Global, then counts the grid's items and compares the
 * count with width x height x 4. Read loads the bytes within the size limit, so a caller reads
 * with Read and passes the result to Examine.
 */
#include "settings/maintenance/LensShadingFile.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvFile.h"
#include "foundation/ZqvIniFile.h"

#include <system_error>
#include <vector>

namespace LensShadingFile {

namespace {

constexpr std::string_view kSection = "Global";

int32_t ReadNumber(const ZqvIniFile& ini, std::string_view key)
{
    char value[kNumberBufferSize];
    ini.GetValue(kSection, key, "", value, kNumberBufferSize);
    return ParseLeadingInt(value);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int32_t CountItems(std::string_view grid)
{
    int32_t count = 0;
    std::size_t pos = 0;
    // Walks the comma-separated segments and counts one for each segment that holds a non-blank
    // character: "1, 2,,3" gives 3, "1,2," gives 2, and an empty grid gives 0.
    while (pos <= grid.size()) {
        std::size_t comma = grid.find(',', pos);
        if (comma == std::string_view::npos)
            comma = grid.size();
        for (std::size_t i = pos; i < comma; ++i) {
            if (!IsBlank(grid[i])) {
                ++count;
                break;
            }
        }
        pos = comma + 1;
    }
    return count;
}

} // namespace

Check Examine(std::string_view bytes)
{
    Check check;
    ZqvIniFile ini;
    if (bytes.empty() || bytes.size() > kMaxFileSize
        || !ini.ParseFromMemory(bytes.data(), static_cast<int32_t>(bytes.size())))
        return check;

    check.info.refTransform = ReadNumber(ini, "ref_transform");
    check.info.gridWidth = ReadNumber(ini, "grid_width");
    check.info.gridHeight = ReadNumber(ini, "grid_height");
    if (check.info.refTransform == 0 || check.info.gridWidth <= 0 || check.info.gridHeight <= 0) {
        check.verdict = Verdict::NotParsed;
        return check;
    }

    std::vector<char> grid(kGridBufferSize);
    const int32_t length = ini.GetValue(kSection, "grid", "", grid.data(), kGridBufferSize);
    check.info.gridSize = CountItems(std::string_view(grid.data(), static_cast<std::size_t>(length)));
    // Multiplied in 64 bits so large dimensions cannot overflow: width 8 and height 6 expect 192
    // items.
    const int64_t expected = int64_t { check.info.gridWidth } * check.info.gridHeight * 4;
    // A mismatch only sets this flag; the verdict stays Accepted.
    check.gridSizeLooksWrong = check.info.gridSize != expected;
    check.verdict = Verdict::Accepted;
    return check;
}

ReadStatus Read(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be learned, the read is still tried, and ReadWholeFile is given the
    // same limit.
    if (!error && size > kMaxFileSize)
        return ReadStatus::TooLarge;
    std::vector<uint8_t> read;
    if (!ZqvFile::ReadWholeFile(path, kMaxFileSize, read))
        return ReadStatus::Unreadable;
    bytes.assign(read.begin(), read.end());
    return ReadStatus::Read;
}

} // namespace LensShadingFile
