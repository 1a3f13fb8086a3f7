#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <utility>
#include <vector>

// A record pulled from one of the library's streams, given back to the handle it came from when the lease
// ends, on every path. Empty when the pull gave nothing.
template <typename Record, Record* (*Pull)(void*, int), bool (*GiveBack)(void*, Record*)> class StreamLease {
public:
    StreamLease(void* handle, int timeoutMs)
        : m_handle(handle)
        , m_record(Pull(handle, timeoutMs))
    {
    }
    ~StreamLease()
    {
        if (m_record != nullptr)
            GiveBack(m_handle, m_record);
    }
    StreamLease(const StreamLease&) = delete;
    StreamLease& operator=(const StreamLease&) = delete;

    explicit operator bool() const { return m_record != nullptr; }
    Record& operator*() const { return *m_record; }
    Record* operator->() const { return m_record; }

private:
    void* const m_handle;
    Record* const m_record;
};

using FrameLease = StreamLease<ZqvVideoFrame, &zqvOmbrelixClient_GetVideoFrame, &zqvOmbrelixClient_ReleaseVideoFrame>;
using PackageLease
    = StreamLease<ZqvPlatePackage, &zqvOmbrelixClient_GetPlatePackage, &zqvOmbrelixClient_ReleasePlatePackage>;

// Copies a leased frame's picture into a console-owned buffer, which keeps its capacity: copies allocate only
// while pictures grow.
inline void CopyVideoFrame(std::vector<uint8_t>& destination, const ZqvVideoFrameBlock& source)
{
    if (source.data == nullptr || source.length <= 0)
        destination.clear();
    else
        destination.assign(source.data, source.data + source.length);
}
