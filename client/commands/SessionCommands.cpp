/*
 * Creates and destroys client handles and forwards stream calls to the handle's live-video or
 * plate-data stream. Create and Destroy go through Guarded with a fallback result, and the stream
 * calls go through WithClient, which is given false or null as its fallback. Frames and plate
 * packages are taken from a stream's pool with a timeout and handed back through the matching
 * Release call on the same handle. zqvOmbrelixClient_Free pairs with zqvOmbrelixClient_Malloc and
 * with the std::malloc buffers that other commands hand out.
 */
#include "client/include/PelmarondClient64.h"

#include <cstdlib>

#include "client/commands/ClientExports.h"
#include "client/streams/ZqvStreamMessages.h"

namespace {

// Runs an action on the handle's client; true once it has run.
template <typename Action> bool Run(void* handle, Action action) noexcept
{
    // The stream actions return nothing, so success only means the action ran.
    return WithClient(handle, false, [&](ZqvVarnixQztFullClient& client) {
        action(client);
        return true;
    });
}

} // namespace

void* zqvOmbrelixClient_Create(char* ip, int index)
{
    // A null ip becomes an empty string; Guarded is given nullptr as the result to fall back on.
    return Guarded<void*>(nullptr, [&] { return new ZqvVarnixQztFullClient(ip != nullptr ? ip : "", index); });
}

bool zqvOmbrelixClient_Destroy(void* handle)
{
    return Guarded(true, [&] {
        // handle must come from zqvOmbrelixClient_Create; deleting null does nothing.
        delete static_cast<ZqvVarnixQztFullClient*>(handle);
        return true;
    });
}

bool zqvOmbrelixClient_EnableLog(void* handle, char* path)
{
    // A null path becomes an empty string, and the result is EnableLog's own.
    return WithClient(
        handle, false, [&](ZqvVarnixQztFullClient& client) { return client.EnableLog(path != nullptr ? path : ""); });
}

bool zqvOmbrelixClient_SetLiveVideoCallback(void* handle, int (*callback)(void*, int, int, int), void* user)
{
    return Run(handle, [&](ZqvVarnixQztFullClient& client) { client.LiveVideo().SetCallback(callback, user); });
}

bool zqvOmbrelixClient_StartLiveVideo(void* handle)
{
    return Run(handle, [](ZqvVarnixQztFullClient& client) { client.LiveVideo().Start(); });
}

bool zqvOmbrelixClient_PauseLiveVideo(void* handle)
{
    return Run(handle, [](ZqvVarnixQztFullClient& client) { client.LiveVideo().Pause(); });
}

bool zqvOmbrelixClient_ResumeLiveVideo(void* handle)
{
    return Run(handle, [](ZqvVarnixQztFullClient& client) { client.LiveVideo().Resume(); });
}

bool zqvOmbrelixClient_StopLiveVideo(void* handle)
{
    return Run(handle,
        [](ZqvVarnixQztFullClient& client) { client.LiveVideo().Stop(ZqvVarnixQztFullClient::kStopTimeoutMs); });
}

bool zqvOmbrelixClient_SetParamsLiveVideo(void* handle, bool flag)
{
    return Run(handle, [&](ZqvVarnixQztFullClient& client) { client.LiveVideo().SetParams(flag); });
}

ZqvVideoFrame* zqvOmbrelixClient_GetVideoFrame(void* handle, int timeoutMs)
{
    // PopReady gets timeoutMs; a frame obtained here goes back through
    // zqvOmbrelixClient_ReleaseVideoFrame.
    return WithClient<ZqvVideoFrame*>(
        handle, nullptr, [&](ZqvVarnixQztFullClient& client) { return client.LiveVideo().Pool().PopReady(timeoutMs); });
}

bool zqvOmbrelixClient_ReleaseVideoFrame(void* handle, ZqvVideoFrame* frame)
{
    return WithClient(
        handle, false, [&](ZqvVarnixQztFullClient& client) { return client.LiveVideo().Pool().Release(frame); });
}

bool zqvOmbrelixClient_SetPlateProcessCallback(void* handle, int (*callback)(void*, int, int, int), void* user)
{
    return Run(handle, [&](ZqvVarnixQztFullClient& client) { client.PlateData().SetCallback(callback, user); });
}

bool zqvOmbrelixClient_StartPlateProcess(void* handle)
{
    return Run(handle, [](ZqvVarnixQztFullClient& client) { client.PlateData().Start(); });
}

bool zqvOmbrelixClient_StopPlateProcess(void* handle)
{
    return Run(handle,
        [](ZqvVarnixQztFullClient& client) { client.PlateData().Stop(ZqvVarnixQztFullClient::kStopTimeoutMs); });
}

ZqvPlatePackage* zqvOmbrelixClient_GetPlatePackage(void* handle, int timeoutMs)
{
    return WithClient<ZqvPlatePackage*>(
        handle, nullptr, [&](ZqvVarnixQztFullClient& client) { return client.PlateData().Pool().PopReady(timeoutMs); });
}

bool zqvOmbrelixClient_ReleasePlatePackage(void* handle, ZqvPlatePackage* package)
{
    return WithClient(
        handle, false, [&](ZqvVarnixQztFullClient& client) { return client.PlateData().Pool().Release(package); });
}

bool zqvOmbrelixClient_EngineInit(void*, char*)
{
    return true;
}

bool zqvOmbrelixClient_EngineProcessFrame(void*, char*, int, int, char*&, int&)
{
    return false;
}

void* zqvOmbrelixClient_Malloc(int size)
{
    // A zero or negative size returns null without calling malloc.
    return size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
}

void zqvOmbrelixClient_Free(void* p)
{
    std::free(p);
}

void zqvOmbrelixClient_DeleteLiveVideoFrame(ZqvVideoFrame* frame)
{
    if (frame == nullptr)
        return;
    // The frame's record buffers are freed before the frame itself, which must have come from new.
    FreeRecordBuffers(*frame);
    delete frame;
}
