#pragma once

#include "client/include/PelmarondClient64.h"
#include "client/ZqvVarnixQztFullClient.h"
#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline constexpr int32_t kCameraIndex = 2;
inline constexpr int kWaitMs = 5000;

inline Bytes TextBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// The 8-byte header and the payload of a request.
inline Bytes Request(int32_t command, int32_t parameter, const Bytes& payload = {})
{
    return SimRequestBytes(command, parameter, payload);
}

// A counted reply: int32 length, then the bytes.
inline Bytes Counted(const Bytes& bytes)
{
    return SimByteWriter().I32(static_cast<int32_t>(bytes.size())).Bytes(bytes).Take();
}

inline Bytes CountedText(std::string_view text)
{
    return Counted(TextBytes(text));
}

// A JSON request as the unit must receive it: the header parameter is the text's length.
inline Bytes JsonRequest(int32_t command, std::string_view text)
{
    return Request(command, static_cast<int32_t>(text.size()), TextBytes(text));
}

// Lines ended by CR LF, as INI texts travel.
inline std::string CrLf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        (text += line) += "\r\n";
    return text;
}

inline const std::string kJsonOk = R"({"ErrorCode":0,"ErrorMsg":""})";

// Bytes that differ from one offset to the next, for blocks and files.
inline Bytes Pattern(std::size_t n, uint8_t seed = 0)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13 + i / 251);
    return bytes;
}

// Everything the unit received on one connection, header included.
inline Bytes Received(const SimRequest& request)
{
    return Request(request.command, request.parameter, request.bytes);
}

inline testing::AssertionResult SameBytes(const Bytes& got, const Bytes& want)
{
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    if (g == got.end() && w == want.end())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << got.size() << " bytes, want " << want.size()
                                       << "; first difference at offset " << (g - got.begin());
}

// A text buffer of the library's heap, freed at the end of the test.
struct HeapText {
    HeapText() = default;
    ~HeapText() { zqvOmbrelixClient_Free(text); }
    HeapText(const HeapText&) = delete;
    HeapText& operator=(const HeapText&) = delete;
    std::string View(int length) const { return std::string(text, static_cast<std::size_t>(length)); }

    char* text = nullptr;
};

// A simulated unit at camera index 2 and a client of it made through the exports, its waits shortened.
class CommandTest : public testing::Test {
protected:
    CommandTest()
        : handle(zqvOmbrelixClient_Create(const_cast<char*>(unit.Address().c_str()), kCameraIndex))
    {
        ZqvClientTimeouts timeouts;
        timeouts.channel.connectMs = 2000;
        timeouts.channel.sendMs = 2000;
        timeouts.channel.fileSendMs = 2000;
        timeouts.channel.receiveMs = 1000;
        timeouts.channel.peerClosedWaitMs = 300;
        timeouts.channel.kernelFlashAckMs = 300;
        timeouts.channel.fileSystemFlashAckMs = 300;
        static_cast<ZqvVarnixQztFullClient*>(handle)->SetTimeouts(timeouts);
    }
    ~CommandTest() override { zqvOmbrelixClient_Destroy(handle); }

    // The requests the unit received, after waiting for n of them.
    std::vector<SimRequest> WaitForRequests(std::size_t n)
    {
        EXPECT_TRUE(unit.WaitForRequests(n, kWaitMs));
        return unit.Requests();
    }

    SimUnit unit { kCameraIndex };
    void* handle;
    TempFolder folder;
};
