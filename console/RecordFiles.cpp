#include "console/RecordFiles.h"

#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRecordNumberDigits = 7;

} // namespace

std::string RecordFilePath(std::string_view folder, int32_t number)
{
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string path(folder);
    path += '/';
    const auto length = static_cast<int>(end - digits);
    if (number >= 0 && length < kRecordNumberDigits)
        path.append(static_cast<std::size_t>(kRecordNumberDigits - length), '0');
    path.append(digits, end);
    path += ".txt";
    return path;
}

std::string WriteRecordFile(std::string_view folder, int32_t& nextNumber, const uint8_t* data, int32_t length)
{
    if (length < 0 || (data == nullptr && length > 0))
        return {};
    for (int32_t tried = 0; tried <= kMaxTakenRecordNumbers; ++tried) {
        if (nextNumber >= std::numeric_limits<int32_t>::max() - tried)
            return {};
        const int32_t number = nextNumber + tried;
        const std::string path = RecordFilePath(folder, number);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        bool ok = WriteAll(fd, data, static_cast<std::size_t>(length));
        ok = close(fd) == 0 && ok;
        if (!ok) {
            unlink(path.c_str());
            return {};
        }
        nextNumber = number + 1;
        return path;
    }
    return {};
}

int32_t NextRecordNumber(const std::filesystem::path& folder)
{
    std::error_code error;
    std::string newest;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string name = std::filesystem::relative(it->path(), folder, error).generic_string();
        if (name > newest)
            newest = std::move(name);
    }
    if (newest.size() <= 4)
        return 0;
    const int32_t number = ParseLeadingInt(std::string_view(newest).substr(0, newest.size() - 4));
    return number < std::numeric_limits<int32_t>::max() ? number + 1 : number;
}
