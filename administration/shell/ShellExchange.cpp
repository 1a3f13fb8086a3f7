/*
 * Does the client side of the unit's shell exchange: create the socket, connect with a time-out,
 * then send three parts in order (command id and line length as 4-byte little-endian integers,
 * then the raw line bytes). It returns the text of the first step that fails.
 */
#include "administration/shell/ShellExchange.h"

#include "foundation/Ipv4Text.h"
#include "foundation/ZqvLittleEndian.h"

#include <array>

namespace ShellExchange {

namespace {

// Example: 75 is sent as the bytes 0x4B 0x00 0x00 0x00.
bool SendI32(ZqvSocket& socket, int32_t value, int32_t sendTimeoutMs)
{
    std::array<uint8_t, 4> bytes {};
    le::PutI32(bytes.data(), value);
    return socket.sendex(bytes.data(), static_cast<int32_t>(bytes.size()), sendTimeoutMs);
}

} // namespace

std::optional<std::string> Open(ZqvSocket& socket, std::string_view address, uint16_t port, int32_t commandId,
    std::string_view line, const ShellSettings& settings, const ShellExchangeTexts& texts)
{
    if (!socket.create())
        return texts.create;
    const auto ip = ParseIpv4(address);
    if (!ip || !socket.connectex(*ip, port, settings.connectTimeoutMs))
        return texts.connect;
    // The three parts leave at once instead of waiting for each other's acknowledgement.
    socket.SetNoDelay(true);
    if (!SendI32(socket, commandId, settings.sendTimeoutMs))
        return texts.sendId;
    // A line of 65536 bytes is sent; one of 65537 bytes fails before anything of it is sent, and
    // the failure is reported as the length step.
    if (line.size() > kMaxLineBytes || !SendI32(socket, static_cast<int32_t>(line.size()), settings.sendTimeoutMs))
        return texts.sendLength;
    // An empty line sends a length of 0 and no bytes.
    if (!line.empty()
        && !socket.sendex(
            reinterpret_cast<const uint8_t*>(line.data()), static_cast<int32_t>(line.size()), settings.sendTimeoutMs))
        return texts.sendLine;
    return std::nullopt;
}

} // namespace ShellExchange
