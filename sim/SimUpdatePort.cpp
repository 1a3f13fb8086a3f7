/*
 * Simulates a camera board's older command set by installing scripts on the second control board
 * of a SimUnit. Every script captures a shared pointer to one State, which holds the settings, the
 * scripted section replies, the running section count, the recorded exchanges and a reset counter,
 * all under one mutex. The SimUpdatePort setters and getters lock that same mutex. Upload and
 * VarnixSdSection parse the bytes of a connection, record what arrived as a SimUpdateExchange, and
 * answer each section with its scripted reply or with silence until the peer closes.
 */
#include "sim/SimUpdatePort.h"

#include "sim/SimByteWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// The text in a field of exactly width bytes: zero-filled, cut at width (so a full field has no NUL).
std::vector<uint8_t> Field(const std::string& text, std::size_t width)
{
    std::vector<uint8_t> field(width, 0);
    // Example: "abc" with width 32 gives 3 text bytes followed by 29 zeros.
    std::copy_n(text.begin(), std::min(text.size(), width), field.begin());
    return field;
}

// Reads n bytes in pieces without keeping them (the request log keeps them when it records).
bool Skip(SimConnection& connection, std::size_t n)
{
    // piece is set at the start of each pass and subtracted at its end, so the last piece is the
    // remainder; for example n=150000 reads 65536, 65536 and then 18928.
    for (std::size_t left = n, piece = 0; left > 0; left -= piece) {
        piece = std::min(left, SimUpdatePort::kPiece);
        if (!connection.Read(piece))
            return false;
    }
    return true;
}

std::optional<std::size_t> ReadSize(SimConnection& connection, std::size_t cap)
{
    const auto n = connection.ReadI32();
    // A negative length or one above the cap counts as a failure, like a short read, and the
    // caller stops parsing.
    if (!n || *n < 0 || static_cast<std::size_t>(*n) > cap)
        return std::nullopt;
    return static_cast<std::size_t>(*n);
}

} // namespace

// Held by the object and by every script it installed: connections still served after the object ended
// work on it.
struct SimUpdatePort::State {
    explicit State(SimUpdateSettings settings)
        : m_settings(std::move(settings))
    {
    }

    std::optional<SimReply> Upload(SimConnection& connection);
    std::optional<SimReply> VarnixSdSection(SimConnection& connection);
    // The reply of the next section, counted.
    SimSectionReply NextSectionReply();
    void Record(SimUpdateExchange exchange);
    SimUpdateSettings Settings() const;

    mutable std::mutex m_mutex;
    SimUpdateSettings m_settings;
    std::map<std::size_t, SimSectionReply> m_sectionReplies;
    std::size_t m_sectionsReceived = 0;
    std::vector<SimUpdateExchange> m_exchanges;
    int m_resets = 0;
};

SimUpdatePort::SimUpdatePort(SimUpdateSettings settings)
    : m_state(std::make_shared<State>(std::move(settings)))
{
}

void SimUpdatePort::Install(SimUnit& unit)
{
    // Each lambda holds a copy of this shared pointer, which keeps State alive as long as any
    // script stays installed on the unit.
    const std::shared_ptr<State> state = m_state;
    // fixed turns a function from settings to bytes into a script that replies with just those
    // bytes. The settings are read again on every request, so SetBoardName affects later requests.
    const auto fixed = [state](auto field) {
        return [state, field](SimConnection&) -> std::optional<SimReply> {
            return SimReply { field(state->Settings()), {} };
        };
    };
    constexpr SimBoard board = SimBoard::Second;
    unit.Script(board, kBoardName, fixed([](const SimUpdateSettings& s) { return Field(s.boardName, 32); }));
    unit.Script(board, kAppName, fixed([](const SimUpdateSettings& s) { return Field(s.appName, 32); }));
    unit.Script(board, kVersion, fixed([](const SimUpdateSettings& s) { return Field(s.version, 20); }));
    unit.Script(
        board, kMacAddress, fixed([](const SimUpdateSettings& s) { return std::vector<uint8_t>(s.mac, s.mac + 6); }));
    // The JSON text goes out through SimReply::Counted, as an int32 length followed by the bytes.
    unit.Script(board, kOsInformation, [state](SimConnection&) -> std::optional<SimReply> {
        const SimUpdateSettings s = state->Settings();
        const std::string text
            = nlohmann::json({ { "MachineHardware", s.machineHardware }, { "OperatingSystem", s.operatingSystem } })
                  .dump();
        return SimReply::Counted(std::vector<uint8_t>(text.begin(), text.end()));
    });
    unit.Script(board, kReset, [state](SimConnection&) -> std::optional<SimReply> {
        const std::lock_guard lock(state->m_mutex);
        ++state->m_resets;
        return SimReply {};
    });
    unit.Script(board, kUpload, [state](SimConnection& connection) { return state->Upload(connection); });
    unit.Script(board, kFile, [state](SimConnection& connection) { return state->VarnixSdSection(connection); });
}

std::optional<SimReply> SimUpdatePort::State::Upload(SimConnection& connection)
{
    SimUpdateExchange exchange;
    // A positive header parameter selects the engine stream and gives its length; zero or a
    // negative value starts the section loop.
    if (connection.Parameter() > 0) {
        // The engine stream: its length in the header, then the stream, then one reply.
        exchange.kind = SimUpdateExchange::Kind::Engine;
        exchange.engineLength = static_cast<std::size_t>(connection.Parameter());
        // ended is false when the stream stops short; the exchange is recorded in either case, but
        // no reply is sent then.
        exchange.ended = Skip(connection, exchange.engineLength);
        Record(exchange);
        if (!exchange.ended)
            return std::nullopt;
        // This call also advances the section counter, so engine streams shift the indices that
        // ScriptSection addresses.
        const SimSectionReply reply = NextSectionReply();
        if (reply.silent) {
            // Silence keeps the connection open until the client closes or kSilenceLimitMs passes,
            // and then sends nothing.
            connection.WaitForPeerClose(kSilenceLimitMs);
            return std::nullopt;
        }
        return SimReply { SimByteWriter().U32(reply.value).Take(), {} };
    }
    // Kind 1: sections until 2006, each answered.
    exchange.kind = SimUpdateExchange::Kind::Firmware;
    for (;;) {
        const auto code = connection.ReadI32();
        // An unknown code or a short read ends the loop with ended still false; the exchange is
        // still recorded after the loop.
        if (!code || (*code != kFile && *code != kBlock && *code != kEnd))
            break;
        if (*code == kEnd) {
            exchange.ended = true;
            break;
        }
        SimUpdateSection section;
        section.code = *code;
        if (*code == kFile) {
            // A name longer than kMaxName is rejected before any of its bytes are read.
            const auto nameLength = ReadSize(connection, kMaxName);
            const auto name = nameLength ? connection.Read(*nameLength) : std::nullopt;
            if (!name)
                break;
            section.name.assign(name->begin(), name->end());
        } else {
            const auto subType = connection.ReadI32();
            if (!subType)
                break;
            section.subType = *subType;
        }
        // Every non-negative int32 fits under SIZE_MAX >> 1, so in effect only the sign is checked
        // here.
        const auto size = ReadSize(connection, SIZE_MAX >> 1);
        if (!size || !Skip(connection, *size))
            break;
        section.size = *size;
        // The section is kept even if its reply later fails to go out.
        exchange.sections.push_back(section);
        const SimSectionReply reply = NextSectionReply();
        if (reply.silent) {
            Record(exchange);
            connection.WaitForPeerClose(kSilenceLimitMs);
            return std::nullopt;
        }
        // Each section is acknowledged on the open connection before the next code is read; a
        // failed write ends the loop.
        if (!connection.Write(SimByteWriter().U32(reply.value).View()))
            break;
    }
    Record(exchange);
    return SimReply {};
}

std::optional<SimReply> SimUpdatePort::State::VarnixSdSection(SimConnection& connection)
{
    SimUpdateExchange exchange;
    exchange.kind = SimUpdateExchange::Kind::VarnixSdSection;
    SimUpdateSection section;
    section.code = kFile;
    // A negative parameter gives a size of 0.
    section.size = static_cast<std::size_t>(std::max(connection.Parameter(), 0));
    // The name sits in a fixed 256-byte block and ends at its first NUL, or fills all 256 bytes
    // when there is none.
    const auto name = connection.Read(256);
    if (name) {
        section.name.assign(name->begin(), std::find(name->begin(), name->end(), uint8_t { 0 }));
        exchange.ended = Skip(connection, section.size);
    }
    exchange.sections.push_back(section);
    Record(exchange);
    // A short name or data block gets no reply, just as in Upload.
    if (!exchange.ended)
        return std::nullopt;
    // A scripted value is never sent for this kind; only silence changes what the peer sees.
    if (NextSectionReply().silent)
        connection.WaitForPeerClose(kSilenceLimitMs);
    return SimReply {}; // the unit closes the connection
}

SimSectionReply SimUpdatePort::State::NextSectionReply()
{
    const std::lock_guard lock(m_mutex);
    // The counter advances on every call, whether or not the index is scripted; an unscripted
    // index gets the default reply of value 1, not silent.
    const auto found = m_sectionReplies.find(m_sectionsReceived++);
    return found == m_sectionReplies.end() ? SimSectionReply {} : found->second;
}

void SimUpdatePort::State::Record(SimUpdateExchange exchange)
{
    const std::lock_guard lock(m_mutex);
    m_exchanges.push_back(std::move(exchange));
}

SimUpdateSettings SimUpdatePort::State::Settings() const
{
    const std::lock_guard lock(m_mutex);
    // Returns a copy, so a script works with one consistent set of settings without holding the
    // lock.
    return m_settings;
}

void SimUpdatePort::SetBoardName(const std::string& name)
{
    const std::lock_guard lock(m_state->m_mutex);
    m_state->m_settings.boardName = name;
}

void SimUpdatePort::SetOsTexts(const std::string& operatingSystem, const std::string& machineHardware)
{
    const std::lock_guard lock(m_state->m_mutex);
    m_state->m_settings.operatingSystem = operatingSystem;
    m_state->m_settings.machineHardware = machineHardware;
}

void SimUpdatePort::ScriptSection(std::size_t index, SimSectionReply reply)
{
    const std::lock_guard lock(m_state->m_mutex);
    m_state->m_sectionReplies[index] = reply;
}

std::vector<SimUpdateExchange> SimUpdatePort::Exchanges() const
{
    const std::lock_guard lock(m_state->m_mutex);
    return m_state->m_exchanges;
}

int SimUpdatePort::Resets() const
{
    const std::lock_guard lock(m_state->m_mutex);
    return m_state->m_resets;
}
