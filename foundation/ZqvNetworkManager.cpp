/*
 * Converts the hostname and adapter list to and from an INI file. The "NetworkManager" section
 * holds the hostname and the adapter count. Each adapter has its own section, "Adapter00",
 * "Adapter01" and so on, with numbered keys for addresses and gateways. ReadAdapter and
 * WriteAdapter hold the per-adapter key layout, and they share Numbered and the type-text table.
 */
#include "foundation/ZqvNetworkManager.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

constexpr std::array<const char*, 6> kTypeTexts = { "unknown", "ethernet", "wifi", "gsm", "bridge", "vpn" };

std::string Numbered(const char* prefix, int32_t number)
{
    char name[32];
    // "%02d" pads to two digits, so 3 gives "Adapter03". From 100 on, three digits appear.
    std::snprintf(name, sizeof name, "%s%02d", prefix, number);
    return name;
}

// The value of a key copied into a fixed text field (cut to its size - 1); returns its length.
template <std::size_t N>
int32_t ReadText(const ZqvIniFile& ini, std::string_view section, std::string_view key, char (&field)[N])
{
    return ini.GetValue(section, key, "", field, static_cast<int32_t>(N));
}

int32_t ReadInt(const ZqvIniFile& ini, std::string_view section, std::string_view key)
{
    char text[32];
    ini.GetValue(section, key, "", text, sizeof text);
    return ParseLeadingInt(text);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Six hexadecimal pairs joined by ":" (already lower case and trimmed), read pair by pair as the
// "%02x:%02x:..." scan does: each pair is one or two digits after optional blanks; the first pair that cannot
// be read ends the reading and it and the pairs after it stay 0.
void ReadMac(std::string_view text, uint8_t (&mac)[6])
{
    std::size_t i = 0;
    for (int pair = 0; pair < 6; ++pair) {
        if (pair > 0) {
            if (i >= text.size() || text[i] != ':')
                return;
            ++i;
        }
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        int value = 0;
        int digits = 0;
        for (; digits < 2 && i < text.size() && HexDigit(text[i]) >= 0; ++digits, ++i)
            value = value * 16 + HexDigit(text[i]);
        if (digits == 0)
            return;
        mac[pair] = static_cast<uint8_t>(value);
    }
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

NetworkAdapterInfo ReadAdapter(const ZqvIniFile& ini, const std::string& section)
{
    NetworkAdapterInfo adapter {};
    ReadText(ini, section, "Name", adapter.Name);
    adapter.Index = ReadInt(ini, section, "Index");

    char type[256];
    ini.GetValue(section, "AdapterType", "unknown", type, sizeof type);
    adapter.AdapterType = AdapterTypeFromText(type);

    char mac[256];
    ini.GetValue(section, "MAC", "00:00:00:00:00:00", mac, sizeof mac);
    // The MAC is lowered here because it is written with "%02X" in upper case.
    std::string lower(mac);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    ReadMac(Trimmed(lower), adapter.MAC);
    // The length is always 6, even when reading stops early.
    adapter.MacLength = 6;

    adapter.DhcpEnabled = ReadInt(ini, section, "DhcpEnabled");

    const int32_t addresses = std::min(ReadInt(ini, section, "NumIpAddress"), NetworkAdapterInfo::kMaxAddresses);
    for (int32_t k = 0; k < addresses; ++k) {
        // Pairs are packed: a missing Address01 among three means Address00 and Address02 fill
        // slots 0 and 1. A negative count reads none.
        NetworkAdapterInfo::AddressPair& pair = adapter.addresses[adapter.NumIpAddress];
        if (ReadText(ini, section, Numbered("Address", k), pair.Address) == 0)
            continue;
        if (ReadText(ini, section, Numbered("Netmask", k), pair.Netmask) == 0) {
            // An address without a netmask is wiped, so its slot is reused by the next pair.
            pair = {};
            continue;
        }
        ++adapter.NumIpAddress;
    }

    adapter.IsDefaultGateway = ReadInt(ini, section, "iIsDefaultGateway");

    const int32_t gateways = std::min(ReadInt(ini, section, "NumGateway"), NetworkAdapterInfo::kMaxGateways);
    for (int32_t k = 0; k < gateways; ++k) {
        if (ReadText(ini, section, Numbered("Gateway", k), adapter.Gateway[adapter.NumGateway]) > 0)
            ++adapter.NumGateway;
    }

    ReadText(ini, section, "PreferredDNSServer", adapter.PreferredDNS);
    ReadText(ini, section, "AlternateDNSServer", adapter.AlternateDNS);
    return adapter;
}

void WriteAdapter(ZqvIniFile& ini, const std::string& section, const NetworkAdapterInfo& adapter)
{
    ini.SetValue(section, "Name", std::string_view(adapter.Name, strnlen(adapter.Name, sizeof adapter.Name)));
    ini.SetValue(section, "Index", FormatInt(adapter.Index));
    ini.SetValue(section, "AdapterType", AdapterTypeText(adapter.AdapterType));
    char mac[32];
    std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", adapter.MAC[0], adapter.MAC[1], adapter.MAC[2],
        adapter.MAC[3], adapter.MAC[4], adapter.MAC[5]);
    ini.SetValue(section, "MAC", mac);
    ini.SetValue(section, "DhcpEnabled", FormatInt(adapter.DhcpEnabled));

    auto text = [](const char* field, std::size_t size) { return std::string_view(field, strnlen(field, size)); };
    // The count is written unclamped, while the numbered pairs below stop at kMaxAddresses.
    ini.SetValue(section, "NumIpAddress", FormatInt(adapter.NumIpAddress));
    const int32_t addresses = std::clamp(adapter.NumIpAddress, 0, NetworkAdapterInfo::kMaxAddresses);
    for (int32_t k = 0; k < addresses; ++k) {
        const NetworkAdapterInfo::AddressPair& pair = adapter.addresses[k];
        ini.SetValue(section, Numbered("Address", k), text(pair.Address, sizeof pair.Address));
        ini.SetValue(section, Numbered("Netmask", k), text(pair.Netmask, sizeof pair.Netmask));
    }
    ini.SetValue(section, "NumGateway", FormatInt(adapter.NumGateway));
    ini.SetValue(section, "iIsDefaultGateway", FormatInt(adapter.IsDefaultGateway));
    const int32_t gateways = std::clamp(adapter.NumGateway, 0, NetworkAdapterInfo::kMaxGateways);
    for (int32_t k = 0; k < gateways; ++k)
        ini.SetValue(section, Numbered("Gateway", k), text(adapter.Gateway[k], sizeof adapter.Gateway[k]));

    const std::string_view preferred = text(adapter.PreferredDNS, sizeof adapter.PreferredDNS);
    // Texts of 0 or 1 bytes write no key, and a later read then yields the empty default.
    if (preferred.size() > 1)
        ini.SetValue(section, "PreferredDNSServer", preferred);
    const std::string_view alternate = text(adapter.AlternateDNS, sizeof adapter.AlternateDNS);
    if (alternate.size() > 1)
        ini.SetValue(section, "AlternateDNSServer", alternate);
}

} // namespace

const char* AdapterTypeText(int32_t type)
{
    // Type 0 and every out-of-range value share the "unknown" text.
    if (type < 1 || type >= static_cast<int32_t>(kTypeTexts.size()))
        return kTypeTexts[0];
    return kTypeTexts[static_cast<std::size_t>(type)];
}

int32_t AdapterTypeFromText(const char* text)
{
    // The search starts at 1, so "unknown" and any unmatched text, compared without case, give
    // TypeNone.
    for (std::size_t type = 1; type < kTypeTexts.size(); ++type) {
        if (strcasecmp(text, kTypeTexts[type]) == 0)
            return static_cast<int32_t>(type);
    }
    return NetworkAdapterInfo::TypeNone;
}

ZqvNetworkManager::ZqvNetworkManager()
    : Hostname {}
{
}

bool ZqvNetworkManager::ExportToIni(ZqvIniFile& ini) const
{
    ini.SetValue("NetworkManager", "Hostname", std::string_view(Hostname, strnlen(Hostname, sizeof Hostname)));
    ini.SetValue("NetworkManager", "NumNetworkAdapter", FormatInt(static_cast<int32_t>(Adapters.size())));
    for (std::size_t i = 0; i < Adapters.size(); ++i)
        WriteAdapter(ini, Numbered("Adapter", static_cast<int32_t>(i)), Adapters[i]);
    return true;
}

bool ZqvNetworkManager::ImportFromIni(const ZqvIniFile& ini)
{
    const int32_t count = ReadInt(ini, "NetworkManager", "NumNetworkAdapter");
    // The limit is checked before anything is read, so a refused file leaves Hostname and Adapters
    // unchanged. Adapters read are appended to those already held.
    if (count > kMaxNetworkAdapters)
        return false;
    ReadText(ini, "NetworkManager", "Hostname", Hostname);
    for (int32_t i = 0; i < count; ++i)
        Adapters.push_back(ReadAdapter(ini, Numbered("Adapter", i)));
    return true;
}

NetworkAdapterInfo* ZqvNetworkManager::FindAdapterByName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = std::find_if(Adapters.begin(), Adapters.end(), [name](const NetworkAdapterInfo& adapter) {
        // The comparison covers at most the Name field's width.
        return std::strncmp(adapter.Name, name, sizeof adapter.Name) == 0;
    });
    return found == Adapters.end() ? nullptr : &*found;
}
