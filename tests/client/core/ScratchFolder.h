/*
 * Gives each test its own directory under the system temporary path, named from the running test's
 * name and the process id, and deletes the whole tree when the object is destroyed. Read and Write
 * move whole files as raw bytes. Copying is deleted, so only one object owns and removes the
 * directory.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

// A fresh folder for one test, removed afterwards, with small file helpers.
class ScratchFolder {
public:
    // Must be built while a test is running, since the folder name comes from the current test's
    // info.
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path()
            / ("zqv-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
                + std::to_string(::getpid())))
    {
        // Clears any tree left under the same name, so each test starts with an empty folder.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Joins a file name onto the folder and returns it as text, for APIs that take string paths.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    std::filesystem::path m_path;
};
