/*
 * Carries out a unit connection through the library's client calls. Open makes a client and reads
 * its recovery mode. In mode 0, CheckExistingSession reads the realtime status and may kick
 * another client after asking through the callback. StartStreams saves the address, opens the log
 * and starts the streams with their callbacks. Close stops both streams before the handle is
 * destroyed. The handle lives in a ClientHandle, so replacing it or ending the session destroys
 * it.
 */
#include "console/session/UnitSession.h"

#include "console/session/SessionTexts.h"
#include "platform/PrivateProfile.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kUnitTextSize = 128;

// The unit's live stream restarts in the normal picture type after every reconnect.
int LiveVideoCallback(void* handle, int event, int, int)
{
    if (event == kZqvStreamConnected && handle != nullptr)
        zqvOmbrelixClient_CtrlChangeLiveVideoType(handle, 0);
    return 0;
}

// Does nothing and returns 0 for every plate stream event.
int PlateCallback(void*, int, int, int)
{
    return 0;
}

std::string UnitText(const char (&buffer)[kUnitTextSize])
{
    // strnlen stops at the buffer end, so a text the unit filled without a terminating 0 still
    // gives at most 128 bytes.
    return std::string(buffer, strnlen(buffer, kUnitTextSize));
}

} // namespace

UnitSession::UnitSession(std::filesystem::path programFolder)
    : m_programFolder(std::move(programFolder))
{
}

UnitSession::~UnitSession() = default;

UnitSession::OpenResult UnitSession::Open(const std::string& address, int32_t camera, const AskYesNo& askKick)
{
    m_client.Reset();
    m_address = address;
    m_camera = camera;
    std::string ip = address;
    m_client.Reset(zqvOmbrelixClient_Create(ip.data(), camera));
    if (!m_client)
        return OpenResult::NoClient;

    int mode = 0;
    if (!zqvOmbrelixClient_CtrlGetRecoveryMode(m_client.Get(), mode))
        return OpenResult::Unreachable;
    // Mode 0 must check for another client's session first; any other mode is ready at once.
    return mode == 0 ? CheckExistingSession(askKick) : OpenResult::Ready;
}

UnitSession::OpenResult UnitSession::CheckExistingSession(const AskYesNo& askKick)
{
    tagRealtimeStatus status {};
    status.iCameraFramerate = 30;
    status.iEngineFramerate = 30;
    status.iCameraStatus = 1;
    if (!zqvOmbrelixClient_CtrlGetRealtimeStatus(m_client.Get(), &status))
        return OpenResult::StatusUnreadable;
    const std::string question = SessionTexts::SessionQuestion(status);
    // An empty question means no other client holds a stream, so there is nothing to ask.
    if (question.empty())
        return OpenResult::Ready;
    if (!askKick(question + "\nDo you want to kick this connection?"))
        return OpenResult::SessionKept;
    zqvOmbrelixClient_CtrlKickCurrentSession(m_client.Get());
    return OpenResult::Ready;
}

void UnitSession::StartStreams(bool disableVideo)
{
    void* handle = m_client.Get();
    // The address is saved before any stream starts.
    WritePrivateProfileString("IP", "IP", m_address, m_programFolder / "Config.ini");
    std::string logPath = (m_programFolder / "VarnixHalvoran.log").string();
    zqvOmbrelixClient_SetParamsLiveVideo(handle, false);
    zqvOmbrelixClient_EnableLog(handle, logPath.data());
    zqvOmbrelixClient_CtrlEnableAimingToolMode(handle, 0);
    if (!disableVideo)
        zqvOmbrelixClient_StartLiveVideo(handle);
    zqvOmbrelixClient_StartPlateProcess(handle);
    // The handle itself is the callback's context, which LiveVideoCallback uses to change the
    // picture type.
    zqvOmbrelixClient_SetLiveVideoCallback(handle, &LiveVideoCallback, handle);
    zqvOmbrelixClient_SetPlateProcessCallback(handle, &PlateCallback, nullptr);
    // Sets the picture type now; the callback sets it again after each reconnect.
    zqvOmbrelixClient_CtrlChangeLiveVideoType(handle, 0);
}

std::string UnitSession::ReadIdentity() const
{
    // The buffers are zeroed, so if a call writes nothing its part is empty, giving " - " at
    // worst.
    char appName[kUnitTextSize] = {};
    char version[kUnitTextSize] = {};
    zqvOmbrelixClient_CtrlGetAppName(m_client.Get(), appName);
    zqvOmbrelixClient_CtrlGetVersionInfo(m_client.Get(), version);
    return UnitText(appName) + " - " + UnitText(version);
}

std::optional<tagVarnixSDStatus> UnitSession::ReadStatus() const
{
    tagVarnixSDStatus status { 0, 0, 30, 30 };
    // A null handle gives no status without calling the library.
    if (!m_client || !zqvOmbrelixClient_CtrlGetStatus(m_client.Get(), &status))
        return std::nullopt;
    return status;
}

void UnitSession::Close()
{
    void* handle = m_client.Get();
    // Both streams are stopped before Reset destroys the handle, as ClientHandle requires.
    zqvOmbrelixClient_StopLiveVideo(handle);
    zqvOmbrelixClient_StopPlateProcess(handle);
    m_client.Reset();
}
