/*
 * Turns one command table line and the caller's values into a request, then runs it on the line's
 * board through one of that channel's exchange patterns. The constructor picks the main or second
 * board from the descriptor's board field and copies the client's camera index. Each pattern
 * method builds the request first, and returns false without opening the channel when that fails.
 * Three free helpers move text between caller buffers, fixed-width reply blocks and heap memory.
 */
#include "client/channel/ZqvCommandExchange.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The largest kind that fits the four low bits of a KindAndIndex parameter.
constexpr int32_t kMaxKind = 15;

int32_t PayloadLength(const ZqvCommandValues& values)
{
    return static_cast<int32_t>(values.payload.size());
}

} // namespace

ZqvCommandExchange::ZqvCommandExchange(ZqvVarnixQztFullClient& client, const ZqvCommandDescriptor& command)
    : m_command(command)
    , m_board(command.board == ZqvBoard::Main ? client.ControlBoard() : client.BrakmorControlBoard())
    , m_cameraIndex(client.CameraIndex())
{
}

bool ZqvCommandExchange::Request(const ZqvCommandValues& values, ZqvRequest& request) const
{
    // The request carries the payload length as int32_t, so a larger payload cannot be described
    // and is refused before any header rule runs.
    if (values.payload.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    int32_t parameter = 0;
    switch (m_command.header) {
    case ZqvHeader::Zero:
        break;
    case ZqvHeader::Argument:
        parameter = values.argument;
        break;
    case ZqvHeader::CameraIndex:
        parameter = m_cameraIndex;
        break;
    case ZqvHeader::Length:
        // values.length, when set, is sent instead of the payload size; with none set, a 12-byte
        // payload gives 12.
        parameter = values.length.value_or(PayloadLength(values));
        break;
    case ZqvHeader::Fixed:
        parameter = m_command.parameter;
        break;
    case ZqvHeader::KindAndIndex:
        if (values.argument < 0 || values.argument > kMaxKind)
            return false;
        // Unsigned arithmetic keeps the shift defined. Example: kind 3 with camera index 2 gives 3
        // | 2 << 4 = 0x23 = 35.
        parameter
            = static_cast<int32_t>(static_cast<uint32_t>(values.argument) | static_cast<uint32_t>(m_cameraIndex) << 4);
        break;
    }
    request = { m_command.id, parameter, values.payload.data(), PayloadLength(values) };
    return true;
}

bool ZqvCommandExchange::NoReply(const ZqvCommandValues& values)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeNoReply(request);
}

bool ZqvCommandExchange::NoReply(const ZqvCommandValues& values, std::span<const uint8_t> more)
{
    ZqvRequest request;
    if (!Request(values, request) || more.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    // The Communication object keeps the connection open for this scope, so the extra bytes follow
    // the request on the same connection; an empty span sends nothing more.
    ZqvControlBoard::Communication communication(m_board, request);
    return communication && (more.empty() || m_board.Send(more.data(), static_cast<int32_t>(more.size())));
}

bool ZqvCommandExchange::FixedReply(const ZqvCommandValues& values, std::span<uint8_t> reply)
{
    ZqvRequest request;
    // A reply span of the wrong size fails here, before any request goes out.
    return reply.size() == static_cast<std::size_t>(m_command.reply) && Request(values, request)
        && m_board.ExchangeFixed(request, reply.data(), m_command.reply);
}

bool ZqvCommandExchange::CountedText(const ZqvCommandValues& values, char*& text, int32_t& length)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeCounted(request, text, length);
}

bool ZqvCommandExchange::CountedBytes(const ZqvCommandValues& values, std::vector<uint8_t>& bytes, int32_t cap)
{
    ZqvRequest request;
    if (!Request(values, request))
        return false;
    std::vector<uint8_t> received;
    {
        // The reply goes into a local vector, so bytes is overwritten only after the whole counted
        // reply has arrived and the communication has closed.
        ZqvControlBoard::Communication communication(m_board, request);
        if (!communication || !m_board.ReceiveCounted(received, cap))
            return false;
    }
    bytes = std::move(received);
    return true;
}

bool ZqvCommandExchange::ToFile(const ZqvCommandValues& values, const std::string& path, ZqvEmptyFile empty)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeToFile(request, path, empty);
}

bool ZqvCommandExchange::FileBuffered(const ZqvCommandValues& values, const std::string& path, int32_t& length)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeFileBuffered(request, path, length);
}

bool ZqvCommandExchange::IniReply(const ZqvCommandValues& values, ZqvIniFile& ini)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeIni(request, ini);
}

bool ZqvCommandExchange::SendFile(const ZqvCommandValues& values, const std::string& path, int32_t size)
{
    ZqvRequest request;
    return Request(values, request) && m_board.ExchangeSendFile(request, path, size);
}

bool ZqvCommandExchange::Json(const nlohmann::json& request, nlohmann::json& reply)
{
    return m_board.GenneralJsonControl(m_command.id, request, reply);
}

char* NewHeapText(const void* bytes, std::size_t n)
{
    // n + 1 leaves room for the 0 byte; n of 0 gives a one-byte empty text.
    char* text = static_cast<char*>(std::malloc(n + 1));
    if (text == nullptr)
        return nullptr;
    if (n > 0)
        std::memcpy(text, bytes, n);
    text[n] = '\0';
    return text;
}

void CopyBlockText(std::span<const uint8_t> block, char* out)
{
    if (block.empty())
        return;
    std::size_t n = 0;
    // The loop stops at the first 0 byte or at width - 1. Example: a 4-byte block "ABCD" copies
    // "ABC", and the last byte of out is zeroed.
    while (n + 1 < block.size() && block[n] != 0)
        ++n;
    std::memcpy(out, block.data(), n);
    std::memset(out + n, 0, block.size() - n);
}

bool FillTextBlock(const char* text, std::span<uint8_t> block)
{
    if (text == nullptr)
        return false;
    // strnlen never reads past the block width, even for a text with no 0 byte. n equal to the
    // width leaves no room for the terminator: with width 256, a 255-byte text fits and a 256-byte
    // one fails.
    const std::size_t n = ::strnlen(text, block.size());
    if (n >= block.size())
        return false;
    std::memset(block.data(), 0, block.size());
    std::memcpy(block.data(), text, n);
    return true;
}
