/*
 * Picks the folder the program keeps its files in and stores it in g_strAppFolder.
 * InitProgramFolder gathers the running program's candidates through
 * CurrentProgramFolderCandidates and passes them to ChooseProgramFolder, which works on any
 * candidates it is given. The executable's folder is used when it is writable; otherwise a folder
 * under the user's data home is created and, only when it is newly made, filled with the shipped
 * settings. The result always ends with a slash.
 */
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

std::string g_strAppFolder;

namespace {

constexpr const char* kDataFolderName = "Halvoran";

std::string WithTrailingSlash(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // access checks write permission for the process's real user; a path that is missing or not a
    // directory fails the is_directory test first.
    return !folder.empty() && std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path UserDataHome()
{
    // Relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

} // namespace

std::string ChooseProgramFolder(const ProgramFolderCandidates& candidates)
{
    // With no data home there is nowhere else to go, so the executable's folder is used even when
    // it cannot be written.
    if (IsWritableFolder(candidates.executableFolder) || candidates.dataHome.empty())
        return WithTrailingSlash(candidates.executableFolder);

    const std::filesystem::path folder = candidates.dataHome / kDataFolderName;
    std::error_code error;
    // create_directories returns false when the folder already existed, so the shipped files are
    // copied only into a new folder; skip_existing keeps any file that is already there.
    if (std::filesystem::create_directories(folder, error) && !candidates.shippedSettingsFolder.empty()) {
        // A shipped file that cannot be copied leaves that setting at its default.
        std::filesystem::copy(candidates.shippedSettingsFolder, folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, error);
    }
    return WithTrailingSlash(folder);
}

ProgramFolderCandidates CurrentProgramFolderCandidates()
{
    std::error_code error;
    // /proc/self/exe links to the running executable; when it cannot be read, the current working
    // folder is used instead.
    std::filesystem::path executableFolder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error)
        executableFolder = std::filesystem::current_path(error);
    return { executableFolder, UserDataHome(), executableFolder / ".." / "share" / "halvoran" };
}

void InitProgramFolder()
{
    g_strAppFolder = ChooseProgramFolder(CurrentProgramFolderCandidates());
}
