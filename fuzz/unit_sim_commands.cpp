// Any request into the answers of the simulated unit's commands: byte 0 the board (even: main), bytes 1-4 the
// command id, bytes 5-8 the header parameter (little-endian), the rest the payload, which also comes as the
// request's file (named by its text up to the first 0 byte).
#include "sim/UnitSimCommands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

int32_t ReadI32(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

UnitSimOptions SmallPictures()
{
    UnitSimOptions options;
    options.width = 16;
    options.height = 16;
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static UnitSimState state(SmallPictures()); // in a temporary data folder
    constexpr std::size_t kHeader = 9;
    if (size < kHeader)
        return 0;
    const SimBoard board = data[0] % 2 == 0 ? SimBoard::Main : SimBoard::Second;
    const int32_t id = ReadI32(data + 1);
    const auto& table = UnitSimCommands::Table();
    const auto command = std::find_if(
        table.begin(), table.end(), [&](const UnitSimCommand& c) { return c.board == board && c.id == id; });
    if (command == table.end())
        return 0;

    UnitSimRequest request;
    request.parameter = ReadI32(data + 5);
    request.payload.assign(data + kHeader, data + size);
    const auto nameEnd = std::find(request.payload.begin(), request.payload.end(), uint8_t { 0 });
    request.files.push_back({ std::string(request.payload.begin(), nameEnd), request.payload });
    command->reply(state.Context(), request);
    return 0;
}
