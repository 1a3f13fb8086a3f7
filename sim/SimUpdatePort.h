#pragma once

#include "sim/SimUnit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the camera board answers to the older command set on its control port (index + 3001).
struct SimUpdateSettings {
    std::string boardName = "VarnixSD"; // sent in a 32-byte field; 32 characters leave no NUL
    uint8_t mac[6] = { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 };
    std::string appName = "unit-sim camera";
    std::string version = "1.0.0";
    // The operating-system information (command 70 of the same port) as its JSON members.
    std::string operatingSystem = "Linux";
    std::string machineHardware = "armv7l";
};

// How the unit answers one received section: with a uint32 value (kind 1: the acknowledgement, 1 is
// success; kind 3: ignored, the unit closes) or not at all until the peer closes.
struct SimSectionReply {
    uint32_t value = 1;
    bool silent = false;

    static SimSectionReply Value(uint32_t v) { return { v, false }; }
    static SimSectionReply Silence() { return { 0, true }; }
};

// A section or file as the unit took it apart.
struct SimUpdateSection {
    int32_t code = 0; // 2005 (a file) or 2007 (a data block)
    int32_t subType = 0; // 2007 only
    std::string name; // 2005 only
    std::size_t size = 0;
};

// One update exchange: a kind-1 upload (several sections, ended by 2006), an engine stream, or one kind-3
// section (one per connection).
struct SimUpdateExchange {
    enum class Kind { Firmware, Engine, VarnixSdSection };
    Kind kind = Kind::Firmware;
    std::vector<SimUpdateSection> sections;
    bool ended = false; // kind 1: 2006 arrived; others: the data arrived complete
    std::size_t engineLength = 0;
};

// The older command set of the camera board: board name (2003), MAC address (25), application name (40),
// version (29), reset (28), the upload (22) with its sub-commands 2005/2007/2006, the kind-3 section (2005)
// and the operating-system information (70). Replaces those commands of the second board when installed.
class SimUpdatePort {
public:
    static constexpr int32_t kUpload = 22;
    static constexpr int32_t kMacAddress = 25;
    static constexpr int32_t kReset = 28;
    static constexpr int32_t kVersion = 29;
    static constexpr int32_t kAppName = 40;
    static constexpr int32_t kOsInformation = 70;
    static constexpr int32_t kBoardName = 2003;
    static constexpr int32_t kFile = 2005;
    static constexpr int32_t kEnd = 2006;
    static constexpr int32_t kBlock = 2007;
    static constexpr std::size_t kMaxName = 4096;
    static constexpr std::size_t kPiece = 65536;
    // A silent unit keeps the connection open this long at most.
    static constexpr int kSilenceLimitMs = 60000;

    explicit SimUpdatePort(SimUpdateSettings settings = {});
    SimUpdatePort(const SimUpdatePort&) = delete;
    SimUpdatePort& operator=(const SimUpdatePort&) = delete;

    // Scripts the commands on the unit's second board. The scripts share this object's state, so the unit
    // and this object may end in either order.
    void Install(SimUnit& unit);

    void SetBoardName(const std::string& name);
    void SetOsTexts(const std::string& operatingSystem, const std::string& machineHardware);
    // The answer to the index-th section the unit receives (kind 1 and kind 3 counted together, from 0).
    void ScriptSection(std::size_t index, SimSectionReply reply);

    std::vector<SimUpdateExchange> Exchanges() const;
    int Resets() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
