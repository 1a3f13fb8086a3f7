#pragma once

#include <cstdint>
#include <vector>

class ZqvIniFile;

// One network interface of the unit, as its network-configuration text describes it.
struct NetworkAdapterInfo {
    static constexpr int32_t kMaxAddresses = 32;
    static constexpr int32_t kMaxGateways = 32;

    enum Type : int32_t { TypeNone = 0, TypeEthernet = 1, TypeWifi = 2, TypeGsm = 3, TypeBridge = 4, TypeVpn = 5 };

    struct AddressPair {
        char Address[32];
        char Netmask[32];
    };

    int32_t reserved;
    char Name[256];
    int32_t MacLength;
    uint8_t MAC[6];
    int32_t Index;
    int32_t AdapterType;
    int32_t DhcpEnabled;
    int32_t IsDefaultGateway;
    AddressPair addresses[kMaxAddresses];
    int32_t NumIpAddress;
    char Gateway[kMaxGateways][64];
    int32_t NumGateway;
    char PreferredDNS[64];
    char AlternateDNS[64];
};

// The unit's network configuration: its host name and its adapters in the order of the INI text that the
// unit sends (section NetworkManager, then one section AdapterNN per adapter).
class ZqvNetworkManager {
public:
    // Adapters a text may declare (Adapter00 to Adapter99); a text that declares more is refused whole.
    static constexpr int32_t kMaxNetworkAdapters = 100;

    ZqvNetworkManager();
    virtual ~ZqvNetworkManager() = default;

    // Sets the manager's keys into the document, replacing keys of the same names. Always true.
    bool ExportToIni(ZqvIniFile& ini) const;
    // Appends one record per declared adapter (a declared adapter without its section reads as zeros).
    // False, and nothing appended, when the text declares more than kMaxNetworkAdapters adapters.
    bool ImportFromIni(const ZqvIniFile& ini);
    // The first adapter whose name equals name exactly, else null.
    NetworkAdapterInfo* FindAdapterByName(const char* name);

    char Hostname[256];
    std::vector<NetworkAdapterInfo> Adapters;
};

// "ethernet", "wifi", "gsm", "bridge", "vpn"; any other type is "unknown".
const char* AdapterTypeText(int32_t type);
// The type of a text, matched regardless of case; 0 for any other text.
int32_t AdapterTypeFromText(const char* text);
