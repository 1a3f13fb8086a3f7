/*
 * Reads a standalone INI file whose section names, key names and values are stored encoded. Each
 * lookup encodes the plain section and key the same way the file was written, in mode 0 or mode 1.
 * It then fetches the raw value and decodes it. ReadStandaloneValues first takes the mode from a
 * plain key, then reads the server, the agency, the user list, the system name and an upload flag.
 * Finally it checks each text against the width of its back-office record field and refuses the
 * file at the first one that does not fit.
 */
#include "administration/services/StandaloneConfig.h"

#include "administration/services/FieldText.h"
#include "client/include/PelmarondClient64.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvCodec.h"
#include "foundation/ZqvIniFile.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string TextOf(const ZqvByteArray& bytes)
{
    // The arrays end with a 0 byte of their own; the text ends at the first 0.
    std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
}

// Splits on ';' and drops empty pieces, so "a;;b" gives "a" and "b", and ";" gives nothing. The
// loop ends once begin passes the end of the text.
std::vector<std::string> Pieces(std::string_view entry)
{
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin <= entry.size()) {
        std::size_t end = entry.find(';', begin);
        if (end == std::string_view::npos)
            end = entry.size();
        if (end > begin)
            pieces.emplace_back(entry.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

std::string TooLong(const std::string& what, std::size_t width)
{
    // Reports the field size less one as the limit. For example, a 64-byte field gives 63.
    return "The file cannot be imported: its " + what + " does not fit (at most "
        + FormatInt(static_cast<int32_t>(width - 1)) + " characters).";
}

} // namespace

std::string EncodeIniName(std::string_view name, int32_t mode, const ZqvScramblerKey& key)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto n = static_cast<int32_t>(name.size());
    if (mode == 0) {
        ZqvByteArray encoded;
        if (!Base64Encode(bytes, n, encoded))
            return {};
        const std::string text = TextOf(encoded);
        // Cuts the base64 padding. Two bytes encode to four characters, the last of them '=',
        // which leaves three.
        return text.substr(0, text.find('='));
    }
    if (mode == 1) {
        std::vector<uint8_t> scrambled(name.size());
        int32_t count = 0;
        if (!ScrambleBytes(key, bytes, n, scrambled.data(), count))
            return {};
        std::string hex;
        hex.reserve(2 * static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            // Each byte becomes two upper-case hex digits, high nibble first. For example, 0x3C
            // gives "3C".
            hex += kHexDigits[scrambled[static_cast<std::size_t>(i)] >> 4];
            hex += kHexDigits[scrambled[static_cast<std::size_t>(i)] & 0x0F];
        }
        return hex;
    }
    // Any other mode encodes to empty, and ReadEncodedValue treats an empty name as absent.
    return {};
}

std::string DecodeIniValue(std::string_view value, int32_t mode, const ZqvScramblerKey& key)
{
    const auto n = static_cast<int32_t>(value.size());
    if (mode == 0) {
        ZqvByteArray decoded;
        if (!Base64Decode(value.data(), n, decoded))
            return {};
        std::string text = TextOf(decoded);
        const std::size_t equals = text.find('=');
        // The text is cut at its first '=' only when that is not the first character. So "abc=d"
        // keeps "abc", while "=abc" is kept whole.
        if (equals != std::string::npos && equals > 0)
            text.resize(equals);
        return text;
    }
    if (mode == 1) {
        ZqvByteArray bytes;
        if (!HexToBytes(value.data(), n, bytes) || bytes.empty())
            return {};
        // The array's own terminating 0 byte is left out of the count handed to the unscrambler.
        const auto count = static_cast<int32_t>(bytes.size() - 1);
        std::vector<uint8_t> plain(bytes.size());
        int32_t plainCount = 0;
        if (!UnscrambleBytes(key, bytes.data(), count, plain.data(), plainCount))
            return {};
        return std::string(plain.begin(), plain.begin() + plainCount);
    }
    return {};
}

std::string ReadEncodedValue(
    const ZqvIniFile& file, std::string_view section, std::string_view name, int32_t mode, const ZqvScramblerKey& key)
{
    const std::string encodedSection = EncodeIniName(section, mode, key);
    const std::string encodedName = EncodeIniName(name, mode, key);
    // An unknown mode or a failed encoding makes the value absent rather than looking up an empty
    // name.
    if (encodedSection.empty() || encodedName.empty())
        return {};
    // A buffer of 256 chars, so any stored value longer than 255 reaches the decoder cut.
    std::vector<char> value(kMaxEncodedValueLength + 1);
    const int32_t length
        = file.GetValue(encodedSection, encodedName, "", value.data(), static_cast<int32_t>(value.size()));
    return DecodeIniValue(std::string_view(value.data(), static_cast<std::size_t>(length)), mode, key);
}

StandaloneRead ReadStandaloneValues(const ZqvIniFile& file, const ZqvScramblerKey& key)
{
    StandaloneRead read;
    StandaloneValues& v = read.values;
    char modeText[32] = {};
    file.GetValue("FileInfo", "Encode", "", modeText, sizeof modeText);
    // The Encode key is read plain, since the mode must be known before any other lookup can be
    // encoded.
    v.mode = ParseLeadingInt(modeText);
    if (v.mode == 1 && key.key.empty()) {
        read.message = "The file is encoded with the program's scrambler key, which is not set.";
        return read;
    }
    auto value = [&](std::string_view section, std::string_view name) {
        return ReadEncodedValue(file, section, name, v.mode, key);
    };

    // The "/" is always added, so a file with neither key still gives the one-character address
    // "/".
    v.serverAddress = value("ServerInfo", "ServerIP") + "/" + value("ServerInfo", "Website");
    v.agency = value("ServerInfo", "Agency");

    // A negative or unparsable Num yields no users, since the loop starts at 1.
    const int32_t count = std::min(ParseLeadingInt(value("UserInfo", "Num")), kMaxStandaloneUsers);
    std::set<std::string> distinct;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string entry = value("UserInfo", "User" + FormatInt(i));
        if (entry.empty())
            continue;
        const std::vector<std::string> pieces = Pieces(entry);
        // An entry needs at least two non-empty pieces. "ann;pw" offers "ann", "ann;" is skipped,
        // and ";ann;pw" offers "ann".
        if (pieces.size() < 2)
            continue;
        v.offeredNames.push_back(pieces[0]);
        // The set compares case-sensitively, so "Ann" and "ann" count as two names.
        distinct.insert(pieces[0]);
    }
    v.distinctNames = static_cast<int32_t>(distinct.size());

    v.systemName = value("System", "Sys1");
    v.separateImageToAmazonS3 = ParseLeadingInt(value("amazon", "upload"));

    if (!FitsField(v.serverAddress, sizeof(tagWebConfig::sServerAddress)))
        read.message = TooLong("server address", sizeof(tagWebConfig::sServerAddress));
    else if (!FitsField(v.agency, sizeof(tagWebConfig::sAgency)))
        read.message = TooLong("agency", sizeof(tagWebConfig::sAgency));
    else if (!FitsField(v.systemName, sizeof(tagWebConfig::sSystemName)))
        read.message = TooLong("system name", sizeof(tagWebConfig::sSystemName));
    // The loop condition rechecks the message, so only the first too-long name is reported. The
    // name in the message is cut to 40 characters.
    for (const std::string& name : v.offeredNames)
        if (read.message.empty() && !FitsField(name, sizeof(tagWebConfig::sUsername)))
            read.message = TooLong("user name \"" + name.substr(0, 40) + "\"", sizeof(tagWebConfig::sUsername));
    read.ok = read.message.empty();
    return read;
}
