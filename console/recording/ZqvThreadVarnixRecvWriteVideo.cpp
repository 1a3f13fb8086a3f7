/*
 * Writer thread for one stream of a recording. The live worker copies pictures into slots taken
 * from a free list and puts them on a ready list. Run takes them off in order, writes them to
 * numbered MJPEG files and returns the slots. Each slot records how many roll-overs had been
 * requested when it was pushed. The writer thread opens a new file for each such request before
 * writing that picture. Only the colour writer decides to roll over; numbers from the shared
 * RecordingFileNumbers keep both streams' files matched.
 */
#include "console/recording/ZqvThreadVarnixRecvWriteVideo.h"

#include "console/session/StreamLease.h"

#include <algorithm>
#include <utility>

ZqvThreadVarnixRecvWriteVideo::ZqvThreadVarnixRecvWriteVideo(
    bool colour, std::shared_ptr<RecordingFileNumbers> numbers, VideoWriterEvents* events, Settings settings)
    : m_bColour(colour)
    , m_settings(settings)
    , m_numbers(std::move(numbers))
    , m_events(events)
{
    SetName(colour ? "colour video writer" : "infrared video writer");
    // A queue length of 0 leaves no slots, so every pushed frame is dropped as missing.
    const int32_t length = std::clamp(settings.queueLength, 0, Settings::kMaxQueueLength);
    m_pictures.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        m_pictures.push_back(std::make_unique<QueuedPicture>());
        // The slots are owned by m_pictures. Pointers to them move only between the free and ready
        // lists.
        m_queue.m_free.Push(m_pictures.back().get());
    }
}

ZqvThreadVarnixRecvWriteVideo::~ZqvThreadVarnixRecvWriteVideo()
{
    // Stop also sets the drain flag, so destroying a running writer first writes what is still
    // queued.
    Stop(kInfinite);
}

bool ZqvThreadVarnixRecvWriteVideo::PushFrame(const ZqvVideoFrame& frame)
{
    const ZqvVideoFrameBlock& picture = m_bColour ? frame.colour : frame.infrared;
    // A malformed picture is refused without being counted as missing.
    if (picture.length < 0 || (picture.length > 0 && picture.data == nullptr))
        return false;
    QueuedPicture* slot = m_queue.m_free.Pop();
    if (slot == nullptr) {
        // The queue is full: the frame is dropped, counted, and Progress runs on the pushing
        // thread.
        m_nMissing.fetch_add(1);
        m_events->Progress(m_bColour);
        return false;
    }
    CopyVideoFrame(slot->bytes, picture);
    // Example: requests so far 2, followed 1. When this picture is taken out, the writer starts
    // exactly one new file before writing it. Requests made after the push do not affect this
    // picture.
    slot->rollOvers = m_nRollOvers.load();
    m_nBuffer.fetch_add(1);
    m_nTotal.fetch_add(1);
    m_queue.m_ready.Push(slot);
    return true;
}

void ZqvThreadVarnixRecvWriteVideo::StopAfterDrain()
{
    m_bDrain.store(true);
    // Waking the ready list ends a PopWait early, so draining does not wait out frameWaitMs.
    m_queue.m_ready.WakeAll();
}

void ZqvThreadVarnixRecvWriteVideo::Stop(uint32_t timeoutMs)
{
    m_bDrain.store(true);
    ZqvThread::Stop(timeoutMs);
}

ZqvThreadVarnixRecvWriteVideo::Counters ZqvThreadVarnixRecvWriteVideo::GetCounters() const
{
    return { m_nTotal.load(), m_nBuffer.load(), m_nWriting.load(), m_nMissing.load() };
}

bool ZqvThreadVarnixRecvWriteVideo::WantsNewFile() const
{
    if (!m_bColour || !m_file)
        return false;
    if (m_settings.splitByFrames)
        return m_file->Frames() >= static_cast<uint32_t>(std::max(m_settings.framesPerFile, 1));
    // The test is strict and made after writing, so a file can end a little past maxFileBytes.
    return m_nFileBytes > m_settings.maxFileBytes;
}

bool ZqvThreadVarnixRecvWriteVideo::NextFile()
{
    // The sequence moves on before the close, so the next OpenFile asks for the recording's next
    // position even if the close fails.
    ++m_nSequence;
    m_nFileBytes = 0;
    return CloseFile();
}

void ZqvThreadVarnixRecvWriteVideo::RequestRollOver()
{
    m_nRollOvers.fetch_add(1);
}

bool ZqvThreadVarnixRecvWriteVideo::FollowRollOvers(int32_t askedBefore)
{
    // Each request not yet followed starts its own file. Two pending requests skip one position
    // and leave that file unmade.
    for (; m_nFollowed < askedBefore; ++m_nFollowed) {
        if (!NextFile())
            return false;
    }
    return true;
}

bool ZqvThreadVarnixRecvWriteVideo::OpenFile()
{
    std::string error;
    const int32_t number = m_numbers->NumberOf(m_nSequence, error);
    if (number < 0) {
        Fail(error);
        return false;
    }
    auto file = std::make_unique<ZqvVideoFile>();
    if (!file->Create(RecordingFileNumbers::FileName(m_numbers->Folder(), number, m_bColour), error)) {
        Fail(error);
        return false;
    }
    // m_file is set only on success. After a failure it stays null and m_bFailed ends the loop.
    m_file = std::move(file);
    return true;
}

bool ZqvThreadVarnixRecvWriteVideo::CloseFile()
{
    if (!m_file)
        return true;
    std::string error;
    const bool closed = m_file->Close(error);
    // The file object is dropped even when Close fails, and the failure is reported afterwards.
    m_file.reset();
    if (!closed)
        Fail(error);
    return closed;
}

void ZqvThreadVarnixRecvWriteVideo::WritePicture(const std::vector<uint8_t>& picture)
{
    // Bytes are counted before writing, so a failed write still counts toward the size rule.
    m_nFileBytes += static_cast<int64_t>(picture.size());
    std::string error;
    if (!m_file->WriteFrame(picture.data(), static_cast<uint32_t>(picture.size()), error)) {
        CloseFile();
        Fail(error);
    }
}

void ZqvThreadVarnixRecvWriteVideo::Fail(const std::string& reason)
{
    // Only the first failure is reported. Later ones return at once.
    if (m_bFailed.exchange(true))
        return;
    m_events->Failed(m_bColour, reason);
}

void ZqvThreadVarnixRecvWriteVideo::Run()
{
    SetState(StateRunning);
    // The first file is made at once; each later one when its first frame comes.
    OpenFile();
    while (!m_bFailed.load()) {
        // Once draining, nothing new arrives: the owner has detached the writer from the live worker.
        const bool draining = m_bDrain.load() || StopRequested();
        QueuedPicture* picture = draining ? m_queue.m_ready.Pop() : m_queue.m_ready.PopWait(m_settings.frameWaitMs);
        if (picture == nullptr) {
            if (draining)
                break;
            continue;
        }
        // A picture the writer cannot place is not written, but it still counts as taken, and its
        // slot goes back.
        if (FollowRollOvers(picture->rollOvers) && (m_file || OpenFile())) {
            WritePicture(picture->bytes);
            if (WantsNewFile()) {
                // Told before the frame counts as written, so the infrared writer hears of it in time.
                m_events->RollOver();
                NextFile();
            }
        }
        m_nWriting.fetch_add(1);
        m_nBuffer.fetch_sub(1);
        m_events->Progress(m_bColour);
        m_queue.m_free.Push(picture);
    }
    CloseFile();
    // What a failed writer left queued goes back unwritten.
    while (QueuedPicture* left = m_queue.m_ready.Pop()) {
        m_nBuffer.fetch_sub(1);
        m_queue.m_free.Push(left);
    }
    // stoppedByOwner is true only for a drain or Stop that ended without failure.
    m_events->Finished(m_bColour, m_bDrain.load() && !m_bFailed.load());
    SetState(StateStopped);
}
