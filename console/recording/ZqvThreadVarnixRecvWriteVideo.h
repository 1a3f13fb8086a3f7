#pragma once

#include "console/recording/RecordingFileNumbers.h"
#include "console/recording/ZqvVideoFile.h"

#include "client/include/PelmarondClient64.h"
#include "foundation/ZqvQueueEx.h"
#include "foundation/ZqvThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a writer tells its owner. Called on the writer's thread (Progress also on the thread that pushes
// frames); the owner hands the news to its own thread.
class VideoWriterEvents {
public:
    virtual ~VideoWriterEvents() = default;
    // The counters changed: a frame was written or dropped.
    virtual void Progress(bool colour) = 0;
    // The colour writer starts a new file with its next frame; the infrared writer should follow.
    virtual void RollOver() = 0;
    // A file could not be created or written; the writer ends after this.
    virtual void Failed(bool colour, const std::string& reason) = 0;
    // The writer has ended: every queued frame is written (unless it failed) and its file is closed.
    virtual void Finished(bool colour, bool stoppedByOwner) = 0;
};

struct VideoWriterSettings {
    static constexpr int32_t kMaxQueueLength = ZqvRing<std::vector<uint8_t>>::kCapacity;
    static constexpr int64_t kMaxFileBytes = 0x60000000;

    int32_t queueLength = 30; // frames that can wait; clamped to 0..kMaxQueueLength
    bool splitByFrames = false; // a new file after framesPerFile colour frames, else by size
    int32_t framesPerFile = 1080; // at least 1
    int64_t maxFileBytes = kMaxFileBytes; // pictures' bytes in a colour file beyond which both streams roll over
    int32_t frameWaitMs = 1000; // longest wait for a frame in one pass
};

// Appends one stream's pictures of the live frames to numbered MJPEG files. The live worker hands it
// copies of the frames through PushFrame; the writer thread writes them in order. The colour writer alone
// decides when a new file starts (by its frame count or by size) and reports it; the infrared writer starts
// one only when asked, with the first frame that reaches it after the request, so that frames the infrared
// stream misses do not move its files away from the colour ones.
class ZqvThreadVarnixRecvWriteVideo : public ZqvThread {
public:
    using Settings = VideoWriterSettings;

    struct Counters {
        int32_t total = 0; // frames taken into the queue
        int32_t buffer = 0; // frames waiting in the queue
        int32_t writing = 0; // frames taken out of the queue by the writer
        int32_t missing = 0; // frames dropped because the queue was full
    };

    // colour: writes each frame's colour picture, else its infrared picture. numbers and events must
    // outlive the writer's run.
    ZqvThreadVarnixRecvWriteVideo(
        bool colour, std::shared_ptr<RecordingFileNumbers> numbers, VideoWriterEvents* events, Settings settings = {});
    ~ZqvThreadVarnixRecvWriteVideo() override;

    bool IsColour() const { return m_bColour; }
    // Any thread: copies the frame's picture of this writer's stream into a free slot of the queue; false,
    // frame dropped and counted as missing, when no slot is free.
    bool PushFrame(const ZqvVideoFrame& frame);
    // Any thread: start a new file with the next frame pushed. Each request moves to the recording's next
    // file, so both streams keep the same numbers for the same stretch.
    void RequestRollOver();
    // Any thread: write what is queued, then end and report Finished with stoppedByOwner true.
    void StopAfterDrain();
    Counters GetCounters() const;
    bool HasFailed() const { return m_bFailed.load(); }

    // Stop also writes what is queued before the writer ends.
    void Stop(uint32_t timeoutMs) override;

protected:
    void Run() override;
    void WakeWorker() override { m_queue.m_ready.WakeAll(); }

private:
    bool OpenFile();
    bool CloseFile();
    void WritePicture(const std::vector<uint8_t>& picture);
    void Fail(const std::string& reason);
    // The colour writer's rule, by frames or by size; the infrared writer never wants one of its own.
    bool WantsNewFile() const;
    // Closes the current file; the next frame goes into the recording's next one.
    bool NextFile();
    // Starts a new file for each roll-over asked for before the picture came that were not followed yet.
    bool FollowRollOvers(int32_t askedBefore);

    const bool m_bColour;
    const Settings m_settings;
    const std::shared_ptr<RecordingFileNumbers> m_numbers;
    VideoWriterEvents* const m_events;

    // A copy of this writer's picture of a frame, and the roll-overs asked for when it came.
    struct QueuedPicture {
        std::vector<uint8_t> bytes;
        int32_t rollOvers = 0;
    };
    // The queue's records. Buffers keep their size, so copies allocate only while pictures grow.
    std::vector<std::unique_ptr<QueuedPicture>> m_pictures;
    ZqvQueueEx<QueuedPicture> m_queue;

    std::atomic<int32_t> m_nTotal { 0 };
    std::atomic<int32_t> m_nBuffer { 0 };
    std::atomic<int32_t> m_nWriting { 0 };
    std::atomic<int32_t> m_nMissing { 0 };
    std::atomic<bool> m_bDrain { false };
    std::atomic<bool> m_bFailed { false };

    std::atomic<int32_t> m_nRollOvers { 0 }; // roll-overs asked for

    // Writer thread only.
    std::unique_ptr<ZqvVideoFile> m_file;
    int32_t m_nSequence = 0; // position of the current file in the recording
    int64_t m_nFileBytes = 0; // pictures' bytes in the current file
    int32_t m_nFollowed = 0; // roll-overs followed
};
