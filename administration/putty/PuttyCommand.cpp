/*
 * Free helpers around PuTTY: reading and blanking the login in the information file, finding the
 * putty executable, checking the address and user name before a start, and building the argument
 * vector.
 */
#include "administration/putty/PuttyCommand.h"

#include "foundation/Ipv4Text.h"
#include "platform/PrivateProfile.h"

#include <unistd.h>

namespace {

constexpr const char* kSection = "Infor";
// Leaves room for 255 characters plus the terminator.
constexpr int32_t kLoginBufferSize = 256;

bool IsExecutableFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload keeps an unreadable path from throwing; access with X_OK then asks
    // whether this process may run the file.
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

} // namespace

PuttyLogin ReadPuttyInformation(const std::filesystem::path& file)
{
    ClearReadOnlyAttribute(file);
    return { GetPrivateProfileString(kSection, "UserName", "", kLoginBufferSize, file),
        GetPrivateProfileString(kSection, "Password", "", kLoginBufferSize, file) };
}

bool BlankPuttyPassword(const std::filesystem::path& file)
{
    return WritePrivateProfileString(kSection, "Password", "", file);
}

std::optional<std::filesystem::path> FindPutty(const std::filesystem::path& programFolder, std::string_view searchPath)
{
    constexpr const char* kProgram = "putty";
    if (const std::filesystem::path own = programFolder / kProgram; IsExecutableFile(own))
        return own;
    // Walks the entries in order; "/usr/bin::/bin" tries /usr/bin, skips the empty entry, then
    // tries /bin.
    while (!searchPath.empty()) {
        const std::size_t end = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, end);
        // Past the last separator the rest becomes empty, which ends the loop.
        searchPath = end == std::string_view::npos ? std::string_view {} : searchPath.substr(end + 1);
        if (folder.empty())
            continue;
        if (const std::filesystem::path candidate = std::filesystem::path(folder) / kProgram;
            IsExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string PuttyLaunchProblem(const std::string& address, const std::string& userName)
{
    if (!ParseIpv4(address))
        return "Cannot start PuTTY: \"" + address + "\" is not a dotted IPv4 address.";
    // A name beginning with "-" would be read by PuTTY as an option; an empty name passes, which
    // lets Launch check the address alone.
    if (!userName.empty() && userName.front() == '-')
        return "Cannot start PuTTY: the user name must not begin with \"-\".";
    return {};
}

std::vector<std::string> PuttyArguments(
    const std::string& address, const std::string& userName, const std::filesystem::path& passwordFile)
{
    // Each element is one argument, passed without a shell, so no quoting is needed.
    return { "-ssh", address, "-P", "22", "-l", userName, "-pwfile", passwordFile.string() };
}
