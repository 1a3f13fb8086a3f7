/*
 * Builds the ready-made command handlers as closures over their reply and payload settings. Each
 * handler reads the rest of the request through the SimConnection and returns the reply that Play
 * sends, or none when a read fails. File handlers hand what they received to the connection with
 * StoreFile. Only Counted marks a length field, at offset 0, for the length faults to patch.
 */
#include "sim/SimHandlers.h"

#include "sim/SimByteWriter.h"

#include <algorithm>

SimReply SimReply::Counted(std::span<const uint8_t> bytes)
{
    SimByteWriter reply;
    // For example, a 3-byte text becomes 7 bytes: the int32 length 3, then the text.
    reply.I32(static_cast<int32_t>(bytes.size())).Bytes(bytes);
    return { reply.Take(), 0 };
}

std::size_t SimPayload::SizeFor(const SimConnection& connection) const
{
    if (fixed)
        return *fixed;
    // A negative parameter reads nothing: -5 gives 0, and Read(0) still succeeds with an empty
    // vector.
    return static_cast<std::size_t>(std::max(connection.Parameter(), 0));
}

namespace SimHandlers {
namespace {

// The name in a 256-byte block, up to its 0 byte; none when the block does not arrive or holds no 0 byte.
std::optional<std::string> ReadNameBlock(SimConnection& connection)
{
    const auto block = connection.Read(kNameBlock);
    if (!block)
        return std::nullopt;
    const auto end = std::find(block->begin(), block->end(), uint8_t { 0 });
    // A block with no 0 byte is refused, and a 0 in the first byte yields the empty name.
    if (end == block->end())
        return std::nullopt;
    return std::string(block->begin(), end);
}

// A file's own name: no folder part, not "." or "..".
bool IsBaseName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

SimHandler NoReply(SimPayload payload)
{
    return FixedReply({}, payload);
}

SimHandler FixedReply(std::vector<uint8_t> reply, SimPayload payload)
{
    return [reply = std::move(reply), payload](SimConnection& connection) -> std::optional<SimReply> {
        if (!connection.Read(payload.SizeFor(connection)))
            return std::nullopt;
        // lengthAt is none, so the length faults send these bytes unchanged.
        return SimReply { reply, std::nullopt };
    };
}

SimHandler CountedReply(std::vector<uint8_t> reply, SimPayload payload)
{
    return [reply = std::move(reply), payload](SimConnection& connection) -> std::optional<SimReply> {
        if (!connection.Read(payload.SizeFor(connection)))
            return std::nullopt;
        return SimReply::Counted(reply);
    };
}

SimHandler TextReply(std::string text, SimPayload payload)
{
    return CountedReply(std::vector<uint8_t>(text.begin(), text.end()), payload);
}

SimHandler ReceiveFile(SimFileLayout layout, std::optional<int32_t> acknowledgement)
{
    return [layout, acknowledgement](SimConnection& connection) -> std::optional<SimReply> {
        SimFile file;
        if (layout == SimFileLayout::NameBlockParameterSize) {
            auto name = ReadNameBlock(connection);
            if (!name)
                return std::nullopt;
            file.name = std::move(*name);
        }
        auto bytes = connection.Read(SimPayload::FromParameter().SizeFor(connection));
        if (!bytes)
            return std::nullopt;
        file.bytes = std::move(*bytes);
        // The file is stored before the acknowledgement is built, so it is kept even when the
        // reply is faulted.
        connection.StoreFile(std::move(file));
        if (!acknowledgement)
            return SimReply {};
        return SimReply { SimByteWriter().I32(*acknowledgement).Take(), std::nullopt };
    };
}

SimHandler FlashAcknowledgement(int32_t acknowledgement)
{
    return ReceiveFile(SimFileLayout::ParameterSize, acknowledgement);
}

SimHandler ProfileUpload()
{
    return [](SimConnection& connection) -> std::optional<SimReply> {
        std::vector<SimFile> files;
        for (;;) {
            auto name = ReadNameBlock(connection);
            if (!name)
                return std::nullopt;
            // An empty name is the end marker and is read in place of a name.
            if (name->empty())
                break;
            const auto size = connection.ReadI32();
            // The name is checked only after its size is read. A folder part, "." or "..", or a
            // size of 0 or less aborts the whole upload.
            if (!IsBaseName(*name) || !size || *size <= 0)
                return std::nullopt;
            auto bytes = connection.Read(static_cast<std::size_t>(*size));
            if (!bytes)
                return std::nullopt;
            files.push_back({ std::move(*name), std::move(*bytes) });
        }
        // The upload is taken whole or not at all.
        for (SimFile& file : files)
            connection.StoreFile(std::move(file));
        return SimReply {};
    };
}

} // namespace SimHandlers
