#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

// The development-mode password is kept only as a salted hash in the program's Config.ini, section
// "DevelopmentMode", key "PasswordHash":
//   pbkdf2-sha256$<iterations>$<salt: 16 bytes as 32 hex digits>$<key: 32 bytes as 64 hex digits>
// (PBKDF2 with HMAC-SHA256). No password is built in: without the key nothing unlocks.
namespace DevelopmentModePassword {

constexpr uint32_t kIterations = 600000;
// A stored hash asking for more iterations is refused, so an edited setting cannot stall the program.
constexpr uint32_t kMaxIterations = 10000000;
constexpr const char* kSection = "DevelopmentMode";
constexpr const char* kKey = "PasswordHash";
constexpr const char* kOption = "--set-development-password";

// A new hash of the password with a fresh random salt; empty when no random bytes could be had.
std::string MakeHash(const std::string& password, uint32_t iterations = kIterations);
// Whether the password matches the stored hash (compared in constant time); false for a malformed hash.
bool Matches(const std::string& storedHash, const std::string& password);

// The stored hash of the program's settings file, empty when none is set.
std::string StoredHash(const std::filesystem::path& configFile);
// Reads the new password as the first line of input (a terminal does not echo it), stores only its hash in
// the settings file and reports on err. 0 on success, else 1 (an empty password is refused).
int SetFromInput(
    std::istream& in, const std::filesystem::path& configFile, std::ostream& err, uint32_t iterations = kIterations);

} // namespace DevelopmentModePassword
