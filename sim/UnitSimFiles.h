#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The files of the simulated unit, kept under a data folder of its own: uploads are stored there
// and downloads read from there. A folder made by the tool is removed with everything in it when
// the tool ends; a folder given by the user stays.
class UnitSimFiles {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr std::uintmax_t kMaxFileSize = 64u << 20; // larger files are not handed out

    // Uses folder (created when missing); an empty folder: a new temporary folder. Throws when it
    // cannot be made.
    explicit UnitSimFiles(const std::filesystem::path& folder);
    ~UnitSimFiles();
    UnitSimFiles(const UnitSimFiles&) = delete;
    UnitSimFiles& operator=(const UnitSimFiles&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

    // The last part of a name sent by a client (after the last '/' or '\'); none for a name that
    // would leave its folder or names nothing.
    static std::optional<std::string> BaseName(const std::string& name);

    // Writes a file in a subfolder of the data folder (a temporary file renamed into place).
    bool Save(const std::string& subfolder, const std::string& name, const Bytes& bytes);
    // The file's bytes; none when it is missing or larger than kMaxFileSize.
    std::optional<Bytes> Load(const std::string& subfolder, const std::string& name) const;
    // Names of the files of a subfolder whose names end in extension, in ascending order.
    std::vector<std::string> List(const std::string& subfolder, const std::string& extension) const;

private:
    std::filesystem::path m_folder;
    bool m_owned = false;
    mutable std::mutex m_mutex;
};
