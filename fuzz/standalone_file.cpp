// Any bytes as a standalone configuration file, read in whichever mode its switch names; whatever is read
// must fit the back-office record's fields when the file is accepted.
#include "administration/services/StandaloneConfig.h"

#include "client/include/PelmarondClient64.h"
#include "foundation/ZqvIniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
        return 0;
    ZqvIniFile file;
    file.ParseFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    const ZqvScramblerKey key { "FuzzStandalone16", 3 };
    const StandaloneRead read = ReadStandaloneValues(file, key);
    if (read.ok == !read.message.empty())
        std::abort();
    if (read.ok
        && (read.values.serverAddress.size() >= sizeof(tagWebConfig::sServerAddress)
            || read.values.agency.size() >= sizeof(tagWebConfig::sAgency)
            || read.values.systemName.size() >= sizeof(tagWebConfig::sSystemName)))
        std::abort();
    if (read.values.offeredNames.size() > static_cast<std::size_t>(kMaxStandaloneUsers))
        std::abort();
    return 0;
}
