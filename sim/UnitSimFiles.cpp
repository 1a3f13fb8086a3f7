/*
 * Keeps the unit's files under one data folder: either a folder that is given and created on
 * demand, or a fresh temporary folder that the destructor deletes with its contents. Save writes
 * to a ".part" file beside the target and then renames it, so a failed write never leaves a
 * half-written file under the real name. Load refuses files over kMaxFileSize, and List returns
 * the matching names in sorted order. Save, Load and List each hold m_mutex, so calls from several
 * threads run one at a time.
 */
#include "sim/UnitSimFiles.h"

#include "foundation/PathText.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

UnitSimFiles::UnitSimFiles(const fs::path& folder)
{
    if (folder.empty()) {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
        // string that then becomes the folder.
        std::string pattern = (fs::temp_directory_path() / "unit-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary data folder");
        m_folder = pattern;
        // m_owned is set only on this path, so the destructor removes only a folder made here.
        m_owned = true;
        return;
    }
    // The creation error is ignored because the directory check decides: an existing folder
    // passes, and a path naming a regular file throws.
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + folder.string());
    m_folder = folder;
}

UnitSimFiles::~UnitSimFiles()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (m_owned)
        fs::remove_all(m_folder, ignored);
}

std::optional<std::string> UnitSimFiles::BaseName(const std::string& name)
{
    // Refusing an empty, "." or ".." result means the returned name never stands for the subfolder
    // itself or its parent.
    const std::string base(LastPathPart(name));
    if (base.empty() || base == "." || base == "..")
        return std::nullopt;
    return base;
}

bool UnitSimFiles::Save(const std::string& subfolder, const std::string& name, const Bytes& bytes)
{
    const std::lock_guard lock(m_mutex);
    const fs::path folder = m_folder / subfolder;
    std::error_code error;
    // A failure here is not reported directly; opening the temporary file then fails, and the
    // flush check below returns false.
    fs::create_directories(folder, error);
    const fs::path target = folder / name;
    fs::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open also fails the flush, so this check covers open errors as
        // well as write errors; the partial file is then removed.
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    // An existing target is replaced, and only the rename's own error decides the result.
    fs::rename(temporary, target, error);
    return !error;
}

std::optional<UnitSimFiles::Bytes> UnitSimFiles::Load(const std::string& subfolder, const std::string& name) const
{
    const std::lock_guard lock(m_mutex);
    const fs::path path = m_folder / subfolder / name;
    std::error_code error;
    // A missing path or a directory gives an error here, and the size is checked before reading,
    // so an oversized file is never read into memory.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxFileSize)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> UnitSimFiles::List(const std::string& subfolder, const std::string& extension) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form turns a missing subfolder into an empty list instead of an exception.
    for (fs::directory_iterator it(m_folder / subfolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The length test drops a file named only by the extension, such as ".ini" itself.
        if (it->is_regular_file() && name.size() > extension.size() && name.ends_with(extension))
            names.push_back(name);
    }
    // Directory iteration order is unspecified, so sorting makes the list stable.
    std::sort(names.begin(), names.end());
    return names;
}
