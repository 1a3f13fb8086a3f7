#pragma once

#include "client/include/PelmarondClient64.h"

#include <string>

// The edits and the mode of the camera board's "Change IP" dialog.
struct CameraIPFields {
    std::string hostname;
    std::string address;
    std::string netmask;
    std::string gateway;
    std::string dns;
    bool dhcp = false;
};

// The camera board's network record as fetched, and the record to send built from the edits.
class IPConfigCameraForm {
public:
    static constexpr std::size_t kMaxHostname = 63;
    // What the edits show while "DHCP" is ticked.
    static constexpr const char* kDhcpText = "-1";

    explicit IPConfigCameraForm(const tagIP_STRUCT& fetched);

    bool BoardUsesDhcp() const;
    // The fetched record's values; the edits show kDhcpText instead while "DHCP" is ticked.
    CameraIPFields Fields() const;

    enum class Check { Invalid, Current, Ping };
    // "Check IP": Invalid for a text that is not an address or whose first or last octet is above 254
    // (or that is 0); Current for the board's own address; else the address is pinged.
    Check CheckAddress(const std::string& address) const;

    // "OK" with "Static IP": the address must be a host address before anything else; then it is pinged
    // when it differs from the board's current address.
    std::string AddressProblem(const std::string& address) const;
    bool NeedsPing(const std::string& address) const;

    struct Outcome {
        enum Kind { Close, Problem, Send } kind = Close;
        std::string problem;
        tagIP_STRUCT record {};
    };
    // The record "OK" sends: Close when nothing would change, Problem with the message that keeps the
    // dialog open, else Send with the record.
    Outcome Build(const CameraIPFields& typed) const;

private:
    Outcome BuildStatic(const CameraIPFields& typed) const;

    tagIP_STRUCT m_fetched;
};
