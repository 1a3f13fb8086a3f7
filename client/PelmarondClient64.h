#pragma once
// Exported interface of the device client library. Records are plain fixed-size structures; functions
// have C++ linkage. Every function that takes a handle needs a live handle from zqvOmbrelixClient_Create.

#include <cstddef>
#include <cstdint>

#define ZQV_CLIENT_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------
// Configuration records and fixed binary records of the commands
// ---------------------------------------------------------------------------------------------------


// ---------------------------------------------------------------------------------------------------
// Stream records
// ---------------------------------------------------------------------------------------------------

// One picture of a live frame with the values the unit sent beside it.
struct ZqvVideoFrameBlock {
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int64_t time;
    int32_t value4;
    uint8_t* data; // JPEG picture, owned by the frame
    int32_t length; // 0 when the message carried no picture
    int32_t capacity;
};
static_assert(sizeof(ZqvVideoFrameBlock) == 48);
static_assert(offsetof(ZqvVideoFrameBlock, value3) == 8 && offsetof(ZqvVideoFrameBlock, time) == 16);
static_assert(offsetof(ZqvVideoFrameBlock, value4) == 24 && offsetof(ZqvVideoFrameBlock, data) == 32);
static_assert(offsetof(ZqvVideoFrameBlock, length) == 40 && offsetof(ZqvVideoFrameBlock, capacity) == 44);

struct ZqvVideoFrame {
    int32_t valid; // 1 for a usable frame
    ZqvVideoFrameBlock infrared;
    ZqvVideoFrameBlock colour;
};
static_assert(sizeof(ZqvVideoFrame) == 104);
static_assert(offsetof(ZqvVideoFrame, infrared) == 8 && offsetof(ZqvVideoFrame, colour) == 56);

// Plate-stream message: kind 1 = message 3003, 2 = message 4038, 3 = message 4073.
struct ZqvPlatePackage {
    int32_t kind;
    uint8_t* data; // copy of the message body, owned by the package
    int32_t length;
    int32_t capacity;
    uint8_t summary[512]; // kind 2: body bytes 264 to 775 (zeros past a short body); other kinds: zeros
};
static_assert(sizeof(ZqvPlatePackage) == 536);
static_assert(offsetof(ZqvPlatePackage, data) == 8 && offsetof(ZqvPlatePackage, length) == 16);
static_assert(offsetof(ZqvPlatePackage, capacity) == 20 && offsetof(ZqvPlatePackage, summary) == 24);

// ---------------------------------------------------------------------------------------------------
// Session and streams
// ---------------------------------------------------------------------------------------------------

// A client for the unit at ip (dotted IPv4) and camera index; null when memory is short. Nothing connects yet.
ZQV_CLIENT_API void* zqvOmbrelixClient_Create(char* ip, int index);
// Stops receivers that still run, then frees the client; a null handle does nothing. Every frame and package
// must be released before: one still held is not freed (its memory stays valid) and cannot be released later.
// No other call may use the handle during or after Destroy.
ZQV_CLIENT_API bool zqvOmbrelixClient_Destroy(void* handle);
// Opens the client's log at path (a path that cannot be opened gives a silent log); false when it has one.
ZQV_CLIENT_API bool zqvOmbrelixClient_EnableLog(void* handle, char* path);

// Stream callbacks run on the receiver's thread: event 0 after each connect, 1 whenever the connection drops.
ZQV_CLIENT_API bool zqvOmbrelixClient_SetLiveVideoCallback(
    void* handle, int (*callback)(void* user, int event, int, int), void* user);
ZQV_CLIENT_API bool zqvOmbrelixClient_StartLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_PauseLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_ResumeLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_StopLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_SetParamsLiveVideo(void* handle, bool flag);
// The oldest ready frame, waiting up to timeoutMs (negative: no limit); null on time-out. Give it back with
// zqvOmbrelixClient_ReleaseVideoFrame exactly once.
ZQV_CLIENT_API ZqvVideoFrame* zqvOmbrelixClient_GetVideoFrame(void* handle, int timeoutMs);
// False for a frame that is not one of the client's live frames.
ZQV_CLIENT_API bool zqvOmbrelixClient_ReleaseVideoFrame(void* handle, ZqvVideoFrame* frame);

ZQV_CLIENT_API bool zqvOmbrelixClient_SetPlateProcessCallback(
    void* handle, int (*callback)(void* user, int event, int, int), void* user);
ZQV_CLIENT_API bool zqvOmbrelixClient_StartPlateProcess(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_StopPlateProcess(void* handle);
ZQV_CLIENT_API ZqvPlatePackage* zqvOmbrelixClient_GetPlatePackage(void* handle, int timeoutMs);
ZQV_CLIENT_API bool zqvOmbrelixClient_ReleasePlatePackage(void* handle, ZqvPlatePackage* package);

// No engine runs inside the library: EngineInit does nothing and succeeds, EngineProcessFrame fails and
// touches nothing.
ZQV_CLIENT_API bool zqvOmbrelixClient_EngineInit(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_EngineProcessFrame(
    void* handle, char* data, int width, int height, char*& result, int& resultLength);

// ---------------------------------------------------------------------------------------------------
// Memory: buffers that cross the boundary are allocated and freed by the library
// ---------------------------------------------------------------------------------------------------

// A buffer of size bytes; null when size <= 0 or memory is short.
ZQV_CLIENT_API void* zqvOmbrelixClient_Malloc(int size);
ZQV_CLIENT_API void zqvOmbrelixClient_Free(void* p);
// Frees a frame made by zqvOmbrelixClient_CtrlCaptureRawFrame with both pictures; null allowed.
ZQV_CLIENT_API void zqvOmbrelixClient_DeleteLiveVideoFrame(ZqvVideoFrame* frame);
