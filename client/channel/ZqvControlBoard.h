#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/channel/ZqvTimeouts.h"
#include "foundation/ZqvSem.h"
#include "foundation/ZqvSocket.h"

class ZqvIniFile;
class ZqvLogFile;

// The request of one command: id, header parameter and an optional payload (none when length <= 0).
struct ZqvRequest {
    int32_t command = 0;
    int32_t parameter = 0;
    const void* payload = nullptr;
    int32_t length = 0;
};

// What a streamed file reply of length 0 gives.
enum class ZqvEmptyFile { Create, Fail };

enum class ZqvFlashImage { Kernel, FileSystem };

// The main control channel (unit's port 3000): one short-lived connection per command, one command at a time.
// StartCommunication takes the channel's lock and sends the request; EndCommunication closes the connection
// and releases the lock. The Exchange operations run one whole command in one of the channel's patterns;
// the steps below them work on an open channel for commands that combine them. Lengths from the unit are
// checked against their caps before anything is allocated; a failed exchange leaves the channel usable and
// the caller's outputs untouched.
class ZqvControlBoard {
public:
    static constexpr uint16_t kPort = 3000;
    static constexpr int32_t kFilePieceSize = 65536;
    static constexpr int32_t kCommandSetQztProfile = 7000;

    // Holds an open channel for one command: ends it on destruction.
    class Communication {
    public:
        Communication(ZqvControlBoard& board, const ZqvRequest& request);
        ~Communication();
        Communication(const Communication&) = delete;
        Communication& operator=(const Communication&) = delete;
        explicit operator bool() const { return m_open; }

    private:
        ZqvControlBoard& m_board;
        bool m_open;
    };

    ZqvControlBoard();
    virtual ~ZqvControlBoard();
    ZqvControlBoard(const ZqvControlBoard&) = delete;
    ZqvControlBoard& operator=(const ZqvControlBoard&) = delete;

    void SetAddress(const std::string& ip);
    // The channels write no lines; they keep the client's log for the commands.
    void SetLog(ZqvLogFile* log);
    void SetTimeouts(const ZqvChannelTimeouts& timeouts);

    // Keeps other threads' commands off the channel across several commands of this thread (the lock is
    // re-entrant).
    std::unique_lock<ZqvSem> Hold() { return std::unique_lock(m_lock); }

    bool StartCommunication(int32_t command, int32_t parameter, const uint8_t* payload, int32_t length);
    bool EndCommunication();

    // Steps on an open channel. A receive of n bytes ends after its wait plus n bytes at 1 KiB/s, however the
    // bytes trickle in.
    bool Send(const void* data, int32_t n);
    bool SendInt32(int32_t value);
    bool Receive(void* data, int32_t n);
    bool ReceiveInt32(int32_t& value, int32_t timeoutMs);
    // int32 L, then L bytes; fails for L < 0 and L > cap.
    bool ReceiveCounted(std::vector<uint8_t>& bytes, int32_t cap);
    // size bytes of a local file in pieces of kFilePieceSize.
    bool SendFile(const std::string& path, int32_t size);
    // size bytes into path, through a temporary file renamed into place when all arrived.
    bool ReceiveToFile(const std::string& path, int32_t size);
    // A counted INI text, parsed into ini.
    bool ReadIniReply(ZqvIniFile& ini);

    // Whole commands, one per pattern.
    bool ExchangeNoReply(const ZqvRequest& request);
    // Exactly n reply bytes.
    bool ExchangeFixed(const ZqvRequest& request, void* reply, int32_t n);
    // A counted text into a new buffer of length + 1 bytes with a 0 byte behind the text, freed with
    // zqvOmbrelixClient_Free; length 0 gives an empty text. On failure text is null and length untouched.
    bool ExchangeCounted(const ZqvRequest& request, char*& text, int32_t& length);
    // A counted reply streamed into a file.
    bool ExchangeToFile(const ZqvRequest& request, const std::string& path, ZqvEmptyFile empty);
    // A counted reply received whole, then written to path when it is not empty; length is the reply's.
    bool ExchangeFileBuffered(const ZqvRequest& request, const std::string& path, int32_t& length);
    bool ExchangeIni(const ZqvRequest& request, ZqvIniFile& ini);
    // The request, then size bytes of a local file.
    bool ExchangeSendFile(const ZqvRequest& request, const std::string& path, int32_t size);
    // A firmware image: its size as the header parameter, its bytes, then a non-zero int32 acknowledgement.
    bool Flash(int32_t command, const std::string& path, ZqvFlashImage image);
    // The JSON exchange: a compact request with sorted keys (null: "null"); the reply must be an object with
    // a number "ErrorCode" equal to 0 and a text "ErrorMsg".
    bool GenneralJsonControl(int32_t command, const nlohmann::json& request, nlohmann::json& reply);
    // Uploads an engine profile and the data files it names.
    bool SetQztProfile(const std::string& profilePath);

    // The text after the last separator ('/' or '\'), or the whole text without one; false when empty.
    static bool GetFileName(const std::string& path, std::string& name);
    // The size of a local file to send: a regular file of 1 to INT32_MAX bytes.
    static bool LocalFileSize(const std::string& path, int32_t& size);

protected:
    virtual uint16_t Port() const { return kPort; }
    ZqvSem& Lock() { return m_lock; }

private:
    // Connects and sends the header and the payload in one write.
    bool OpenAndSend(int32_t command, int32_t parameter, const uint8_t* payload, int32_t length);

    ZqvSem m_lock;
    // Before m_sock, which is made with its peer-closed wait.
    ZqvChannelTimeouts m_timeouts;
    std::unique_ptr<ZqvSocket> m_sock;
    std::string m_address;
    ZqvLogFile* m_log = nullptr;
    // Header and payload of the request, sent in one write.
    std::vector<uint8_t> m_request;
    std::vector<uint8_t> m_piece;
};
