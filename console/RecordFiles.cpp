/*
 * Stores received package bytes as numbered record files and finds them again by name.
 * WriteRecordFile writes the whole payload through a PendingRecord and only then links that file
 * to the first free number at or above nextNumber, so a numbered name appears only for a complete
 * file. RemoveRecordLeftovers deletes the temporary files that an interrupted write left behind.
 * ParseRecordFileName accepts exactly the names RecordFilePath produces, and ListRecordFiles and
 * NextRecordNumber use it to rebuild the numbering from the folder's contents.
 */
#include "console/RecordFiles.h"

#include "foundation/FileWriter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// RecordFilePath pads numbers to this width, and ParseRecordFileName rejects names shorter than
// this width plus the extension.
constexpr int kRecordNumberDigits = 7;
// Temporary record files where the folder's file system has no unnamed files; a leading dot keeps them
// below every record name.
constexpr std::string_view kLeftoverPrefix = ".record-";
constexpr std::string_view kLeftoverSuffix = ".tmp";

// A finished file waiting for its number: unnamed (O_TMPFILE, linked through /proc) where the system allows,
// else under a temporary name. Whatever was not linked to a number goes with the object.
class PendingRecord {
public:
    // O_TMPFILE is tried only when /proc/self/fd is searchable, because LinkTo names an unnamed
    // file through that directory. Otherwise mkostemps replaces the XXXXXX with a unique name and
    // keeps the suffix. fchmod widens the owner-only mode that mkostemps creates. On failure
    // m_temporary is emptied, so the destructor unlinks nothing and Write returns false.
    explicit PendingRecord(std::string_view folder)
    {
        const std::string directory(folder);
        if (access("/proc/self/fd", X_OK) == 0)
            m_fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (m_fd >= 0)
            return;
        m_temporary = directory + '/' + std::string(kLeftoverPrefix) + "XXXXXX" + std::string(kLeftoverSuffix);
        m_fd = mkostemps(m_temporary.data(), static_cast<int>(kLeftoverSuffix.size()), O_CLOEXEC);
        if (m_fd < 0)
            m_temporary.clear();
        else
            fchmod(m_fd, 0644);
    }
    // Closing discards an unnamed file that was never linked. Unlinking the temporary name leaves
    // any record name that link gave the file, because that name is a second hard link to the same
    // data.
    ~PendingRecord()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_temporary.empty())
            unlink(m_temporary.c_str());
    }
    PendingRecord(const PendingRecord&) = delete;
    PendingRecord& operator=(const PendingRecord&) = delete;

    bool Write(const uint8_t* data, std::size_t size) const { return m_fd >= 0 && WriteAll(m_fd, data, size); }

    // Gives the file the path unless a file has it (errno EEXIST).
    bool LinkTo(const std::string& path) const
    {
        // link fails with EEXIST rather than replacing an existing file, and that is how
        // WriteRecordFile spots a taken number.
        if (!m_temporary.empty())
            return link(m_temporary.c_str(), path.c_str()) == 0;
        // The unnamed file is reached through its /proc entry. AT_SYMLINK_FOLLOW makes linkat link
        // the file the entry refers to, not the entry itself.
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

private:
    int m_fd = -1;
    std::string m_temporary;
};

} // namespace

std::string RecordFilePath(std::string_view folder, int32_t number)
{
    char digits[16];
    // 16 characters hold any int32, including the sign.
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string path(folder);
    path += '/';
    const auto length = static_cast<int>(end - digits);
    // Only non-negative numbers are padded. For example, 42 gives folder/0000042.txt, 12345678
    // gives folder/12345678.txt and -5 gives folder/-5.txt.
    if (number >= 0 && length < kRecordNumberDigits)
        path.append(static_cast<std::size_t>(kRecordNumberDigits - length), '0');
    path.append(digits, end);
    path += ".txt";
    return path;
}

std::string WriteRecordFile(std::string_view folder, int32_t& nextNumber, const uint8_t* data, int32_t length)
{
    // A negative length, or a null pointer with bytes to write, makes no file. Null data with
    // length 0 is accepted and produces an empty record.
    if (length < 0 || (data == nullptr && length > 0))
        return {};
    const PendingRecord record(folder);
    if (!record.Write(data, static_cast<std::size_t>(length)))
        return {};
    // At most kMaxTakenRecordNumbers + 1 numbers are tried, counting up from nextNumber and
    // passing over numbers whose file exists.
    for (int32_t tried = 0; tried <= kMaxTakenRecordNumbers; ++tried) {
        // Gives up when nextNumber + tried would reach the int32 maximum, checked without
        // computing that sum so it cannot overflow.
        if (nextNumber >= std::numeric_limits<int32_t>::max() - tried)
            return {};
        const int32_t number = nextNumber + tried;
        std::string path = RecordFilePath(folder, number);
        if (!record.LinkTo(path)) {
            // errno is read straight after the failed link. Any error other than EEXIST ends the
            // write, and the PendingRecord destructor discards the file.
            if (errno == EEXIST)
                continue;
            return {};
        }
        // nextNumber changes only here, on success.
        nextNumber = number + 1;
        return path;
    }
    return {};
}

void RemoveRecordLeftovers(const std::filesystem::path& folder)
{
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only names that have both the leftover prefix and the leftover suffix are removed.
        // Because the same error_code drives the loop, the first iteration or removal error stops
        // it.
        if (name.starts_with(kLeftoverPrefix) && name.ends_with(kLeftoverSuffix))
            std::filesystem::remove(it->path(), error);
    }
}

bool ParseRecordFileName(std::string_view name, int32_t& number)
{
    constexpr std::string_view kExtension = ".txt";
    // Rejects names shorter than seven digits plus .txt before any digit is read.
    if (name.size() < kRecordNumberDigits + kExtension.size() || !name.ends_with(kExtension))
        return false;
    const std::string_view digits = name.substr(0, name.size() - kExtension.size());
    // Allowing digits only rejects the leading minus that from_chars would accept, so no negative
    // number parses.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value above the int32 range makes from_chars report result_out_of_range, and the name is
    // rejected.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    // The canonical form alone: seven zero-padded digits, or a longer number without a leading zero.
    if (digits.size() > static_cast<std::size_t>(kRecordNumberDigits) && digits[0] == '0')
        return false;
    // For example, 0000042.txt yields 42, while 00000042.txt and 042.txt are rejected.
    number = value;
    return true;
}

std::vector<RecordFileName> ListRecordFiles(const std::filesystem::path& folder, std::size_t newest)
{
    // A heap of the newest names seen so far, its lowest number on top: a large folder costs one pass over
    // its names and no copy of the names that are not kept.
    const auto lower = [](const RecordFileName& a, const RecordFileName& b) { return a.number > b.number; };
    std::vector<RecordFileName> files;
    // A count of 0 returns before the folder is read.
    if (newest == 0)
        return files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string& path = it->path().native();
        // The name after the last slash is cut from the native path string, so no filename path
        // object is built for each entry.
        const std::size_t slash = path.rfind('/');
        int32_t number = 0;
        if (!ParseRecordFileName(std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1), number))
            continue;
        // Once the heap is full, a number no higher than the lowest kept one cannot enter. It is
        // dropped before the file-type query, so most entries of a large folder cost only a parse.
        if (files.size() == newest && number <= files.front().number)
            continue;
        std::error_code statError;
        // Subfolders named like records are skipped, and so is any entry whose type query fails.
        if (!it->is_regular_file(statError))
            continue;
        // pop_heap moves the lowest kept number to the back, the new entry overwrites it, and
        // push_heap restores the heap. For example, with two slots holding 5 and 9, name 7
        // replaces 5.
        if (files.size() == newest) {
            std::pop_heap(files.begin(), files.end(), lower);
            files.back() = { number, it->path() };
        } else {
            files.push_back({ number, it->path() });
        }
        std::push_heap(files.begin(), files.end(), lower);
    }
    // The heap order is not sorted, so the result is sorted ascending as the header promises.
    std::sort(files.begin(), files.end(),
        [](const RecordFileName& a, const RecordFileName& b) { return a.number < b.number; });
    return files;
}

int32_t NextRecordNumber(const std::vector<RecordFileName>& files)
{
    if (files.empty())
        return 0;
    const int32_t highest = files.back().number;
    // At the int32 maximum the highest number itself is returned instead of wrapping.
    return highest < std::numeric_limits<int32_t>::max() ? highest + 1 : highest;
}

int32_t NextRecordNumber(const std::filesystem::path& folder)
{
    // A listing of one keeps only the highest-numbered record.
    return NextRecordNumber(ListRecordFiles(folder, 1));
}
