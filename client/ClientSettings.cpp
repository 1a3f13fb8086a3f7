/*
 * Loads the library's deployment settings from an INI file and keeps one process-wide copy behind
 * a mutex. LoadClientSettings walks a table that pairs each section and key with a string member
 * of ClientSettings. It then reads the scrambler key and its checksum substitute byte separately.
 * CurrentClientSettings loads lazily from the file beside the module on its first call and hands
 * out copies after that. UseClientSettings and UseClientSettingsFile replace the stored copy; a
 * replacement made before the first CurrentClientSettings call means the default file is never
 * read.
 */
#include "client/ClientSettings.h"

#include "foundation/ZqvIniFile.h"

#include <charconv>
#include <dlfcn.h>
#include <mutex>
#include <optional>

namespace {

// One table row: the INI section and key, and a pointer to the ClientSettings string member that
// receives the value.
struct TextSetting {
    const char* section;
    const char* key;
    std::string ClientSettings::*member;
};

// A new string setting needs only a row here; the scrambler fields are read apart because they are
// not plain strings.
constexpr TextSetting kTextSettings[] = {
    { "Camera", "LoginName", &ClientSettings::cameraLoginName },
    { "Camera", "Password", &ClientSettings::cameraPassword },
    { "Servers", "WebConfig", &ClientSettings::webServerAddress },
    { "Servers", "Diagnostics", &ClientSettings::diagnosticsServerAddress },
    { "Servers", "AutoUpgrade", &ClientSettings::upgradeServerAddress },
    { "ObjectStorage", "ServerAddress", &ClientSettings::objectStorageServerAddress },
    { "ObjectStorage", "BucketName", &ClientSettings::objectStorageBucketName },
    { "ObjectStorage", "AccessKeyId", &ClientSettings::objectStorageAccessKeyId },
    { "ObjectStorage", "SecretAccessKey", &ClientSettings::objectStorageSecretAccessKey },
};

constexpr int32_t kMaxSettingLength = 1024;

std::string ReadSetting(const ZqvIniFile& ini, const char* section, const char* key)
{
    char value[kMaxSettingLength];
    const int32_t length = ini.GetValue(section, key, "", value, kMaxSettingLength);
    // The string is built from the count GetValue returns rather than by searching for a NUL; a
    // missing key falls back to the empty default.
    return std::string(value, static_cast<std::size_t>(length));
}

// A byte in decimal; anything else gives 0.
uint8_t ParseByte(const std::string& text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal number no greater than 255: "12" gives 12, while "256",
    // "12a", " 12" and "-1" all give 0.
    return error == std::errc() && end == text.data() + text.size() && value <= 0xFF ? static_cast<uint8_t>(value) : 0;
}

std::mutex g_settingsLock;
// Stays empty until the first CurrentClientSettings or UseClientSettings call; g_settingsLock
// guards both the lazy load and every replacement.
std::optional<ClientSettings> g_settings;

} // namespace

ClientSettings LoadClientSettings(const std::filesystem::path& path)
{
    ClientSettings settings;
    ZqvIniFile ini;
    // A file that cannot be loaded yields default-constructed settings.
    if (!ini.LoadFromFile(path))
        return settings;
    for (const TextSetting& setting : kTextSettings)
        settings.*setting.member = ReadSetting(ini, setting.section, setting.key);
    settings.scramblerKey.key = ReadSetting(ini, "Scrambler", "Key");
    settings.scramblerKey.checksumSubstitute = ParseByte(ReadSetting(ini, "Scrambler", "ChecksumSubstitute"));
    return settings;
}

std::filesystem::path DefaultClientSettingsPath()
{
    Dl_info info {};
    // dladdr on this function's own address finds the file of the module that holds it; if that
    // fails, the bare file name is returned and resolves against the working directory.
    if (dladdr(reinterpret_cast<const void*>(&DefaultClientSettingsPath), &info) == 0 || info.dli_fname == nullptr)
        return kClientSettingsFileName;
    return std::filesystem::path(info.dli_fname).parent_path() / kClientSettingsFileName;
}

ClientSettings CurrentClientSettings()
{
    std::lock_guard lock(g_settingsLock);
    // The load runs under the lock, so two concurrent first callers read the file only once.
    if (!g_settings)
        g_settings = LoadClientSettings(DefaultClientSettingsPath());
    // Returns a copy, so a caller's values stay unchanged if UseClientSettings replaces the stored
    // settings later.
    return *g_settings;
}

void UseClientSettingsFile(const std::filesystem::path& path)
{
    // The file is read before the lock is taken, so a slow read does not hold up
    // CurrentClientSettings callers.
    UseClientSettings(LoadClientSettings(path));
}

void UseClientSettings(ClientSettings settings)
{
    std::lock_guard lock(g_settingsLock);
    g_settings = std::move(settings);
}
