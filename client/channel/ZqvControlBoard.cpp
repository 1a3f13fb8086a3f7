/*
 * Runs the unit's control protocol with one TCP connection per command. StartCommunication takes
 * the re-entrant channel lock, connects, and sends an 8-byte header followed by any payload. The
 * send and receive steps then work on that open socket. EndCommunication waits for the unit to
 * close, closes the socket and drops the lock. Communication ties the start and end to a scope, so
 * each Exchange method, Flash and the profile upload each run one complete command. Every length
 * read from the wire is checked for sign and cap before a buffer is sized, and received files
 * reach their path through a temporary file committed at the end.
 */
#include "client/channel/ZqvControlBoard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "client/ClientLimits.h"
#include "client/records/JsonReply.h"
#include "client/records/ZqvQztProfile.h"
#include "foundation/Ipv4Text.h"
#include "foundation/PathText.h"
#include "foundation/ZqvFile.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvLittleEndian.h"
#include "foundation/ZqvTempFile.h"

namespace {

// Bytes of the request header: the command at offset 0 and the parameter at offset 4, each a
// little-endian int32.
constexpr int32_t kHeaderSize = 8;

} // namespace

// m_open records whether StartCommunication succeeded; a failed start has already closed the
// socket and given the lock back.
ZqvControlBoard::Communication::Communication(ZqvControlBoard& board, const ZqvRequest& request)
    : m_board(board)
    , m_open(board.StartCommunication(
          request.command, request.parameter, static_cast<const uint8_t*>(request.payload), request.length))
{
}

ZqvControlBoard::Communication::~Communication()
{
    // Skipped after a failed start, so the destructor ends only a command that actually holds the
    // lock and a socket.
    if (m_open)
        m_board.EndCommunication();
}

// Uses the default channel waits until SetTimeouts replaces the socket.
ZqvControlBoard::ZqvControlBoard()
    : m_sock(std::make_unique<ZqvSocket>(m_timeouts.peerClosedWaitMs))
{
}

ZqvControlBoard::~ZqvControlBoard() = default;

void ZqvControlBoard::SetAddress(const std::string& ip)
{
    // Taken so the address cannot change while another thread's command is connecting.
    std::lock_guard guard(m_lock);
    m_address = ip;
}

void ZqvControlBoard::SetLog(ZqvLogFile* log)
{
    std::lock_guard guard(m_lock);
    m_log = log;
}

void ZqvControlBoard::SetTimeouts(const ZqvChannelTimeouts& timeouts)
{
    std::lock_guard guard(m_lock);
    m_timeouts = timeouts;
    // A new socket is needed because the peer-closed wait is fixed when a socket is made; the
    // previous socket is destroyed here.
    m_sock = std::make_unique<ZqvSocket>(m_timeouts.peerClosedWaitMs);
}

bool ZqvControlBoard::StartCommunication(int32_t command, int32_t parameter, const uint8_t* payload, int32_t length)
{
    // On a false return this unique_lock's destructor unlocks again, so a failed start leaves the
    // channel free for the next command.
    std::unique_lock lock(m_lock);
    if (!OpenAndSend(command, parameter, payload, length)) {
        // Closes whatever OpenAndSend left open, whether it failed at connect or at send.
        m_sock->close();
        return false;
    }
    // release() detaches without unlocking; the matching unlock is EndCommunication's explicit
    // Unlock, so each successful start needs exactly one EndCommunication.
    lock.release(); // held until EndCommunication
    return true;
}

bool ZqvControlBoard::OpenAndSend(int32_t command, int32_t parameter, const uint8_t* payload, int32_t length)
{
    // A text that is not a dotted IPv4 address fails before any socket is made.
    const std::optional<uint32_t> ip = ParseIpv4(m_address);
    if (!ip || !m_sock->create() || !m_sock->connectex(*ip, Port(), m_timeouts.connectMs))
        return false;
    m_sock->SetNoDelay(true);
    // A null payload or a non-positive length sends the header alone: length 5 with a null pointer
    // still gives an 8-byte request.
    const int32_t payloadLength = payload != nullptr && length > 0 ? length : 0;
    m_request.resize(static_cast<std::size_t>(kHeaderSize) + static_cast<std::size_t>(payloadLength));
    le::PutI32(m_request.data(), command);
    le::PutI32(m_request.data() + 4, parameter);
    if (payloadLength > 0)
        std::memcpy(m_request.data() + kHeaderSize, payload, static_cast<std::size_t>(payloadLength));
    // Header and payload go out in one send; a 12-byte payload makes a single 20-byte write.
    return m_sock->sendex(m_request.data(), kHeaderSize + payloadLength, m_timeouts.sendMs);
}

bool ZqvControlBoard::EndCommunication()
{
    // An already invalid socket skips the wait and close, but the lock is released in both cases.
    if (m_sock->IsValid()) {
        // Waits up to the peer-closed time for the unit to close its end; the result is ignored
        // and the socket is closed either way.
        m_sock->IsPeerClosed();
        m_sock->close();
    }
    m_lock.Unlock();
    return true;
}

bool ZqvControlBoard::Send(const void* data, int32_t n)
{
    return m_sock->sendex(static_cast<const uint8_t*>(data), n, m_timeouts.sendMs);
}

bool ZqvControlBoard::SendInt32(int32_t value)
{
    uint8_t bytes[4];
    le::PutI32(bytes, value);
    return Send(bytes, sizeof bytes);
}

bool ZqvControlBoard::Receive(void* data, int32_t n)
{
    // The deadline grows with n: with the default 10000 ms wait, a 65536-byte piece may take up to
    // 10000 + 64000 = 74000 ms in total.
    return m_sock->recvex(static_cast<uint8_t*>(data), n, TransferDeadline(m_timeouts.receiveMs, n));
}

bool ZqvControlBoard::ReceiveInt32(int32_t& value, int32_t timeoutMs)
{
    uint8_t bytes[4];
    // Takes its own wait instead of receiveMs so Flash can wait longer for its acknowledgement; 4
    // bytes add 4 * 1000 / 1024 = 3 ms.
    if (!m_sock->recvex(bytes, sizeof bytes, TransferDeadline(timeoutMs, sizeof bytes)))
        return false;
    value = le::GetI32(bytes);
    return true;
}

bool ZqvControlBoard::ReceiveCounted(std::vector<uint8_t>& bytes, int32_t cap)
{
    int32_t length = 0;
    // The count is checked before resize, so a negative or oversized count from the unit never
    // allocates; with cap 100, a count of 101 fails.
    if (!ReceiveInt32(length, m_timeouts.receiveMs) || length < 0 || length > cap)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return Receive(bytes.data(), length);
}

bool ZqvControlBoard::SendFile(const std::string& path, int32_t size)
{
    ZqvFile file;
    if (!file.Open(path, "rb"))
        return false;
    // Grown to one full piece and reused for every read.
    m_piece.resize(kFilePieceSize);
    for (int32_t remaining = size; remaining > 0;) {
        // The last piece is the remainder: 150000 bytes go as 65536, 65536 and 18928.
        const std::size_t wanted = static_cast<std::size_t>(remaining < kFilePieceSize ? remaining : kFilePieceSize);
        const std::size_t read = std::fread(m_piece.data(), 1, wanted, file.Stream());
        // A file that runs out early (fread returns 0 before size bytes were sent) fails the
        // command; a partial read only shortens that piece.
        if (read == 0 || !m_sock->sendex(m_piece.data(), static_cast<int32_t>(read), m_timeouts.fileSendMs))
            return false;
        remaining -= static_cast<int32_t>(read);
    }
    return true;
}

bool ZqvControlBoard::ReceiveToFile(const std::string& path, int32_t size)
{
    ZqvTempFile file;
    // A negative size fails before any file is created; size 0 skips the loop and commits an empty
    // file.
    if (size < 0 || !file.Create(path))
        return false;
    m_piece.resize(kFilePieceSize);
    for (int32_t remaining = size; remaining > 0;) {
        const int32_t piece = remaining < kFilePieceSize ? remaining : kFilePieceSize;
        // Any failed receive or write returns before Commit, so the temporary file is never
        // renamed into path.
        if (!Receive(m_piece.data(), piece) || !file.Write(m_piece.data(), static_cast<std::size_t>(piece)))
            return false;
        remaining -= piece;
    }
    return file.Commit();
}

bool ZqvControlBoard::ReadIniReply(ZqvIniFile& ini)
{
    std::vector<uint8_t> text;
    if (!ReceiveCounted(text, kMaxTextReplySize))
        return false;
    // The size fits int32 because ReceiveCounted capped it at kMaxTextReplySize.
    return ini.ParseFromMemory(reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(text.size()));
}

bool ZqvControlBoard::ExchangeNoReply(const ZqvRequest& request)
{
    // Success means only that the request was sent; the destructor then ends the command without
    // reading anything.
    Communication communication(*this, request);
    return static_cast<bool>(communication);
}

bool ZqvControlBoard::ExchangeFixed(const ZqvRequest& request, void* reply, int32_t n)
{
    if (n < 0)
        return false;
    // The reply goes into a local buffer first, so reply is written only after all n bytes
    // arrived, and a failed receive leaves it unchanged.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(n));
    Communication communication(*this, request);
    if (!communication || !Receive(bytes.data(), n))
        return false;
    if (n > 0)
        std::memcpy(reply, bytes.data(), bytes.size());
    return true;
}

bool ZqvControlBoard::ExchangeCounted(const ZqvRequest& request, char*& text, int32_t& length)
{
    // Cleared first so every failure path returns null, while length keeps its old value until
    // success.
    text = nullptr;
    std::vector<uint8_t> bytes;
    {
        // The inner scope ends the command before the copy, so the channel is released before
        // allocating the caller's buffer.
        Communication communication(*this, request);
        if (!communication || !ReceiveCounted(bytes, kMaxTextReplySize))
            return false;
    }
    // One extra byte holds the terminating 0, so a reply of length 0 still gives a valid empty
    // string.
    char* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (buffer == nullptr)
        return false;
    if (!bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    text = buffer;
    length = static_cast<int32_t>(bytes.size());
    return true;
}

bool ZqvControlBoard::ExchangeToFile(const ZqvRequest& request, const std::string& path, ZqvEmptyFile empty)
{
    // The file is streamed while the command is open, unlike ExchangeFileBuffered, which receives
    // everything first.
    Communication communication(*this, request);
    int32_t length = 0;
    if (!communication || !ReceiveInt32(length, m_timeouts.receiveMs))
        return false;
    // Length 0 with ZqvEmptyFile::Create goes on to ReceiveToFile, which commits an empty file;
    // with Fail it returns false and creates nothing.
    if (length < 0 || (length == 0 && empty == ZqvEmptyFile::Fail))
        return false;
    return ReceiveToFile(path, length);
}

bool ZqvControlBoard::ExchangeFileBuffered(const ZqvRequest& request, const std::string& path, int32_t& length)
{
    std::vector<uint8_t> bytes;
    {
        Communication communication(*this, request);
        if (!communication || !ReceiveCounted(bytes, kMaxBufferedFileSize))
            return false;
    }
    // An empty reply writes nothing at path and leaves any existing file there unchanged, yet
    // still succeeds with length 0.
    if (!bytes.empty()) {
        ZqvTempFile file;
        if (!file.Create(path) || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
            return false;
    }
    length = static_cast<int32_t>(bytes.size());
    return true;
}

bool ZqvControlBoard::ExchangeIni(const ZqvRequest& request, ZqvIniFile& ini)
{
    Communication communication(*this, request);
    return communication && ReadIniReply(ini);
}

bool ZqvControlBoard::ExchangeSendFile(const ZqvRequest& request, const std::string& path, int32_t size)
{
    Communication communication(*this, request);
    return communication && SendFile(path, size);
}

bool ZqvControlBoard::Flash(int32_t command, const std::string& path, ZqvFlashImage image)
{
    int32_t size = 0;
    // Empty files and files over INT32_MAX bytes are rejected before the unit is contacted.
    if (!LocalFileSize(path, size))
        return false;
    // With the default waits this is 60000 ms for a kernel and 300000 ms for a file system image.
    const int32_t ackTimeoutMs
        = image == ZqvFlashImage::Kernel ? m_timeouts.kernelFlashAckMs : m_timeouts.fileSystemFlashAckMs;
    // The size travels as the header parameter with no payload; the image bytes follow on the open
    // connection.
    Communication communication(*this, { command, size });
    int32_t acknowledgement = 0;
    // A zero acknowledgement counts as failure even after all bytes were sent.
    return communication && SendFile(path, size) && ReceiveInt32(acknowledgement, ackTimeoutMs) && acknowledgement != 0;
}

bool ZqvControlBoard::GenneralJsonControl(int32_t command, const nlohmann::json& request, nlohmann::json& reply)
{
    std::string text;
    // An oversized request fails before connecting; its length must also fit the int32 header
    // parameter.
    if (!DumpJson(request, text) || text.size() > static_cast<std::size_t>(kMaxTextReplySize))
        return false;
    std::vector<uint8_t> bytes;
    {
        // The JSON text's length is sent both as the header parameter and as the payload length.
        Communication communication(
            *this, { command, static_cast<int32_t>(text.size()), text.data(), static_cast<int32_t>(text.size()) });
        // An empty reply fails here, before any parsing.
        if (!communication || !ReceiveCounted(bytes, kMaxTextReplySize) || bytes.empty())
            return false;
    }
    return ParseJsonReply(bytes.data(), bytes.size(), reply);
}

bool ZqvControlBoard::SetQztProfile(const std::string& profilePath)
{
    ZqvIniFile profile;
    std::vector<ZqvProfileFile> files;
    // The profile and its list of data files are read before connecting, so an unreadable profile
    // never starts a command.
    if (!profile.LoadFromFile(profilePath) || !ListQztProfileFiles(profilePath, profile, files))
        return false;
    // No header parameter; the file records follow on the open connection.
    Communication communication(*this, { kCommandSetQztProfile, 0 });
    if (!communication)
        return false;
    uint8_t block[kProfileNameBlockSize];
    for (const ZqvProfileFile& file : files) {
        // Each record is a zero-padded name block, the file size as an int32, then the file's
        // bytes.
        std::memset(block, 0, sizeof block);
        std::memcpy(block, file.name.data(), file.name.size());
        if (!Send(block, sizeof block) || !SendInt32(file.size) || !SendFile(file.path, file.size))
            return false;
    }
    // A zeroed block after the last record ends the list; no reply is read.
    std::memset(block, 0, sizeof block);
    return Send(block, sizeof block);
}

bool ZqvControlBoard::GetFileName(const std::string& path, std::string& name)
{
    // For example "a/b\c.txt" gives "c.txt", and "dir/" gives an empty name, which returns false.
    name = LastPathPart(path);
    return !name.empty();
}

bool ZqvControlBoard::LocalFileSize(const std::string& path, int32_t& size)
{
    std::error_code error;
    // The error_code overloads report failures instead of throwing; a missing path or a directory
    // returns false.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const auto bytes = std::filesystem::file_size(path, error);
    // For example a 0-byte file fails, as does one larger than 2147483647 bytes, since the size
    // must fit the int32 header and length fields.
    if (error || bytes == 0 || bytes > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
        return false;
    size = static_cast<int32_t>(bytes);
    return true;
}
