// Any text as an engine profile and as the unit's profile list: bytes 0-3 (little-endian) are a value for the
// profile switch, the rest the text. The switch written into a profile reads back as written.
#include "settings/engineprofiles/EngineProfileForms.h"

#include "foundation/ZqvLittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int32_t value = le::GetI32(data);
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    EngineProfileSwitch::Read(text);
    const std::string written = EngineProfileSwitch::Write(text, value);
    if (EngineProfileSwitch::Read(written) != value)
        std::abort();

    const ChangeProfileForm::DeviceProfiles profiles = ChangeProfileForm::ParseDeviceProfiles(text);
    if (profiles.parsed != profiles.current.has_value())
        std::abort();
    return 0;
}
