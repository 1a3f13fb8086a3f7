// Any bytes into the INI parser; the document it builds must write, reparse to the same text, and answer
// lookups within the caller's buffer.
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Caps lookups per input so large documents do not slow the run.
constexpr std::size_t kLookups = 16;

std::string_view Text(const ZqvMemFile& file)
{
    return { file.Data(), static_cast<std::size_t>(file.Length()) };
}

void CheckLookup(const ZqvIniFile& ini, std::string_view section, std::string_view key, int32_t outSize)
{
    std::vector<char> out(static_cast<std::size_t>(outSize));
    const int32_t length = ini.GetValue(section, key, "default", out.data(), outSize);
    // The value must leave room for its terminator. With outSize 1 only an empty value fits, so
    // the length must be 0.
    if (length < 0 || length >= outSize || out[static_cast<std::size_t>(length)] != '\0')
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    ZqvIniFile ini;
    // The parse result is ignored: whatever was built from any bytes must still write.
    ini.ParseFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));

    ZqvMemFile written;
    if (!ini.WriteToMemFile(written))
        std::abort();
    ZqvIniFile again;
    again.ParseFromMemory(written.Data(), written.Length());
    ZqvMemFile rewritten;
    // The written text is compared with a second write after reparsing, so writing must be a fixed
    // point.
    if (!again.WriteToMemFile(rewritten) || Text(rewritten) != Text(written))
        std::abort();

    // A fixed buffer of half the size holds a prefix of the same text.
    std::vector<char> half(static_cast<std::size_t>(written.Length() / 2) + 1);
    ZqvMemFile fixed(half.data(), written.Length() / 2);
    // The write may fail for lack of room; whatever it managed to write must be a prefix of the
    // full text.
    ini.WriteToMemFile(fixed);
    if (Text(written).substr(0, static_cast<std::size_t>(fixed.Length())) != Text(fixed))
        std::abort();

    std::size_t lookups = 0;
    for (const IniSection& section : ini.Sections()) {
        for (const IniProperty& property : section.properties) {
            if (++lookups > kLookups)
                return 0;
            // The sizes run 2 to 8, then 1 at the eighth and sixteenth lookups, which tests
            // truncation at every small buffer size.
            CheckLookup(ini, section.name, property.key, 1 + static_cast<int32_t>(lookups % 8));
            CheckLookup(ini, section.name, property.key, 64);
        }
    }
    return 0;
}
