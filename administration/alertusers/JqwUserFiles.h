#pragma once

#include "administration/alertusers/JQWUserInfo.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A user of the list and whether Import read it whole; a user read in part is shown but never edited or
// sent back as a whole record.
struct JqwUserEntry {
    JQWUserInfo user;
    bool whole = true;
    // Whether the user id was read; a user without its own id cannot be named to the unit.
    bool idRead = true;
};

// The user list as the unit sent it.
struct JqwUserList {
    bool parsed = false;
    std::string parseError; // the parser's description when the text did not parse
    std::string listText; // the compact form of the received text: the export file's content
    std::vector<JqwUserEntry> users;
};

// Parses the unit's user array: each element of the top-level value (an array's elements, an object's
// member values) is one user, taken whatever Import returned.
JqwUserList ReadJqwUserList(std::string_view text);

// Texts nested deeper than this (arrays and objects) are refused as not parsing.
inline constexpr std::size_t kMaxJqwJsonDepth = 64;

// Parses a JSON text from the unit or a user file; throws std::exception with the parser's description.
nlohmann::json ParseJqwJson(std::string_view text);

// The user-list files the user chooses. Files over this size are refused unread.
inline constexpr std::size_t kMaxJqwUserFileBytes = 16u << 20;

// The template file: two sample users with the given password, in the indented form.
std::string JqwTemplateText(const std::string& password);

struct JqwImportFile {
    bool accepted = false; // false: the text does not parse or holds no "]"
    std::string error;
    std::vector<JQWUserInfo> users; // the users read whole, in file order
    std::vector<std::size_t> skipped; // positions (from 0) of the entries that did not read whole
};

// The import file's bytes, cut after their last "]" and parsed; each element of the top-level value is a
// user object.
JqwImportFile ReadJqwImportFile(std::string_view bytes);

// Reads a user file whole; false when it cannot be read or is larger than kMaxJqwUserFileBytes.
bool LoadJqwUserFile(const std::filesystem::path& path, std::string& bytes);
// Writes a user file through a temporary file in the same folder, readable and writable by the user only;
// false, and the previous file untouched, on failure.
bool SaveJqwUserFile(const std::filesystem::path& path, std::string_view text);

// The path with ".json" added unless it holds ".json" somewhere (letter case counts).
std::filesystem::path WithJsonSuffix(const std::filesystem::path& path);

// The program's settings of the alert-service users, in the program's Config.ini: [AlertUsers]
// TemplatePassword, the sample users' password in the template file.
struct JqwUserSettings {
    std::string templatePassword;
};

inline constexpr const char* kJqwUserSettingsFileName = "Config.ini";

JqwUserSettings LoadJqwUserSettings(const std::filesystem::path& file);
JqwUserSettings CurrentJqwUserSettings();
