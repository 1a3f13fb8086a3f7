#pragma once

#include "foundation/ZqvNetworkManager.h"

#include <string>
#include <vector>

// The five edits and the mode of the "Change IP" dialog.
struct IPConfigFields {
    enum Field { None, Address, Netmask, Gateway, PreferredDns, AlternateDns };

    std::string address;
    std::string netmask;
    std::string gateway;
    std::string preferredDns;
    std::string alternateDns;
    bool dhcp = false;

    bool operator==(const IPConfigFields&) const = default;
};

// The unit's wired adapters in its network-configuration record (owned by the opener), edited one at a time.
class IPConfigForm {
public:
    explicit IPConfigForm(ZqvNetworkManager& manager);

    // The names of the listed adapters (ethernet, or of no known kind), in record order.
    std::vector<std::string> AdapterNames() const;
    // Shows the named adapter: Fields() then holds its values. False when no adapter has that name.
    bool Select(const std::string& name);
    // What the edits show: the selected adapter's values, with the fields stored since.
    const IPConfigFields& Fields() const { return m_fields; }

    struct Problem {
        std::string text; // empty: every field was stored
        IPConfigFields::Field field = IPConfigFields::None;
    };
    // Stores each field whose text differs from Fields() into the selected adapter, in the order of the
    // edits; the first field that fails stops it and its problem is returned (Fields() keeps that field's
    // earlier text, and the fields after it stay unstored, so a later Apply handles them again).
    Problem Apply(const IPConfigFields& typed);

    // The record as the INI text the unit takes.
    std::string Text() const;

private:
    NetworkAdapterInfo* Selected() const;

    ZqvNetworkManager& m_manager;
    std::string m_selected;
    IPConfigFields m_fields;
};
