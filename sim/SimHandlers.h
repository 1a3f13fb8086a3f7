#pragma once

#include "sim/SimConnection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a command handler answers: the reply bytes and, for counted replies, where the length field
// sits (the faults that falsify a length patch it).
struct SimReply {
    std::vector<uint8_t> bytes;
    std::optional<std::size_t> lengthAt;

    // int32 L and the L bytes.
    static SimReply Counted(std::span<const uint8_t> bytes);
};

// Reads the rest of the request from the connection and returns the reply to send; none when the
// request did not arrive (the connection is then closed without a reply).
using SimHandler = std::function<std::optional<SimReply>(SimConnection&)>;

// A fault the unit plays on one command instead of its plain reply.
struct SimFault {
    enum class Kind {
        None,
        Refuse, // reset the connection right after the header
        CloseBeforeReply, // read the request, then close without a byte of reply
        ShortReply, // send the first half of the reply, then close
        NegativeLength, // the reply's length field says value (negative); nothing follows it
        LengthOverCap, // the reply's length field says value + 1
        Silence, // read the request and never answer (until the peer closes)
        Linger, // reply, then keep the connection open for value ms before closing
        Drip, // send the reply in pieces of step bytes, one every value ms, until it is sent or the peer closes
    };
    Kind kind = Kind::None;
    int32_t value = 0;
    int32_t step = 1;

    static SimFault Refuse() { return { Kind::Refuse, 0 }; }
    static SimFault CloseBeforeReply() { return { Kind::CloseBeforeReply, 0 }; }
    static SimFault ShortReply() { return { Kind::ShortReply, 0 }; }
    static SimFault NegativeLength(int32_t length = -1) { return { Kind::NegativeLength, length }; }
    static SimFault LengthOverCap(int32_t cap) { return { Kind::LengthOverCap, cap }; }
    static SimFault Silence() { return { Kind::Silence, 0 }; }
    static SimFault Linger(int32_t ms) { return { Kind::Linger, ms }; }
    static SimFault Drip(int32_t ms, int32_t step = 1) { return { Kind::Drip, ms, step }; }
};

// How many payload bytes follow the header of a request.
struct SimPayload {
    std::optional<std::size_t> fixed; // none: as many as the header parameter says (0 when negative)

    static SimPayload FromParameter() { return {}; }
    static SimPayload Bytes(std::size_t n) { return { n }; }
    std::size_t SizeFor(const SimConnection& connection) const;
};

// How an uploaded file follows the header.
enum class SimFileLayout {
    ParameterSize, // header parameter = size, then the file's bytes
    NameBlockParameterSize, // header parameter = size, a 256-byte name block, then the file's bytes
};

// Ready-made handlers, one per exchange pattern.
namespace SimHandlers {

constexpr std::size_t kNameBlock = 256;

// Reads the payload; answers nothing.
SimHandler NoReply(SimPayload payload = SimPayload::FromParameter());
// Reads the payload; answers exactly these bytes.
SimHandler FixedReply(std::vector<uint8_t> reply, SimPayload payload = SimPayload::FromParameter());
// Reads the payload; answers int32 L and L bytes.
SimHandler CountedReply(std::vector<uint8_t> reply, SimPayload payload = SimPayload::FromParameter());
// INI and JSON replies: a counted text.
SimHandler TextReply(std::string text, SimPayload payload = SimPayload::FromParameter());
// Receives one file and stores it; answers the int32 acknowledgement when one is given.
SimHandler ReceiveFile(SimFileLayout layout, std::optional<int32_t> acknowledgement = std::nullopt);
// The flashing exchange: the image as header-parameter-sized payload, then the int32 acknowledgement.
SimHandler FlashAcknowledgement(int32_t acknowledgement);
// The engine-profile upload: per file a name block with its base name and 0 byte, an int32 size > 0 and the
// bytes, until an empty name block; stores every file, or none when the upload breaks that form; answers nothing.
SimHandler ProfileUpload();

} // namespace SimHandlers
