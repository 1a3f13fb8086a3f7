#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

// An output folder in which no file name can be looked up: lstat fails with an error other than
// "not found".
struct UnreadableFolderCase {
    const char* name;
    const char* reason; // the system's text of lstat's error
    bool failsForRoot; // root searches any folder, whatever its permissions
    // Makes the folder below root and returns it.
    std::filesystem::path (*make)(const std::filesystem::path& root);

    friend std::ostream& operator<<(std::ostream& out, const UnreadableFolderCase& c) { return out << c.name; }
};

inline const UnreadableFolderCase kUnreadableFolders[] = {
    { "NameTooLong", "File name too long", true,
        [](const std::filesystem::path& root) { return root / std::string(300, 'n'); } },
    { "BelowAPlainFile", "Not a directory", true,
        [](const std::filesystem::path& root) {
            TempFolder::WriteFile(root / "file", "x");
            return root / "file" / "videos";
        } },
    { "SymbolicLinkLoop", "Too many levels of symbolic links", true,
        [](const std::filesystem::path& root) {
            std::filesystem::create_directory_symlink("loop", root / "loop");
            return root / "loop";
        } },
    { "NotSearchable", "Permission denied", false,
        [](const std::filesystem::path& root) {
            std::filesystem::create_directory(root / "locked");
            std::filesystem::permissions(root / "locked", std::filesystem::perms::none);
            return root / "locked";
        } },
};

// One case's folder, made below a root of its own inside parent. Taking the root away turns every lookup
// below it into "not found", which ends a search for a free file number that went on past lookup errors.
class UnreadableFolder {
public:
    UnreadableFolder(const UnreadableFolderCase& c, const std::filesystem::path& parent)
        : m_root(parent / "unreadable")
    {
        std::filesystem::create_directory(m_root);
        m_path = c.make(m_root);
    }
    ~UnreadableFolder() { TakeAway(); }
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Text() const { return m_path.string(); }

    // Any thread.
    void TakeAway() const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_root, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_path;
};
