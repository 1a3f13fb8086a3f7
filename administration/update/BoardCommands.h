#pragma once

#include "administration/update/ZqvFirmwareFileFormat.h"
#include "foundation/ZqvSocket.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The older command set of the camera board's control port (3001 + camera index): queries, reset and the
// three uploads. Every exchange opens its own connection on the socket it is given and closes it.
namespace BoardCommands {

constexpr int32_t kUpload = 22;
constexpr int32_t kMacAddress = 25;
constexpr int32_t kReset = 28;
constexpr int32_t kVersion = 29;
constexpr int32_t kAppName = 40;
constexpr int32_t kBoardName = 2003;
constexpr int32_t kSectionFile = 2005; // a kind-1 file section, and every kind-3 section
constexpr int32_t kUploadEnd = 2006;
constexpr int32_t kSectionBlock = 2007;

constexpr int32_t kBoardNameSize = 32;
constexpr int32_t kMacSize = 6;
constexpr int32_t kAppNameSize = 32;
constexpr int32_t kVersionSize = 20;

constexpr std::size_t kVarnixSdNameField = 256;
constexpr std::size_t kEnginePiece = 4096;
constexpr std::size_t kVarnixSdPiece = 65536;

// The waits of the exchanges; the defaults are the unit's, tests shorten them.
struct Timeouts {
    int32_t connectMs = 10000;
    int32_t sendMs = 10000;
    int32_t replyMs = 10000; // a query's reply
    int32_t sectionReplyMs = 600000; // the reply to each kind-1 section
    int32_t engineReplyMs = 1800000; // the reply after the engine stream
    int32_t peerClosedMs = 10000; // the unit closing after a kind-3 section (the socket is made with it)
    int32_t resetDelayMs = 1000; // after the last kind-3 section, before the reset
};

struct Board {
    std::string ip; // dotted IPv4
    uint16_t port = 0;
};

// Sends {command, 0} and receives exactly reply.size() bytes (none for an empty reply). False on any
// failure: bad address, socket, connect, send or receive.
bool Query(ZqvSocket& socket, const Board& board, int32_t command, std::span<uint8_t> reply, const Timeouts& timeouts);
// A text query (board name, application name, version): the reply's field up to its first NUL, and never
// more than the field's width less one.
bool QueryText(ZqvSocket& socket, const Board& board, int32_t command, int32_t fieldSize, std::string& text,
    const Timeouts& timeouts);
// The field's text: up to its first NUL and at most size - 1 bytes, as in a NUL-terminated field.
std::string FieldText(std::span<const uint8_t> field);

// Kind 1: {22, 0}, every section of type 1 to 5 with its uint32 reply (1), then 2006.
bool UploadFirmware(ZqvSocket& socket, const Board& board, const ZqvFirmwareFileFormat& file, const Timeouts& timeouts);
// Kind 2: {22, length}, the stream in 4096-byte pieces, then the unit's one reply is awaited.
bool UploadEngine(ZqvSocket& socket, const Board& board, std::span<const uint8_t> stream, const Timeouts& timeouts);
// Kind 3, one section: {2005, length}, the 256-byte name field, the data in 65536-byte pieces, then the
// unit closing the connection is awaited.
bool UploadVarnixSdSection(ZqvSocket& socket, const Board& board, const FFFSection& section, const Timeouts& timeouts);

enum class VarnixSdCheck { Ok, WrongType, NameTooLong };
// Every section of a kind-3 file is of type 1 with a name of at most 256 characters.
VarnixSdCheck CheckVarnixSdSections(const ZqvFirmwareFileFormat& file);

} // namespace BoardCommands
