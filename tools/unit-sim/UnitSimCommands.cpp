/*
 * Serves scripted commands for a SimUnit. Each table entry pairs a board and command id with a
 * request form and a reply action. Install registers a handler per entry that first reads the
 * request body according to its form, then passes it with the shared UnitSimContext to the action.
 * When the body does not arrive complete, the handler gives no reply. UnitSimState owns the
 * records and file store that the context refers to.
 */
#include "UnitSimCommands.h"

#include "UnitSimActions.h"
#include "UnitSimDefaults.h"
#include "UnitSimFolders.h"
#include "UnitSimJson.h"

#include <algorithm>

namespace {

using Kind = UnitSimForm::Kind;

constexpr std::size_t kImagePiece = 65536;

std::size_t ParameterSize(const SimConnection& connection)
{
    return SimPayload::FromParameter().SizeFor(connection);
}

// Reads what follows the header; none when it does not arrive complete.
std::optional<UnitSimRequest> ReadRequest(SimConnection& connection, UnitSimForm form)
{
    UnitSimRequest request;
    request.parameter = connection.Parameter();
    std::optional<std::vector<uint8_t>> payload;
    switch (form.kind) {
    case Kind::Bytes:
        payload = connection.Read(form.size);
        break;
    case Kind::ParameterBytes:
        payload = connection.Read(ParameterSize(connection));
        break;
    case Kind::CameraThenText:
        payload = connection.Read(4 + ParameterSize(connection));
        break;
    case Kind::CountedBytes:
        // A count that does not arrive leaves payload empty, so the request fails; a negative
        // count reads zero bytes.
        if (const auto n = connection.ReadI32())
            payload = connection.Read(static_cast<std::size_t>(std::max(*n, 0)));
        break;
    case Kind::TextThenFile:
        payload = connection.Read(ParameterSize(connection));
        // The file length is read only after the text arrived; a missing or negative length, or a
        // short file, drops the whole request.
        if (const auto n = payload ? connection.ReadI32() : std::nullopt; n && *n >= 0) {
            if (auto file = connection.Read(static_cast<std::size_t>(*n)))
                request.files.push_back({ {}, std::move(*file) });
            else
                payload.reset();
        } else {
            payload.reset();
        }
        break;
    case Kind::Image:
        // The image is read in pieces of at most 64 KiB and thrown away; 150000 bytes, for
        // example, are read as 65536, 65536 and 18928, and the payload stays empty.
        for (std::size_t left = ParameterSize(connection); left > 0; left -= std::min(left, kImagePiece)) {
            if (!connection.Read(std::min(left, kImagePiece)))
                return std::nullopt;
        }
        payload.emplace();
        break;
    case Kind::NamedFile:
    case Kind::ProfileFiles: {
        const SimHandler read = form.kind == Kind::NamedFile
            ? SimHandlers::ReceiveFile(SimFileLayout::NameBlockParameterSize)
            : SimHandlers::ProfileUpload();
        // The payload is empty on success; the files are taken from the connection even when the
        // read failed, though the request is then dropped.
        if (read(connection))
            payload.emplace();
        request.files = connection.Files();
        break;
    }
    }
    if (!payload)
        return std::nullopt;
    request.payload = std::move(*payload);
    return request;
}

std::vector<UnitSimCommand> MakeTable()
{
    namespace A = UnitSimActions;
    namespace J = UnitSimJson;
    using F = UnitSimForm;
    using R = UnitSimRecord;
    constexpr SimBoard Main = SimBoard::Main;
    return {
        // connecting
        { Main, 4025, F::Header(), A::ReplyFixed(R::RecoveryMode) },
        { Main, 7105, F::Bytes(4), A::ReplyFixed(R::RealtimeStatus) },
        { Main, 4069, F::Header(), A::Accept() },
        { Main, 7104, F::Parameter(), J::Command({ "CamID", "Enable" }) },
        { Main, 3002, F::Header(), A::Accept() },
        { Main, 40, F::Header(), A::ReplyFixed(R::AppName) },
        { Main, 29, F::Header(), A::ReplyFixed(R::VersionInfo) },
        { Main, 4044, F::Header(), A::ReplyFixed(R::Status) },
    };
}

} // namespace

UnitSimState::UnitSimState(const UnitSimOptions& options)
    : m_files(options.dataFolder)
    , m_records(UnitSimDefaults::Records(options))
    , m_context { m_records, m_files, {} }
{
    UnitSimDefaults::WriteMissingFiles(m_files, options);
}

namespace UnitSimCommands {

const std::vector<UnitSimCommand>& Table()
{
    // Built once, on first use, and shared by every Install.
    static const std::vector<UnitSimCommand> table = MakeTable();
    return table;
}

void Install(SimUnit& unit, UnitSimContext& context)
{
    // Cleared first, so installing into the same context again does not repeat ids; the sorted
    // list holds the Main board's ids only.
    context.mainCommands.clear();
    for (const UnitSimCommand& command : Table()) {
        if (command.board == SimBoard::Main)
            context.mainCommands.push_back(command.id);
    }
    std::sort(context.mainCommands.begin(), context.mainCommands.end());
    for (const UnitSimCommand& command : Table()) {
        // The context is captured by reference, so it must outlive the unit's use of these
        // handlers.
        unit.Script(command.board, command.id,
            [&context, form = command.request, reply = command.reply](
                SimConnection& connection) -> std::optional<SimReply> {
                const auto request = ReadRequest(connection, form);
                return request ? reply(context, *request) : std::nullopt;
            });
    }
}

} // namespace UnitSimCommands
