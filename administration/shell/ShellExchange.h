#pragma once

#include "foundation/ZqvSocket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Time-outs of a shell line on the unit; the protocol's values are the defaults.
struct ShellSettings {
    int32_t connectTimeoutMs = 1000;
    int32_t sendTimeoutMs = 10000;
    // A line that has not ended after this long is stopped (0: no limit).
    int32_t lineTimeoutMs = 120000;
};

// The failure texts of the exchange's steps; each window family has its own wording.
struct ShellExchangeTexts {
    const char* create;
    const char* connect;
    const char* sendId;
    const char* sendLength;
    const char* sendLine;
};

inline constexpr ShellExchangeTexts kRunnerExchangeTexts = { "Socket Create Failed.", "Socket Connect Failed.",
    "Sending Control ID Failed.", "Sending Command Line length Failed.", "Sending Command Line Failed." };
inline constexpr ShellExchangeTexts kConsoleExchangeTexts
    = { "False sock.create", "False sock.connectex", "False send Cmd", "False send Cmd length", "False send Cmd data" };

namespace ShellExchange {

constexpr uint16_t kPort = 3000;
constexpr int32_t kCommandId = 75;
// The longest line sent; a longer one fails at its length.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Opens the exchange that runs line on the unit at address (dotted IPv4): connect, the command id,
// the line's length and its bytes. None on success (the output follows on socket until the unit
// closes); otherwise the text of the step that failed.
std::optional<std::string> Open(ZqvSocket& socket, std::string_view address, uint16_t port, int32_t commandId,
    std::string_view line, const ShellSettings& settings, const ShellExchangeTexts& texts);

} // namespace ShellExchange
