#pragma once

#include "client/include/PelmarondClient64.h"

#include <optional>
#include <string>

// The texts of the connect road and the status poll.
namespace SessionTexts {

// The question asked before taking over the streams of another client; empty when no other client holds a
// stream.
std::string SessionQuestion(const tagRealtimeStatus& status);
// "Connect to IP <address> fail."
std::string ConnectFailed(const std::string& address);
// The status line: the frame rates, or that the status could not be read.
std::string StatusLine(const std::optional<tagVarnixSDStatus>& status);

} // namespace SessionTexts
