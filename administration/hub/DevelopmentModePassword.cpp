/*
 * Hashes the development-mode password with PBKDF2-SHA256 and checks it. MakeHash draws a random
 * salt and joins the scheme, iteration count, hex salt and hex key with '$'. Matches splits such a
 * text, derives the key again from the typed password and compares the two in constant time.
 * StoredHash reads the text from the settings file and SetFromInput writes it there. Hex writes
 * lower-case digits; FromHex also accepts upper case.
 */
#include "administration/hub/DevelopmentModePassword.h"

#include "platform/PrivateProfile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace DevelopmentModePassword {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// The read buffer for the stored text. The scheme (13 characters), a count of up to 8 digits, 32
// and 64 hex digits and three '$' come to at most 120 characters.
constexpr int32_t kHashTextSize = 256;

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        // High nibble first: the byte 0xA5 becomes "a5".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

bool FromHex(std::string_view text, std::size_t bytes, std::vector<uint8_t>& out)
{
    // A 16-byte salt needs exactly 32 digits, so text of any other length, odd lengths included,
    // is refused.
    if (text.size() != bytes * 2)
        return false;
    out.assign(bytes, 0);
    for (std::size_t i = 0; i < bytes; ++i) {
        // Each byte is parsed from exactly two characters. The end check refuses a pair such as
        // "a$", where only the first character is a digit, and from_chars refuses a sign.
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, out[i], 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2)
            return false;
    }
    return true;
}

bool DeriveKey(
    const std::string& password, const std::vector<uint8_t>& salt, uint32_t iterations, std::vector<uint8_t>& key)
{
    key.assign(kKeyBytes, 0);
    // PBKDF2_HMAC returns 1 on success. The key always gets 32 bytes.
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
               static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()),
               key.data())
        == 1;
}

// Turns a terminal's echo off while the password is typed.
class EchoOff {
public:
    EchoOff()
    {
        // Echo is changed only for a real terminal; piped input is read as it is and nothing is
        // restored later.
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_saved) == 0) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // m_active records whether the change took effect, so the destructor restores only
            // what was altered.
            m_active = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
        }
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved {};
    bool m_active = false;
};

} // namespace

std::string MakeHash(const std::string& password, uint32_t iterations)
{
    std::vector<uint8_t> salt(kSaltBytes);
    std::vector<uint8_t> key;
    // Zero or too-large counts are refused before any work, the same range Matches accepts. A
    // failed random draw yields empty text instead of a hash over an unfilled salt.
    if (iterations == 0 || iterations > kMaxIterations || RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1
        || !DeriveKey(password, salt, iterations, key))
        return {};
    // For 600000 iterations the text reads "pbkdf2-sha256$600000$", then 32 hex digits, '$' and 64
    // hex digits.
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt) + "$" + Hex(key);
}

bool Matches(const std::string& storedHash, const std::string& password)
{
    std::string_view rest = storedHash;
    std::string_view parts[4];
    // The first three parts end at a '$' and the fourth takes the rest, so a text with fewer than
    // three '$' fails here.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? rest.find('$') : rest.size();
        if (end == std::string_view::npos)
            return false;
        parts[i] = rest.substr(0, end);
        // The min keeps remove_prefix in range for the last part, where end equals the size.
        rest.remove_prefix(std::min(rest.size(), end + 1));
    }
    // Any further '$' lands in the key part, so "a$b$c$d$e" gives "d$e" and is refused.
    if (parts[0] != kScheme || parts[3].find('$') != std::string_view::npos)
        return false;
    uint32_t iterations = 0;
    // from_chars refuses leading spaces and signs, and reports overflow past uint32. The end check
    // refuses trailing characters, as in "600000x".
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations == 0
        || iterations > kMaxIterations)
        return false;
    std::vector<uint8_t> salt;
    std::vector<uint8_t> expected;
    std::vector<uint8_t> key;
    if (!FromHex(parts[2], kSaltBytes, salt) || !FromHex(parts[3], kKeyBytes, expected)
        || !DeriveKey(password, salt, iterations, key))
        return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not show how
    // much of the key matched.
    return CRYPTO_memcmp(key.data(), expected.data(), kKeyBytes) == 0;
}

std::string StoredHash(const std::filesystem::path& configFile)
{
    // The empty default makes a missing key read as empty text, which the prompt treats as no
    // password set.
    return GetPrivateProfileString(kSection, kKey, "", kHashTextSize, configFile);
}

int SetFromInput(std::istream& in, const std::filesystem::path& configFile, std::ostream& err, uint32_t iterations)
{
    std::string password;
    {
        // The scope closes right after getline, so echo is back on before anything is written to
        // err.
        const EchoOff quiet;
        std::getline(in, password);
    }
    // A trailing carriage return from CRLF input is dropped.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.empty()) {
        err << "No password was given on standard input; nothing was changed.\n";
        return 1;
    }
    const std::string hash = MakeHash(password, iterations);
    // The plain password is wiped once hashed; only the hash goes on.
    OPENSSL_cleanse(password.data(), password.size());
    if (hash.empty() || !WritePrivateProfileString(kSection, kKey, hash, configFile)) {
        err << "The development-mode password could not be stored in " << configFile.string() << ".\n";
        return 1;
    }
    err << "The development-mode password is set.\n";
    return 0;
}

} // namespace DevelopmentModePassword
