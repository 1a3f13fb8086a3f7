#pragma once

#include "administration/update/BoardCommands.h"
#include "administration/update/DspInfo.h"
#include "administration/update/ZqvFirmwareFileFormat.h"
#include "administration/update/ZqvReadAppInfo.h"
#include "foundation/ZqvSocket.h"
#include "foundation/ZqvThread.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Sends one update file to the chosen targets, board by board, on each camera board's control port with
// the older command set, and reports every step as a log line. A stop is honoured between targets and
// between the sections of a VarnixSD file (each its own connection), never inside a section's exchange,
// so a board is not left half-flashed.
class ZqvThreadUpdate : public ZqvThread {
public:
    static constexpr std::size_t kLogLineSize = 4096; // a log line holds at most 4095 characters
    static constexpr const char* kWrongSectionMessage = "VarnixSD upgrade don't support this command";

    // How the worker reports; each is called on the worker thread.
    struct Reporter {
        std::function<void(const std::string& line)> log;
        // A message for the user, shown by the receiver (the run goes on without waiting for it).
        std::function<void(const std::string& text)> message;
        // Once, as the run's last act.
        std::function<void()> finished;
    };
    // The unit's operating-system information as a JSON text; false when it cannot be had.
    using OsInformationQuery = std::function<bool(std::string& json)>;

    // targets must outlive the worker; the selection is copied.
    ZqvThreadUpdate(Reporter reporter, OsInformationQuery osInformation, const ZqvDspInfoManager& targets,
        std::vector<int32_t> selection, std::filesystem::path path, BoardCommands::Timeouts timeouts = {});
    ~ZqvThreadUpdate() override;

    // Asks the run to end at its next stop point without waiting for it (the run then reports as usual);
    // a query in progress is broken off.
    void RequestStop();

protected:
    void Run() override;
    void WakeWorker() override;

private:
    enum class Step { Success, Failed, Refused };

    Step UpdateTarget(const DspInfo& target, int kind);
    Step Send(int kind, const BoardCommands::Board& board, const uint8_t (&mac)[6], const std::string& unitOs,
        const std::string& unitHardware);
    Step SendVarnixSd(const BoardCommands::Board& board, const std::string& unitOs, const std::string& unitHardware);
    // A query that a stop may break off.
    bool Query(const BoardCommands::Board& board, int32_t command, std::span<uint8_t> reply);
    bool QueryText(const BoardCommands::Board& board, int32_t command, int32_t size, std::string& text);
    void Log(const std::string& line);
    bool StopAsked() const { return StopRequested() || m_stopAsked.load(); }

    const Reporter m_reporter;
    const OsInformationQuery m_osInformation;
    const ZqvDspInfoManager& m_targets;
    const std::vector<int32_t> m_selection;
    const std::filesystem::path m_path;
    const BoardCommands::Timeouts m_timeouts;

    std::unique_ptr<uint8_t[]> m_engineBuffer;
    int32_t m_engineLength = 0;
    ZqvReadAppInfo m_appInfo;
    ZqvFirmwareFileFormat m_firmware;

    ZqvSocket m_socket;
    std::mutex m_queryMutex; // orders WakeWorker against the start and end of a query
    bool m_inQuery = false;
    std::atomic<bool> m_stopAsked { false };
};

// The unit's operating-system information: the texts OperatingSystem and MachineHardware of a JSON object,
// each empty when missing or not a text; false, both empty, when json is not a JSON object.
bool ReadOsInformation(const std::string& json, std::string& operatingSystem, std::string& machineHardware);
