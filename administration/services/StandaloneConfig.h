#pragma once

#include "foundation/ZqvScrambler.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZqvIniFile;

// The standalone configuration file: an INI file whose section names, key names and values are encoded
// (mode 0: base64 without padding; mode 1: the program's scrambler, as upper-case hex), with the plain
// switch [FileInfo] Encode naming the mode. Any other mode matches nothing.

inline constexpr const char* kStandaloneFileName = "system_kadrel_standalone.ini";
// Encoded values longer than this are cut, as the profile reader's 256-byte buffer cuts them.
inline constexpr int32_t kMaxEncodedValueLength = 255;
// User entries 1 to Num are looked up, absent ones skipped, gaps in the numbering included; a larger Num
// is cut to this.
inline constexpr int32_t kMaxStandaloneUsers = 1024;

std::string EncodeIniName(std::string_view name, int32_t mode, const ZqvScramblerKey& key);
std::string DecodeIniValue(std::string_view value, int32_t mode, const ZqvScramblerKey& key);
// The decoded value of the encoded section and key; empty when absent.
std::string ReadEncodedValue(
    const ZqvIniFile& file, std::string_view section, std::string_view name, int32_t mode, const ZqvScramblerKey& key);

// What a standalone file offers to the back-office settings.
struct StandaloneValues {
    int32_t mode = 0;
    std::string serverAddress; // ServerIP + "/" + Website
    std::string agency;
    std::vector<std::string> offeredNames; // the user names in file order, repeats included
    int32_t distinctNames = 0; // case counts: "Ann" and "ann" are two names
    std::string systemName;
    int32_t separateImageToAmazonS3 = 0;
};

struct StandaloneRead {
    bool ok = false;
    std::string message; // why the file is refused
    StandaloneValues values;
};

// Reads the values of a parsed standalone file. A mode-1 file needs the scrambler key (refused while it
// is unset); a value that does not fit its field of the back-office record refuses the whole file.
StandaloneRead ReadStandaloneValues(const ZqvIniFile& file, const ZqvScramblerKey& key);
