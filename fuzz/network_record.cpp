// Any bytes as the unit's network-configuration text: the record read from it stays within its fields, and
// writing it out and reading that back gives the same text again.
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"
#include "foundation/ZqvNetworkManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Turns a record into text in two steps: export to an INI object, then write that object to
// memory. Writing a record that has just been read must not fail, so a failed write aborts.
std::string Exported(const ZqvNetworkManager& manager)
{
    ZqvIniFile ini;
    manager.ExportToIni(ini);
    ZqvMemFile text;
    if (!ini.WriteToMemFile(text))
        std::abort();
    return std::string(text.Data(), static_cast<std::size_t>(text.Length()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // ParseFromMemory takes an int32_t length, so a larger input would be cut short by the cast;
    // such inputs are skipped.
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    ZqvIniFile ini;
    ini.ParseFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    ZqvNetworkManager manager;
    // Text that does not import is not a finding; only records that import are checked.
    if (!manager.ImportFromIni(ini))
        return 0;
    if (manager.Adapters.size() > static_cast<std::size_t>(ZqvNetworkManager::kMaxNetworkAdapters))
        std::abort();
    // Each adapter's address and gateway counts must stay within 0 and their maxima. The last byte
    // of Name and byte 63 of PreferredDNS must be NUL, so the fixed char arrays stay terminated.
    for (const NetworkAdapterInfo& adapter : manager.Adapters) {
        if (adapter.NumIpAddress < 0 || adapter.NumIpAddress > NetworkAdapterInfo::kMaxAddresses
            || adapter.NumGateway < 0 || adapter.NumGateway > NetworkAdapterInfo::kMaxGateways
            || adapter.Name[sizeof adapter.Name - 1] != '\0' || adapter.PreferredDNS[63] != '\0')
            std::abort();
    }

    // The first export is compared as text rather than with the raw input, because the raw input
    // may use any layout. Reading that export back and exporting it again must give identical
    // text.
    const std::string first = Exported(manager);
    ZqvIniFile again;
    again.ParseFromMemory(first.data(), static_cast<int32_t>(first.size()));
    ZqvNetworkManager reread;
    if (!reread.ImportFromIni(again) || Exported(reread) != first)
        std::abort();
    return 0;
}
