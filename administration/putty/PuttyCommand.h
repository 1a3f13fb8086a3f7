#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finding the SSH client PuTTY and the arguments that start it for a unit.

inline constexpr const char* kPuttyInformationFile = "PuttyInformation.ini";
inline constexpr const char* kPuttyNotFound
    = "PuTTY was not found. Install the \"putty\" package, or put the putty program into the program folder.";

struct PuttyLogin {
    std::string userName;
    std::string password;
};

// The login kept in the file (section "Infor", keys "UserName" and "Password", each up to 255 bytes); the
// file's read-only mark is cleared first. A missing file gives an empty login.
PuttyLogin ReadPuttyInformation(const std::filesystem::path& file);

// Empties the file's clear "Password" once the secret store holds it; false when the file was not rewritten.
bool BlankPuttyPassword(const std::filesystem::path& file);

// The executable "putty" in the program folder, else the first one on the search path (entries separated by
// ":"; empty entries are skipped); none when neither has it.
std::optional<std::filesystem::path> FindPutty(const std::filesystem::path& programFolder, std::string_view searchPath);

// The text that refuses the start, empty when the address is a dotted IPv4 address and the user name cannot
// be taken for an option.
std::string PuttyLaunchProblem(const std::string& address, const std::string& userName);

// An SSH session to the address on port 22 as the user, the password read from passwordFile.
std::vector<std::string> PuttyArguments(
    const std::string& address, const std::string& userName, const std::filesystem::path& passwordFile);
