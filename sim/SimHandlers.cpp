#include "sim/SimHandlers.h"

#include "sim/SimByteWriter.h"

#include <algorithm>

SimReply SimReply::Counted(std::span<const uint8_t> bytes)
{
    SimByteWriter reply;
    reply.I32(static_cast<int32_t>(bytes.size())).Bytes(bytes);
    return { reply.Take(), 0 };
}

std::size_t SimPayload::SizeFor(const SimConnection& connection) const
{
    if (fixed)
        return *fixed;
    return static_cast<std::size_t>(std::max(connection.Parameter(), 0));
}

namespace SimHandlers {
namespace {

std::optional<std::string> ReadNameBlock(SimConnection& connection)
{
    const auto block = connection.Read(kNameBlock);
    if (!block)
        return std::nullopt;
    const auto end = std::find(block->begin(), block->end(), uint8_t { 0 });
    return std::string(block->begin(), end);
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
        for (;;) {
            auto name = ReadNameBlock(connection);
            if (!name)
                return std::nullopt;
            if (name->empty())
                return SimReply {};
            const auto size = connection.ReadI32();
            if (!size || *size < 0)
                return std::nullopt;
            auto bytes = connection.Read(static_cast<std::size_t>(*size));
            if (!bytes)
                return std::nullopt;
            connection.StoreFile({ std::move(*name), std::move(*bytes) });
        }
    };
}

} // namespace SimHandlers
