#pragma once

#include "console/session/ClientHandle.h"
#include "console/session/UnitContext.h"

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The program's connection to one unit: the client handle it owns and the steps of Connect, Disconnect and
// the status poll. Connect is Open, then StartStreams, then ReadIdentity; each step is one short run of
// library calls, so a caller may run them on a worker and ask the user between them. No step touches a widget.
class UnitSession {
public:
    enum class OpenResult {
        Ready, // the unit answered and no other client's session stands in the way
        NoClient, // the library could not make a client
        Unreachable, // the unit did not answer the probe
        StatusUnreadable, // the unit's realtime status could not be read
        SessionKept, // the user kept another client's session
    };
    // Asked with the text of the question; true for Yes.
    using AskYesNo = std::function<bool(const std::string& question)>;

    // programFolder: where Config.ini and the client's log "VarnixHalvoran.log" are kept.
    explicit UnitSession(std::filesystem::path programFolder);
    ~UnitSession();
    UnitSession(const UnitSession&) = delete;
    UnitSession& operator=(const UnitSession&) = delete;

    // Destroys a previous handle, makes a client for address and camera and probes the unit; in production
    // mode another client's stream session is taken over only when askKick says Yes. The handle made stays
    // held whatever the result, until the next Open or Close.
    OpenResult Open(const std::string& address, int32_t camera, const AskYesNo& askKick);
    // Stores the address in Config.ini, opens the client's log and starts the streams (the plate stream
    // always, the live video unless disableVideo).
    void StartStreams(bool disableVideo);
    // The unit's application name and version, "<name> - <version>".
    std::string ReadIdentity() const;
    // One status poll; none when the unit did not answer.
    std::optional<tagVarnixSDStatus> ReadStatus() const;
    // Disconnect: stops both streams and destroys the handle.
    void Close();

    void* Handle() const { return m_client.Get(); }
    // What the dialogs opened for this unit receive.
    UnitContext Context() const { return { m_client.Get(), m_address, m_camera }; }

private:
    OpenResult CheckExistingSession(const AskYesNo& askKick);

    const std::filesystem::path m_programFolder;
    ClientHandle m_client;
    std::string m_address;
    int32_t m_camera = 0;
};
