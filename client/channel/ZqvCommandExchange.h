#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/channel/ZqvCommandTable.h"
#include "client/channel/ZqvControlBoard.h"
#include "client/commands/ClientExports.h"

class ZqvIniFile;

// What a command puts behind its id: the value of ZqvHeader::Argument and KindAndIndex, the payload, and the
// value of ZqvHeader::Length when that is not the payload's length.
struct ZqvCommandValues {
    int32_t argument = 0;
    std::span<const uint8_t> payload {};
    std::optional<int32_t> length {};
};

// One command of the table on its client's board: the request built from the command's line, and the
// exchange patterns of the channel. Outputs are written only once the whole reply has arrived.
class ZqvCommandExchange {
public:
    ZqvCommandExchange(ZqvVarnixQztFullClient& client, const ZqvCommandDescriptor& command);

    ZqvControlBoard& Board() const { return m_board; }
    int32_t Id() const { return m_command.id; }
    int32_t CameraIndex() const { return m_cameraIndex; }
    // False when the header parameter cannot carry the values: a kind outside 0 to 15.
    bool Request(const ZqvCommandValues& values, ZqvRequest& request) const;

    bool NoReply(const ZqvCommandValues& values = {});
    // The request, then more bytes on the same connection (when there are any); no reply.
    bool NoReply(const ZqvCommandValues& values, std::span<const uint8_t> more);
    // The line's reply size into reply, which holds exactly that many bytes.
    bool FixedReply(const ZqvCommandValues& values, std::span<uint8_t> reply);
    // A counted text into a new buffer with a 0 byte behind it (length 0 for an empty text).
    bool CountedText(const ZqvCommandValues& values, char*& text, int32_t& length);
    // A counted reply of at most cap bytes.
    bool CountedBytes(const ZqvCommandValues& values, std::vector<uint8_t>& bytes, int32_t cap);
    bool ToFile(const ZqvCommandValues& values, const std::string& path, ZqvEmptyFile empty);
    bool FileBuffered(const ZqvCommandValues& values, const std::string& path, int32_t& length);
    bool IniReply(const ZqvCommandValues& values, ZqvIniFile& ini);
    // The request, then size bytes of a local file.
    bool SendFile(const ZqvCommandValues& values, const std::string& path, int32_t size);
    bool Json(const nlohmann::json& request, nlohmann::json& reply);

private:
    const ZqvCommandDescriptor& m_command;
    ZqvControlBoard& m_board;
    int32_t m_cameraIndex;
};

// Runs body on a command of the handle's client; failure for a null handle or when body throws.
template <typename Result, typename Body>
Result RunCommand(void* handle, const ZqvCommandDescriptor& command, Result failure, Body body) noexcept
{
    return WithClient(handle, failure, [&](ZqvVarnixQztFullClient& client) {
        ZqvCommandExchange exchange(client, command);
        return body(exchange);
    });
}

template <typename Body> bool RunCommand(void* handle, ZqvCommand name, Body body) noexcept
{
    return RunCommand(handle, Describe(name), false, body);
}

// n bytes and a 0 byte behind them on the library's heap (freed with zqvOmbrelixClient_Free); null when
// memory is short.
char* NewHeapText(const void* bytes, std::size_t n);

// The text of a fixed block into out (as wide as the block): up to its first 0 byte and at most width - 1
// bytes, whether or not the block holds a 0 byte; the rest of out is zeroed.
void CopyBlockText(std::span<const uint8_t> block, char* out);

// A text in a zero-filled block of width bytes; false when it does not fit with its 0 byte.
bool FillTextBlock(const char* text, std::span<uint8_t> block);
