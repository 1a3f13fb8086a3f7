#pragma once

#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/UnitSimFiles.h"
#include "sim/UnitSimRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A request as the unit took it apart: the header parameter, the bytes that followed the header
// and the files that came with it.
struct UnitSimRequest {
    int32_t parameter = 0;
    std::vector<uint8_t> payload;
    std::vector<SimFile> files;
};

// What the commands answer from and change.
struct UnitSimContext {
    UnitSimRecords& records;
    UnitSimFiles& files;
    std::vector<int32_t> mainCommands; // the ids the main board answers, ascending
};

// The reply to a request; none closes the connection without one.
using UnitSimAction = std::function<std::optional<SimReply>(UnitSimContext&, const UnitSimRequest&)>;

// How the rest of a request follows its 8-byte header.
struct UnitSimForm {
    enum class Kind {
        Bytes, // size bytes
        ParameterBytes, // as many bytes as the header parameter says
        CountedBytes, // int32 n, then n bytes
        CameraThenText, // int32 camera, then as many bytes as the header parameter says
        NamedFile, // a 256-byte name block, then as many bytes as the header parameter says
        Image, // as many bytes as the header parameter says, dropped as they arrive
        TextThenFile, // as many bytes as the header parameter says, then int32 n and n bytes
        ProfileFiles, // name block, int32 size and bytes per file until an empty name block
    };
    Kind kind = Kind::Bytes;
    std::size_t size = 0;

    static UnitSimForm Header() { return { Kind::Bytes, 0 }; }
    static UnitSimForm Bytes(std::size_t n) { return { Kind::Bytes, n }; }
    static UnitSimForm Parameter() { return { Kind::ParameterBytes, 0 }; }
    static UnitSimForm Of(Kind kind) { return { kind, 0 }; }
};

// One line of the command table.
struct UnitSimCommand {
    SimBoard board;
    int32_t id;
    UnitSimForm request;
    UnitSimAction reply;
};
