/*
 * Edits one adapter at a time inside a ZqvNetworkManager held by reference. Select copies the
 * named adapter's values into m_fields, Apply checks each changed field and writes it straight
 * into that adapter's record, and Text exports the whole manager as INI text. m_fields mirrors
 * what the record holds for the selected adapter, so Apply only touches fields whose text differs
 * from it. The adapter is looked up by name each time it is used, not kept as a pointer.
 */
#include "administration/network/IPConfigForm.h"

#include "administration/network/AddressRules.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"

#include <algorithm>
#include <cstring>

namespace {

template <std::size_t N> void Store(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

bool Listed(const NetworkAdapterInfo& adapter)
{
    // Adapter types below TypeWifi are listed; Wi-Fi and any type ordered after it are left out.
    return adapter.AdapterType < NetworkAdapterInfo::TypeWifi;
}

} // namespace

IPConfigForm::IPConfigForm(ZqvNetworkManager& manager)
    : m_manager(manager)
{
}

std::vector<std::string> IPConfigForm::AdapterNames() const
{
    std::vector<std::string> names;
    for (const NetworkAdapterInfo& adapter : m_manager.Adapters) {
        if (Listed(adapter))
            names.emplace_back(adapter.Name);
    }
    return names;
}

NetworkAdapterInfo* IPConfigForm::Selected() const
{
    // Looked up again on each call, so no pointer into the manager's list is held between calls.
    return m_manager.FindAdapterByName(m_selected.c_str());
}

bool IPConfigForm::Select(const std::string& name)
{
    const NetworkAdapterInfo* adapter = m_manager.FindAdapterByName(name.c_str());
    if (adapter == nullptr)
        return false;
    m_selected = name;
    // Cleared first, so an adapter with no address or gateway shows empty edits, not the previous
    // adapter's values.
    m_fields = {};
    if (adapter->NumIpAddress > 0) {
        m_fields.address = adapter->addresses[0].Address;
        m_fields.netmask = adapter->addresses[0].Netmask;
    }
    if (adapter->NumGateway > 0)
        m_fields.gateway = adapter->Gateway[0];
    m_fields.preferredDns = adapter->PreferredDNS;
    m_fields.alternateDns = adapter->AlternateDNS;
    m_fields.dhcp = adapter->DhcpEnabled != 0;
    return true;
}

IPConfigForm::Problem IPConfigForm::Apply(const IPConfigFields& typed)
{
    using F = IPConfigFields;
    NetworkAdapterInfo* adapter = Selected();
    // With nothing selected there is nothing to store, and no problem is reported.
    if (adapter == nullptr)
        return {};

    if (typed.address != m_fields.address) {
        if (!IsValidHostAddress(typed.address))
            return { "Invalid IP address.", F::Address };
        // Only the first address slot is edited; NumIpAddress is raised to at least 1 so an
        // adapter that had no address now counts this one.
        Store(adapter->addresses[0].Address, typed.address);
        adapter->NumIpAddress = std::max(adapter->NumIpAddress, 1);
        m_fields.address = typed.address;
    }
    if (typed.netmask != m_fields.netmask) {
        if (!IsValidNetmask(typed.netmask))
            return { "Invalid subnet.", F::Netmask };
        Store(adapter->addresses[0].Netmask, typed.netmask);
        adapter->NumIpAddress = std::max(adapter->NumIpAddress, 1);
        m_fields.netmask = typed.netmask;
    }
    // A static adapter needs both; one without an address would reach the unit with none.
    if (!typed.dhcp && m_fields.address.empty())
        return { "Invalid IP address.", F::Address };
    if (!typed.dhcp && m_fields.netmask.empty())
        return { "Invalid subnet.", F::Netmask };
    // The mode is stored only after both address checks pass.
    adapter->DhcpEnabled = typed.dhcp ? 1 : 0;
    m_fields.dhcp = typed.dhcp;

    if (typed.gateway != m_fields.gateway) {
        // Clearing the gateway sets the count to 0 and leaves the stored gateway text as it was.
        if (typed.gateway.empty()) {
            adapter->NumGateway = 0;
        } else {
            if (!IsValidHostAddress(typed.gateway))
                return { "Invalid gateway.", F::Gateway };
            Store(adapter->Gateway[0], typed.gateway);
            adapter->NumGateway = 1;
            adapter->IsDefaultGateway = 1;
        }
        m_fields.gateway = typed.gateway;
    }
    if (typed.preferredDns != m_fields.preferredDns) {
        // An empty DNS text is allowed and is stored as an empty string.
        if (!typed.preferredDns.empty() && !IsValidHostAddress(typed.preferredDns))
            return { "Invalid primary DNS.", F::PreferredDns };
        Store(adapter->PreferredDNS, typed.preferredDns);
        m_fields.preferredDns = typed.preferredDns;
    }
    if (typed.alternateDns != m_fields.alternateDns) {
        if (!typed.alternateDns.empty() && !IsValidHostAddress(typed.alternateDns))
            return { "Invalid secondary DNS.", F::AlternateDns };
        Store(adapter->AlternateDNS, typed.alternateDns);
        m_fields.alternateDns = typed.alternateDns;
    }
    return {};
}

std::string IPConfigForm::Text() const
{
    ZqvIniFile ini;
    m_manager.ExportToIni(ini);
    ZqvMemFile text;
    // An empty text tells the caller the write failed, and the caller reports it.
    if (!ini.WriteToMemFile(text))
        return {};
    // Length gives the byte count, so the text is not cut at an embedded NUL.
    return std::string(text.Data(), static_cast<std::size_t>(text.Length()));
}
