/*
 * Runs the update of the selected targets on a worker thread. Run classifies the file once, then
 * either loads a firmware file whole or allocates the engine stream buffer. For each selected
 * index it calls UpdateTarget, which asks the unit for every target field left empty or "Unknown",
 * refuses a board whose class differs from the file kind, and otherwise hands over to Send. Every
 * board query goes through Query, which shares m_queryMutex and m_inQuery with WakeWorker, so
 * RequestStop can cut a blocked query short by shutting the socket down.
 */
#include "administration/update/ZqvThreadUpdate.h"

#include "administration/update/UpdateFiles.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>

namespace {

constexpr const char* kUnknown = "Unknown";

bool AskUnit(const std::string& value)
{
    return value.empty() || value == kUnknown;
}

// Texts of different lengths never match; otherwise each byte is compared after tolower.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string StringMember(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    // A missing or non-string member gives an empty string.
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

ZqvThreadUpdate::ZqvThreadUpdate(Reporter reporter, OsInformationQuery osInformation, const ZqvDspInfoManager& targets,
    std::vector<int32_t> selection, std::filesystem::path path, BoardCommands::Timeouts timeouts)
    : m_reporter(std::move(reporter))
    , m_osInformation(std::move(osInformation))
    , m_targets(targets)
    , m_selection(std::move(selection))
    , m_path(std::move(path))
    , m_timeouts(timeouts)
    , m_socket(timeouts.peerClosedMs)
{
    SetName("ZqvThreadUpdate");
}

ZqvThreadUpdate::~ZqvThreadUpdate()
{
    Stop(kInfinite);
}

void ZqvThreadUpdate::RequestStop()
{
    m_stopAsked = true;
    WakeWorker();
}

void ZqvThreadUpdate::WakeWorker()
{
    const std::lock_guard lock(m_queryMutex);
    // The socket is shut down only while a query runs; between queries the stop flag is enough,
    // since each query checks it first.
    if (m_inQuery)
        m_socket.Shutdown();
}

void ZqvThreadUpdate::Log(const std::string& line)
{
    if (m_reporter.log)
        m_reporter.log(line.substr(0, kLogLineSize - 1));
}

bool ZqvThreadUpdate::Query(const BoardCommands::Board& board, int32_t command, std::span<uint8_t> reply)
{
    {
        // The stop check and the raising of m_inQuery happen under the same mutex WakeWorker
        // takes. So a stop either comes first and the query never starts, or finds m_inQuery set
        // and shuts the socket down.
        const std::lock_guard lock(m_queryMutex);
        if (StopAsked())
            return false;
        m_inQuery = true;
    }
    const bool ok = BoardCommands::Query(m_socket, board, command, reply, m_timeouts);
    const std::lock_guard lock(m_queryMutex);
    m_inQuery = false;
    return ok;
}

bool ZqvThreadUpdate::QueryText(const BoardCommands::Board& board, int32_t command, int32_t size, std::string& text)
{
    std::vector<uint8_t> reply(static_cast<std::size_t>(size));
    if (!Query(board, command, reply))
        return false;
    text = BoardCommands::FieldText(reply);
    return true;
}

void ZqvThreadUpdate::Run()
{
    SetState(StateRunning);
    // The kind is decided once for all targets. Kinds 1 and 3 load the whole file into m_firmware
    // here, while kind 2 reads the file again for each target in Send.
    const int kind = GetUpdateFileKind(m_path);
    bool fileOk = true;
    if (kind == UpdateFileNone) {
        Log("Error File Format\n");
        fileOk = false;
    } else if (kind == UpdateFileEngine) {
        m_engineBuffer.reset();
        m_engineBuffer = std::make_unique<uint8_t[]>(EngineFile::kStreamCapacity);
    } else if (!m_firmware.Load(m_path)) {
        Log("Error file format");
        fileOk = false;
    }
    if (fileOk) {
        m_appInfo.Read(m_path);
        for (const int32_t index : m_selection) {
            // A stop ends the loop, but "Update Finish" and the finished callback still follow.
            if (StopAsked())
                break;
            const DspInfo* target = m_targets.At(index);
            // Indexes outside the list's range are skipped without a log line.
            if (target == nullptr)
                continue;
            const Step step = UpdateTarget(*target, kind);
            // A failure logs "False" before the summary line; a refusal logs only the summary
            // line.
            if (step == Step::Failed)
                Log("False\n");
            Log(step == Step::Success ? "\t----- Update Success-----\n" : "\t----- Update False-----\n");
        }
    }
    Log("Update Finish\n");
    if (m_reporter.finished)
        m_reporter.finished();
    SetState(StateStopped);
}

ZqvThreadUpdate::Step ZqvThreadUpdate::UpdateTarget(const DspInfo& target, int kind)
{
    const std::string ip = DspInfo::Text(target.ip);
    char line[128];
    std::snprintf(line, sizeof line, "Update DSP %s:%d\n", ip.c_str(), target.port);
    Log(line);
    const BoardCommands::Board board { ip, static_cast<uint16_t>(target.port) };

    Log("\tGet OS Informations ...\t");
    std::string unitOs, unitHardware, json;
    // Without the callback, or when it fails, the unit's OS and hardware texts stay empty, which
    // later turns off the VarnixSD match check.
    if (!m_osInformation || !m_osInformation(json)) {
        Log("NOT SUPPORT\n");
    } else {
        Log("OK\n");
        if (!ReadOsInformation(json, unitOs, unitHardware))
            Log("\tERROR: Cannot parse JSON OS Informations\n");
    }

    std::string boardName = DspInfo::Text(target.boardName);
    int boardClass = target.boardClass;
    // A stored name keeps the stored boardClass; a name asked of the unit gets its class from
    // BoardClassOf.
    if (AskUnit(boardName)) {
        Log("\tGet Board Name ...\t");
        if (QueryText(board, BoardCommands::kBoardName, BoardCommands::kBoardNameSize, boardName)) {
            boardClass = BoardClassOf(boardName);
            Log("OK\n");
        } else {
            // The update goes on as for an engine board of unknown name.
            boardName = kUnknown;
            boardClass = 2;
            Log("False\n");
        }
    }

    uint8_t mac[6] = {};
    const std::string macText = DspInfo::Text(target.mac);
    // A stored MAC that does not parse is asked of the unit as well; failing to get it fails this
    // target.
    if (AskUnit(macText) || !ParseMacAddress(macText, mac)) {
        Log("\tGet Mac Address...\t");
        if (!Query(board, BoardCommands::kMacAddress, mac))
            return Step::Failed;
        Log("OK\n");
    }

    std::string appName = DspInfo::Text(target.appName);
    if (AskUnit(appName)) {
        Log("\tGet Applcation Name...\t");
        if (!QueryText(board, BoardCommands::kAppName, BoardCommands::kAppNameSize, appName))
            return Step::Failed;
        Log("OK\n");
    }
    std::string version = DspInfo::Text(target.version);
    if (AskUnit(version)) {
        Log("\tGet Version Info...\t");
        if (!QueryText(board, BoardCommands::kVersion, BoardCommands::kVersionSize, version))
            return Step::Failed;
        Log("OK\n");
    }

    // The class must equal the file kind: a class-1 board given an engine file (kind 2) is
    // refused, and only after all the queries above.
    if (boardClass != kind) {
        Log("\tThis board don't support by engine file\n");
        return Step::Refused;
    }
    Log("\tBoard Name: " + boardName + "\n");
    Log("\tCurrent Application: " + appName + "\n");
    Log("\tCurrent Version: " + version + "\n");
    Log("\tOperating System: " + unitOs + "\n");
    Log("\tMachine Hardware: " + unitHardware + "\n");
    return Send(kind, board, mac, unitOs, unitHardware);
}

ZqvThreadUpdate::Step ZqvThreadUpdate::Send(int kind, const BoardCommands::Board& board, const uint8_t (&mac)[6],
    const std::string& unitOs, const std::string& unitHardware)
{
    if (kind == UpdateFileVarnixSd)
        return SendVarnixSd(board, unitOs, unitHardware);
    if (kind == UpdateFileEngine) {
        Log("\tRead engine file...\t");
        // The stream is rebuilt for each target because its first record carries that target's
        // MAC.
        if (!ReadEngineFile(
                m_path, mac, std::span<uint8_t>(m_engineBuffer.get(), EngineFile::kStreamCapacity), m_engineLength))
            return Step::Failed;
        Log("OK\n");
        Log("\tSend data to DSP...\t");
        if (!BoardCommands::UploadEngine(m_socket, board,
                std::span<const uint8_t>(m_engineBuffer.get(), static_cast<std::size_t>(m_engineLength)), m_timeouts))
            return Step::Failed;
        Log("OK\n");
        return Step::Success;
    }
    Log("\tSend data to DSP...\t");
    if (!BoardCommands::UploadFirmware(m_socket, board, m_firmware, m_timeouts))
        return Step::Failed;
    Log("OK\n");
    return Step::Success;
}

ZqvThreadUpdate::Step ZqvThreadUpdate::SendVarnixSd(
    const BoardCommands::Board& board, const std::string& unitOs, const std::string& unitHardware)
{
    const std::string fileOs = m_firmware.OperatingSystem();
    const std::string fileHardware = m_firmware.MachineHardware();
    // The check runs only when all four texts are present; any empty one lets the upload go on.
    // Case is ignored, so "linux" matches "Linux".
    if (!fileOs.empty() && !fileHardware.empty() && !unitOs.empty() && !unitHardware.empty()
        && (!SameIgnoringCase(unitOs, fileOs) || !SameIgnoringCase(unitHardware, fileHardware))) {
        Log("\tThis board don't support by Firmware File: not matching OS Informations\n");
        return Step::Refused;
    }
    Log("\tSend data to DSP...\t");
    // Every section is checked before the first is sent, so a bad one never stops an update half-way.
    const BoardCommands::VarnixSdCheck check = BoardCommands::CheckVarnixSdSections(m_firmware);
    if (check != BoardCommands::VarnixSdCheck::Ok) {
        // Only a wrong section type is shown in a message; other check failures just fail the
        // target.
        if (check == BoardCommands::VarnixSdCheck::WrongType && m_reporter.message)
            m_reporter.message(kWrongSectionMessage);
        return Step::Failed;
    }
    for (const auto& section : m_firmware.Sections()) {
        // A stop between sections fails the target, with the remaining sections unsent.
        if (StopAsked() || !BoardCommands::UploadVarnixSdSection(m_socket, board, *section, m_timeouts))
            return Step::Failed;
    }
    Log("OK\n");
    // Once every section is on the board, the reset follows even when a stop was asked for meanwhile.
    SleepUnlessStopped(static_cast<uint32_t>(m_timeouts.resetDelayMs));
    Log("\tReset DSP ...\t");
    if (!BoardCommands::Query(m_socket, board, BoardCommands::kReset, {}, m_timeouts))
        return Step::Failed;
    Log("OK\n");
    return Step::Success;
}

bool ReadOsInformation(const std::string& json, std::string& operatingSystem, std::string& machineHardware)
{
    // Parsing with exceptions turned off yields a discarded value for bad JSON. That value is not
    // an object, so both outputs become empty and false is returned.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    operatingSystem = parsed.is_object() ? StringMember(parsed, "OperatingSystem") : std::string();
    machineHardware = parsed.is_object() ? StringMember(parsed, "MachineHardware") : std::string();
    return parsed.is_object();
}
