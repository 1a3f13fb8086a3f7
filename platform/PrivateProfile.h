#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class ZqvIniFile;

// The program's settings files (Config.ini and the others): INI text read and written through ZqvIniFile.
// Section and key names compare case-insensitively; a missing or unreadable file reads as empty.

// The key's value, else the default; cut to bufferSize - 1 bytes, as the program's fixed text buffers hold.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
    int32_t bufferSize, const std::filesystem::path& file);

// The default when the key is missing or its value is empty; else the value's leading number: optional
// blanks, an optional sign and decimal digits (0 when there are no digits, held at the int32 limits when
// out of range).
int32_t GetPrivateProfileInt(
    std::string_view section, std::string_view key, int32_t defaultValue, const std::filesystem::path& file);

// The same two reads on a file loaded once (ZqvIniFile::LoadFromFile), for readers that look up many keys.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
    int32_t bufferSize, const ZqvIniFile& loaded);
int32_t GetPrivateProfileInt(
    std::string_view section, std::string_view key, int32_t defaultValue, const ZqvIniFile& loaded);

// Sets the key, adding the file, the section or the key as needed; the file's other sections and keys stay.
// The file is replaced through a temporary file. False, and the file untouched, when a name or the value
// would break the file's lines, or when an existing file cannot be read or the new one cannot be written.
bool WritePrivateProfileString(
    std::string_view section, std::string_view key, std::string_view value, const std::filesystem::path& file);

// Gives the owner write permission on an existing file; false when the file is missing or cannot be changed.
bool ClearReadOnlyAttribute(const std::filesystem::path& file);
