/*
 * Converts sensor register lists to and from the line text of register files and reads or writes
 * those files. Parse walks the text one LF-ended line at a time, drops one trailing CR, counts and
 * skips overlong lines, and keeps lines that split into an id and a value around "=". Format
 * writes each entry as a line of two whole numbers and counts the values it cannot write.
 * ReadRegisterFile and WriteRegisterFile only add the file step around Parse and Format.
 */
#include "settings/cameraswitching/RegisterFile.h"

#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvFile.h"
#include "settings/cameraswitching/TextPieces.h"

#include <cmath>
#include <limits>
#include <string>

namespace RegisterFile {

ReadResult Parse(std::string_view text)
{
    ReadResult result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no LF left, the rest is the last line and text becomes empty. A final LF adds no
        // empty line, so "1=2\n3=4\n" gives two lines.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The length is checked after the CR is removed, so a 255-character line ending in CR LF
        // is still read.
        if (line.size() > kMaxLineLength) {
            ++result.longLines;
            continue;
        }
        std::string_view pieces[2];
        std::size_t count = 0;
        // Returning false after the second piece stops the split, so "5=7=9" gives id 5 and value
        // 7, and the two-slot array never overflows. "5==7" also gives 5 and 7, because runs of
        // "=" yield no empty piece.
        TextPieces::ForEach(line, '=', [&](std::string_view piece) {
            pieces[count++] = piece;
            return count < 2;
        });
        if (count == 2)
            result.entries.push_back({ ParseLeadingInt(pieces[0]), static_cast<double>(ParseLeadingInt(pieces[1])) });
    }
    return result;
}

std::string Format(const std::vector<SensorRegisterValue>& entries, int32_t& leftOut)
{
    std::string text;
    // Reset here, so leftOut counts only this call's entries.
    leftOut = 0;
    for (const SensorRegisterValue& entry : entries) {
        // Truncation is toward zero: 2.9 becomes 2 and -2.9 becomes -2. NaN, infinities and values
        // such as 3e9 fail the range test and are counted.
        const double whole = std::trunc(entry.value);
        if (!std::isfinite(whole) || whole < std::numeric_limits<int32_t>::min()
            || whole > std::numeric_limits<int32_t>::max()) {
            ++leftOut;
            continue;
        }
        text += FormatInt(entry.id);
        text += '=';
        text += FormatInt(static_cast<int32_t>(whole));
        text += "\r\n";
    }
    return text;
}

} // namespace RegisterFile

bool ReadRegisterFile(RegisterFile::ReadResult& list, const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    if (!ZqvFile::ReadWholeFile(path, RegisterFile::kMaxFileSize, bytes))
        return false;
    // The view carries its own size, so no terminating zero is needed.
    list = RegisterFile::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

bool WriteRegisterFile(
    const std::vector<SensorRegisterValue>& entries, const std::filesystem::path& path, int32_t& leftOut)
{
    const std::string text = RegisterFile::Format(entries, leftOut);
    // leftOut is set even when the write then fails.
    return WriteFileAtomically(path, text.data(), text.size());
}
