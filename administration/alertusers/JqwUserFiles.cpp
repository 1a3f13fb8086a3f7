/*
 * Parses and writes the JSON texts of the alert-service users: the unit's user list, import files
 * and the template file. All parsing goes through ParseJqwJson, which refuses deeply nested texts
 * before nlohmann::json parses them, and each element of a top-level array or object is treated as
 * one user. Files are read whole under a size cap and written through a uniquely named temporary
 * file that is renamed over the target. The template password comes from the [AlertUsers] section
 * of Config.ini in the program folder.
 */
#include "administration/alertusers/JqwUserFiles.h"

#include "foundation/FileWriter.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Json = nlohmann::json;

template <typename Visit> void ForEachUser(const Json& value, Visit visit)
{
    // A scalar top-level value yields no users; iterating it directly would visit the value itself
    // once.
    if (value.is_array() || value.is_object())
        for (const Json& element : value)
            visit(element);
}

Json SampleUser(int32_t id, const std::string& name, const std::string& password)
{
    JQWUserInfo user;
    user.m_iUserID = id;
    user.m_strUsername = name;
    user.m_strPassword = password;
    Json value;
    user.Export(value);
    return value;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path)
{
    // Each thread has one generator, seeded once; a name clash makes the O_EXCL open fail instead
    // of reusing another file.
    static thread_local std::mt19937_64 random { std::random_device {}() };
    char suffix[32];
    // The suffix is 16 hex digits of a 64-bit draw appended to the full name, e.g. "users.json"
    // becomes "users.json.00000000000000ff.tmp".
    std::snprintf(suffix, sizeof(suffix), ".%016llx.tmp", static_cast<unsigned long long>(random()));
    std::filesystem::path temporary = path;
    temporary += suffix;
    return temporary;
}

// The deepest nesting of arrays and objects in a JSON text, strings skipped; the serialiser recurses per
// level, so deeper texts are refused before they are parsed.
std::size_t NestingDepth(std::string_view text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the escaped character, so an escaped quote inside a string does
            // not end it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Example: [{"a":"]"}] reaches depth 2; the ] inside the string is skipped.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers are ignored at depth 0, so the depth never wraps below zero.
            --depth;
        }
    }
    return deepest;
}

} // namespace

Json ParseJqwJson(std::string_view text)
{
    // The linear scan runs first, so a text of thousands of opening brackets is refused with
    // length_error before the recursive parse.
    if (NestingDepth(text) > kMaxJqwJsonDepth)
        throw std::length_error("nesting deeper than " + std::to_string(kMaxJqwJsonDepth) + " levels");
    return Json::parse(text);
}

JqwUserList ReadJqwUserList(std::string_view text)
{
    JqwUserList list;
    try {
        const Json value = ParseJqwJson(text);
        list.parsed = true;
        // listText is the compact re-serialisation of the parsed value, not the received bytes.
        list.listText = CompactJson(value);
        ForEachUser(value, [&list](const Json& element) {
            JqwUserEntry entry;
            entry.whole = entry.user.Import(element);
            int32_t id = 0;
            // A user that Import read only in part still counts as named when it is an object
            // whose m_iUserID member ReadJqwInt32 accepts; the value read into id is not kept.
            entry.idRead = entry.whole
                || (element.is_object() && element.contains("m_iUserID") && ReadJqwInt32(element["m_iUserID"], id));
            list.users.push_back(std::move(entry));
        });
    } catch (const std::exception& error) {
        // On any exception the list carries the parser's text and no listText, so nothing
        // half-read is exported.
        list.parsed = false;
        list.parseError = error.what();
        list.listText.clear();
    }
    return list;
}

std::string JqwTemplateText(const std::string& password)
{
    const Json users = Json::array({ SampleUser(1, "username1", password), SampleUser(2, "username2", password) });
    return IndentedJson(users);
}

JqwImportFile ReadJqwImportFile(std::string_view bytes)
{
    JqwImportFile file;
    // Bytes after the last ] are ignored, e.g. a trailing newline or padding; a file with no ] at
    // all is refused.
    const std::size_t last = bytes.rfind(']');
    if (last == std::string_view::npos) {
        file.error = "no closing \"]\"";
        return file;
    }
    Json value;
    try {
        value = ParseJqwJson(bytes.substr(0, last + 1));
    } catch (const std::exception& error) {
        file.error = error.what();
        return file;
    }
    file.accepted = true;
    // position counts every element, whether it was read or not, so skipped holds 0-based file
    // positions.
    std::size_t position = 0;
    ForEachUser(value, [&file, &position](const Json& element) {
        JQWUserInfo user;
        if (user.Import(element))
            file.users.push_back(std::move(user));
        else
            file.skipped.push_back(position);
        ++position;
    });
    return file;
}

bool LoadJqwUserFile(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // file_size fails for a missing file and for a directory; larger files are refused before any
    // memory is allocated.
    if (error || size > kMaxJqwUserFileBytes)
        return false;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read, such as a file that shrank after file_size, clears bytes and fails.
    if (stream.gcount() != static_cast<std::streamsize>(bytes.size())) {
        bytes.clear();
        return false;
    }
    // A file that grew while it was read is refused rather than cut.
    return stream.peek() == std::char_traits<char>::eof();
}

bool SaveJqwUserFile(const std::filesystem::path& path, std::string_view text)
{
    if (path.empty() || !path.has_filename())
        return false;
    const std::filesystem::path temporary = TemporaryBeside(path);
    // O_EXCL never opens an existing file, and 0600 limits the new file to its owner.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // fsync runs before close so the data is on disk before rename makes it visible under the real
    // name.
    const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // rename replaces the target in one step, so readers see either the old file or the new one;
    // on any failure the temporary is removed and the target is left as it was.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::filesystem::path WithJsonSuffix(const std::filesystem::path& path)
{
    // Example: "users" becomes "users.json", while "users.json.bak" and "a.json" are returned as
    // given.
    if (path.native().find(".json") != std::string::npos)
        return path;
    std::filesystem::path withSuffix = path;
    withSuffix += ".json";
    return withSuffix;
}

JqwUserSettings LoadJqwUserSettings(const std::filesystem::path& file)
{
    // The buffer size given to GetPrivateProfileString for the value read.
    constexpr int32_t kValueBuffer = 256;
    JqwUserSettings settings;
    settings.templatePassword
        = GetPrivateProfileString("AlertUsers", "TemplatePassword", "k!wiFr8t", kValueBuffer, file);
    return settings;
}

JqwUserSettings CurrentJqwUserSettings()
{
    return LoadJqwUserSettings(std::filesystem::path(g_strAppFolder) / kJqwUserSettingsFileName);
}
