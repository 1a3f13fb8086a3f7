/*
 * Builds a simulated unit from two control ports and two stream ports on one 127.x.y.z address,
 * with the port numbers derived from the camera index. The random-address constructor keeps
 * drawing addresses until Open can bind all four ports, while the explicit-address constructor
 * gets a single try. Open creates the port objects and Start binds them: EADDRINUSE means try
 * elsewhere, and any other errno is thrown. Script, SetFault and SetRefused forward to the chosen
 * board's control port.
 */
#include "sim/SimUnit.h"

#include "foundation/Ipv4Text.h"

#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include <arpa/inet.h>

namespace {

constexpr int kAddressAttempts = 64;

uint16_t PortAt(int32_t index, int32_t offset)
{
    const int32_t port = index + offset;
    // Example: the plate offset 5000 makes any index above 60535 overflow, so index 62536 gives
    // 67536 and throws; the index < 0 check keeps negative indices out.
    if (index < 0 || port > 65535)
        throw std::invalid_argument("camera index out of range");
    return static_cast<uint16_t>(port);
}

std::string AddressText(uint32_t address)
{
    return FormatIpv4(htonl(address));
}

} // namespace

SimUnit::SimUnit(int32_t index, SimSettings settings)
    : m_settings(settings)
    , m_index(index)
{
    std::mt19937 random(std::random_device {}());
    std::uniform_int_distribution<uint32_t> a(1, 254), b(0, 255), c(1, 254);
    for (int attempt = 0; attempt < kAddressAttempts; ++attempt) {
        // The address is built in host byte order, and a stays within 1..254; for example a=5,
        // b=0, c=9 gives 127.5.0.9.
        if (Open(127u << 24 | a(random) << 16 | b(random) << 8 | c(random)))
            return;
    }
    throw std::runtime_error("no free loopback address for the simulated unit");
}

SimUnit::SimUnit(const std::string& address, int32_t index, SimSettings settings)
    : m_settings(settings)
    , m_index(index)
{
    const std::optional<uint32_t> parsed = ParseIpv4(address);
    // ParseIpv4 yields network byte order, so ntohl moves the first octet into the top byte for
    // the 127 check and for Open.
    if (!parsed || (ntohl(*parsed) >> 24) != 127)
        throw std::invalid_argument("not a loopback address: " + address);
    if (!Open(ntohl(*parsed)))
        throw std::runtime_error("a port of the simulated unit is taken on " + address);
}

SimUnit::~SimUnit()
{
    Stop();
}

bool SimUnit::Open(uint32_t address)
{
    const uint16_t live = PortAt(m_index, 2000);
    const uint16_t second = PortAt(m_index, 3001);
    const uint16_t plate = PortAt(m_index, 5000);
    // Example: index 1000 gives live port 3000, which would collide with the main control port.
    if (live == kMainPort)
        throw std::invalid_argument("camera index puts the live stream on the control port");
    m_address = AddressText(address);
    m_main = std::make_unique<SimControlPort>(SimBoard::Main, address, kMainPort, m_settings, m_log);
    m_second = std::make_unique<SimControlPort>(SimBoard::Second, address, second, m_settings, m_log);
    m_live = std::make_unique<SimStreamPort>(address, live, m_settings);
    m_plate = std::make_unique<SimStreamPort>(address, plate, m_settings);
    // When Start fails, all ports are stopped before the caller draws another address; the next
    // Open replaces the port objects.
    if (Start())
        return true;
    Stop();
    return false;
}

bool SimUnit::Start()
{
    // The initializer list evaluates all four Start calls before any result is checked, so a taken
    // port can leave the other ports listening when Start is called directly.
    for (const int error : { m_main->Start(), m_second->Start(), m_live->Start(), m_plate->Start() }) {
        if (error == EADDRINUSE)
            return false;
        if (error != 0)
            throw std::system_error(error, std::generic_category(), "simulated unit on " + m_address);
    }
    return true;
}

std::vector<SimRequest> SimUnit::Requests() const
{
    // Waits for the connections still in progress to be logged, because the unit logs a request
    // after replying; a timeout is ignored and the snapshot is returned anyway.
    if (m_settings.recordRequests)
        (void)m_log.WaitForSettled(kSettleMs);
    return m_log.Snapshot();
}

void SimUnit::Stop()
{
    m_main->Stop();
    m_second->Stop();
    m_live->Stop();
    m_plate->Stop();
}

void SimUnit::Script(SimBoard board, int32_t command, SimHandler handler, SimFault fault)
{
    Board(board).Script(command, std::move(handler), fault);
}

void SimUnit::SetFault(SimBoard board, int32_t command, SimFault fault)
{
    Board(board).SetFault(command, fault);
}

void SimUnit::SetRefused(SimBoard board, bool refused)
{
    // Refusing stops only this board's listener. Reopening binds the same port again, and a failed
    // bind throws rather than returning false.
    if (refused)
        Board(board).Stop();
    else if (const int error = Board(board).Start(); error != 0)
        throw std::system_error(error, std::generic_category(), "simulated unit on " + m_address);
}
