/*
 * Loads the hot-spot passphrase from Config.ini and supplies hot-spot key helpers: a length check
 * against WPA's byte limits and a generator of uniform random alphanumeric keys.
 */
#include "administration/wifi/WifiSettings.h"

#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

#include <openssl/rand.h>

#include <array>

WifiSettings LoadWifiSettings(const std::filesystem::path& file)
{
    constexpr int32_t kValueBuffer = 256;
    WifiSettings settings;
    settings.hotspotPassphrase
        = GetPrivateProfileString("Wifi", "HotspotPassphrase", settings.hotspotPassphrase, kValueBuffer, file);
    return settings;
}

WifiSettings CurrentWifiSettings()
{
    return LoadWifiSettings(std::filesystem::path(g_strAppFolder) / "Config.ini");
}

namespace WifiHotspot {

bool IsKeyLengthValid(std::string_view key)
{
    // Counts bytes, not characters, so each byte of a multibyte UTF-8 letter counts toward the
    // limits.
    return key.size() >= kMinKeyBytes && key.size() <= kMaxKeyBytes;
}

std::string RandomAlphaNumeric(std::size_t n)
{
    constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Bytes at or above the largest multiple of 62 are drawn again, so every character is equally likely.
    constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
    std::string text;
    std::array<unsigned char, 64> bytes {};
    while (text.size() < n) {
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            return {};
        for (const unsigned char byte : bytes) {
            if (byte < kLimit && text.size() < n)
                text += kAlphabet[byte % kAlphabet.size()];
        }
    }
    return text;
}

} // namespace WifiHotspot
