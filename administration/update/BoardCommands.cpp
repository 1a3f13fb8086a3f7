/*
 * Speaks the board's control-port protocol: each exchange builds a Connection that opens the
 * socket to the board's IPv4 address and closes it on every return path, sends little-endian
 * 32-bit words and raw data with send timeouts, and reads fixed-size replies. Query serves the
 * one-shot commands; the three uploads each frame their data differently: firmware sections, an
 * engine stream, or one kind-3 section.
 */
#include "administration/update/BoardCommands.h"

#include "foundation/ZqvLittleEndian.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <arpa/inet.h>

namespace BoardCommands {

namespace {

// Closes the socket when the exchange ends, whatever its result.
class Connection {
public:
    explicit Connection(ZqvSocket& socket)
        : m_socket(socket)
    {
    }
    ~Connection() { m_socket.close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open(const Board& board, const Timeouts& timeouts)
    {
        in_addr address {};
        // A host name or malformed address fails here before any socket is created.
        if (inet_pton(AF_INET, board.ip.c_str(), &address) != 1)
            return false;
        // The small words before each block leave at once rather than wait for the unit's acknowledgement.
        return m_socket.create() && m_socket.connectex(address.s_addr, board.port, timeouts.connectMs)
            && m_socket.SetNoDelay(true);
    }

private:
    ZqvSocket& m_socket;
};

// Each word takes 4 bytes of a 16-byte buffer, so at most four words fit; every call here passes
// one to three.
bool SendWords(ZqvSocket& socket, std::initializer_list<int32_t> words, int32_t sendMs)
{
    uint8_t bytes[16];
    std::size_t n = 0;
    for (const int32_t word : words) {
        le::PutI32(bytes + n, word);
        n += 4;
    }
    return socket.sendex(bytes, static_cast<int32_t>(n), sendMs);
}

bool SendInPieces(ZqvSocket& socket, std::span<const uint8_t> data, std::size_t piece, int32_t sendMs)
{
    // For example 10000 bytes in 4096-byte pieces go as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const std::size_t n = std::min(piece, data.size() - at);
        if (!socket.sendex(data.data() + at, static_cast<int32_t>(n), sendMs))
            return false;
    }
    return true;
}

} // namespace

bool Query(ZqvSocket& socket, const Board& board, int32_t command, std::span<uint8_t> reply, const Timeouts& timeouts)
{
    Connection connection(socket);
    return connection.Open(board, timeouts) && SendWords(socket, { command, 0 }, timeouts.sendMs)
        && (reply.empty() || socket.recvex(reply.data(), static_cast<int32_t>(reply.size()), timeouts.replyMs));
}

std::string FieldText(std::span<const uint8_t> field)
{
    if (field.empty())
        return {};
    const char* text = reinterpret_cast<const char*>(field.data());
    // A 32-byte field with no NUL gives 31 characters; an empty field gives none.
    return { text, strnlen(text, field.size() - 1) };
}

bool QueryText(ZqvSocket& socket, const Board& board, int32_t command, int32_t fieldSize, std::string& text,
    const Timeouts& timeouts)
{
    std::vector<uint8_t> reply(static_cast<std::size_t>(fieldSize));
    if (!Query(socket, board, command, reply, timeouts))
        return false;
    text = FieldText(reply);
    return true;
}

bool UploadFirmware(ZqvSocket& socket, const Board& board, const ZqvFirmwareFileFormat& file, const Timeouts& timeouts)
{
    Connection connection(socket);
    if (!connection.Open(board, timeouts) || !SendWords(socket, { kUpload, 0 }, timeouts.sendMs))
        return false;
    for (const auto& section : file.Sections()) {
        const std::span<const uint8_t> data(section->data);
        // A type-1 section sends {2005, name length}, the name, then its length as a separate
        // word.
        if (section->type == 1) {
            const std::string_view name = section->NameText();
            if (!SendWords(socket, { kSectionFile, static_cast<int32_t>(name.size()) }, timeouts.sendMs)
                || !socket.sendex(
                    reinterpret_cast<const uint8_t*>(name.data()), static_cast<int32_t>(name.size()), timeouts.sendMs)
                || !SendWords(socket, { section->length }, timeouts.sendMs))
                return false;
        } else if (section->type >= 2 && section->type <= 5) {
            // Types 2 to 5 travel as block kinds 0 to 3 in the second word.
            if (!SendWords(socket, { kSectionBlock, section->type - 2, section->length }, timeouts.sendMs))
                return false;
        } else {
            // Any other type is skipped: no header, data or reply.
            continue;
        }
        uint8_t reply[4];
        // Each sent section must be answered with the 32-bit value 1 before the next goes; any
        // other answer ends the upload.
        if (!socket.sendex(data.data(), static_cast<int32_t>(data.size()), timeouts.sendMs)
            || !socket.recvex(reply, sizeof reply, timeouts.sectionReplyMs) || le::GetU32(reply) != 1)
            return false;
    }
    // The end word is sent only after every section was acknowledged.
    return SendWords(socket, { kUploadEnd }, timeouts.sendMs);
}

bool UploadEngine(ZqvSocket& socket, const Board& board, std::span<const uint8_t> stream, const Timeouts& timeouts)
{
    Connection connection(socket);
    if (!connection.Open(board, timeouts)
        || !SendWords(socket, { kUpload, static_cast<int32_t>(stream.size()) }, timeouts.sendMs)
        || !SendInPieces(socket, stream, kEnginePiece, timeouts.sendMs))
        return false;
    // The unit's answer decides nothing; it is only awaited.
    uint8_t reply[4];
    // Its success is not checked, so a missing reply after the wait still returns true.
    socket.recvex(reply, sizeof reply, timeouts.engineReplyMs);
    return true;
}

bool UploadVarnixSdSection(ZqvSocket& socket, const Board& board, const FFFSection& section, const Timeouts& timeouts)
{
    const std::string_view name = section.NameText();
    if (section.type != 1 || name.size() > kVarnixSdNameField)
        return false;
    // Zero-filled, so a shorter name ends with NULs; a name of exactly 256 bytes fills it without
    // one.
    uint8_t nameField[kVarnixSdNameField] = {};
    std::memcpy(nameField, name.data(), name.size());
    Connection connection(socket);
    if (!connection.Open(board, timeouts) || !SendWords(socket, { kSectionFile, section.length }, timeouts.sendMs)
        || !socket.sendex(nameField, sizeof nameField, timeouts.sendMs)
        || !SendInPieces(socket, section.data, kVarnixSdPiece, timeouts.sendMs))
        return false;
    // Only the wait matters; its result does not change the outcome.
    socket.IsPeerClosed();
    return true;
}

VarnixSdCheck CheckVarnixSdSections(const ZqvFirmwareFileFormat& file)
{
    for (const auto& section : file.Sections()) {
        // The first offending section decides; a file without sections is Ok.
        if (section->type != 1)
            return VarnixSdCheck::WrongType;
        if (section->NameText().size() > kVarnixSdNameField)
            return VarnixSdCheck::NameTooLong;
    }
    return VarnixSdCheck::Ok;
}

} // namespace BoardCommands
