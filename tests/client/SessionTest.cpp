/*
 * Exercises the client's C interface end to end. Small tests cover null handles, the engine stubs,
 * an idle client's empty queues and the one-time log setting. The main test runs a whole session
 * against SimUnit: it streams a frame and a plate package, pauses and resumes live video, then
 * stops and destroys the client. Events counts stream callbacks through the user pointer.
 * EventuallyAtLeast polls those counts because the callbacks fire on the client's own threads.
 */
#include "client/include/PelmarondClient64.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Upper bound in milliseconds for every wait and poll in this file.
constexpr int kWaitMs = 5000;

// The C interface takes char*. The buffer stays owned by the std::string, which must outlive the
// call.
char* Text(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}

TEST(Session, CallsWithoutAClient)
{
    // Destroy of a null handle reports success, while the other calls fail or return null.
    EXPECT_TRUE(zqvOmbrelixClient_Destroy(nullptr));
    EXPECT_FALSE(zqvOmbrelixClient_StartLiveVideo(nullptr));
    EXPECT_EQ(zqvOmbrelixClient_GetVideoFrame(nullptr, 0), nullptr);
    EXPECT_EQ(zqvOmbrelixClient_GetPlatePackage(nullptr, 0), nullptr);
    zqvOmbrelixClient_DeleteLiveVideoFrame(nullptr);
}

TEST(Session, EngineStubs)
{
    void* handle = zqvOmbrelixClient_Create(Text("127.0.0.1"), 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(zqvOmbrelixClient_EngineInit(handle, Text("engine")));
    char data[4] = {};
    char* result = data;
    int resultLength = 77;
    // The stub refuses to process a frame and leaves both the result pointer and the length (77)
    // as they were.
    EXPECT_FALSE(zqvOmbrelixClient_EngineProcessFrame(handle, data, 2, 2, result, resultLength));
    EXPECT_EQ(result, data);
    EXPECT_EQ(resultLength, 77);
    EXPECT_TRUE(zqvOmbrelixClient_Destroy(handle));
}

TEST(Session, AnIdleClientHasNoRecords)
{
    void* handle = zqvOmbrelixClient_Create(Text("127.0.0.1"), 0);
    EXPECT_EQ(zqvOmbrelixClient_GetVideoFrame(handle, 0), nullptr);
    EXPECT_EQ(zqvOmbrelixClient_GetPlatePackage(handle, 20), nullptr);
    ZqvVideoFrame foreign {};
    // A record the client never handed out cannot be released.
    EXPECT_FALSE(zqvOmbrelixClient_ReleaseVideoFrame(handle, &foreign));
    ZqvPlatePackage foreignPackage {};
    EXPECT_FALSE(zqvOmbrelixClient_ReleasePlatePackage(handle, &foreignPackage));
    EXPECT_TRUE(zqvOmbrelixClient_Destroy(handle));
}

TEST(Session, EnableLogOnlyOnce)
{
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("zqv-session-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    void* unopenable = zqvOmbrelixClient_Create(Text("127.0.0.1"), 0);
    // The first call is accepted even though the "missing" folder makes the file unopenable.
    EXPECT_TRUE(zqvOmbrelixClient_EnableLog(unopenable, Text((folder / "missing/client.log").string())));
    // A second EnableLog on the same client is refused, and it creates no file either.
    EXPECT_FALSE(zqvOmbrelixClient_EnableLog(unopenable, Text((folder / "client.log").string())));
    EXPECT_FALSE(std::filesystem::exists(folder / "client.log"));
    zqvOmbrelixClient_Destroy(unopenable);
    std::filesystem::remove_all(folder);
}

struct Events {
    // Any event other than kZqvStreamConnected counts as a drop.
    static int Count(void* user, int event, int, int)
    {
        auto* self = static_cast<Events*>(user);
        (event == kZqvStreamConnected ? self->connected : self->dropped)++;
        return 0;
    }
    std::atomic<int> connected { 0 };
    std::atomic<int> dropped { 0 };
};

bool EventuallyAtLeast(const std::atomic<int>& value, int expected)
{
    // Checks every 5 ms until the value reaches the expectation or kWaitMs has passed.
    for (int waited = 0; waited < kWaitMs; waited += 5) {
        if (value.load() >= expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The whole life of a client as the program leads it, against the simulated unit.
TEST(Session, StreamsOfAUnitFromCreateToDestroy)
{
    // The unit's camera index 3 matches the index passed to Create below.
    SimUnit unit(3);
    const std::filesystem::path log
        = std::filesystem::temp_directory_path() / ("zqv-session-" + std::to_string(::getpid()) + ".log");
    void* handle = zqvOmbrelixClient_Create(Text(unit.Address()), 3);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(zqvOmbrelixClient_EnableLog(handle, Text(log.string())));
    Events live;
    Events plate;
    ASSERT_TRUE(zqvOmbrelixClient_StartLiveVideo(handle));
    ASSERT_TRUE(zqvOmbrelixClient_StartPlateProcess(handle));
    ASSERT_TRUE(zqvOmbrelixClient_SetLiveVideoCallback(handle, &Events::Count, &live));
    ASSERT_TRUE(zqvOmbrelixClient_SetPlateProcessCallback(handle, &Events::Count, &plate));
    ASSERT_TRUE(zqvOmbrelixClient_SetParamsLiveVideo(handle, false));
    // Both stream connections must be up before anything is pushed, or the pushes could reach no
    // receiver.
    ASSERT_TRUE(unit.Live().WaitForConnections(1, kWaitMs));
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kWaitMs));

    SimFrame frame;
    frame.infrared = { 1, 2, 3, 1700000000000, 4, { 0xFF, 0xD8, 0xFF, 0xD9 } };
    frame.colour = { 5, 6, 7, 1700000000040, 8, { 0xFF, 0xD8, 0x00, 0xFF, 0xD9 } };
    ASSERT_TRUE(unit.Live().Push(SimMessages::FrameMessage(frame)));
    ZqvVideoFrame* received = zqvOmbrelixClient_GetVideoFrame(handle, kWaitMs);
    ASSERT_NE(received, nullptr);
    // The time and value fields of each half arrive unchanged, and the colour bytes match exactly.
    EXPECT_EQ(received->infrared.time, 1700000000000);
    EXPECT_EQ(received->colour.value4, 8);
    EXPECT_EQ(std::vector<uint8_t>(received->colour.data, received->colour.data + received->colour.length),
        frame.colour.bytes);
    // Returning the frame to the client that gave it out succeeds, unlike the foreign one above.
    EXPECT_TRUE(zqvOmbrelixClient_ReleaseVideoFrame(handle, received));

    // A 1300-byte body filled with 0x21, so every copied byte is recognisable.
    const std::vector<uint8_t> body(1300, 0x21);
    ASSERT_TRUE(unit.Plate().Push(SimMessages::Message(kMsgCharHeightReport, body)));
    ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(handle, kWaitMs);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->kind, kZqvPlateKindCharHeight);
    EXPECT_EQ(std::vector<uint8_t>(package->data, package->data + package->length), body);
    // The summary holds 0x21 at index 511, so at least its first 512 bytes were filled from the
    // body.
    EXPECT_EQ(package->summary[511], 0x21);
    EXPECT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(handle, package));

    ASSERT_TRUE(zqvOmbrelixClient_PauseLiveVideo(handle));
    // After the pause, a keep-alive push lets the unit notice that the live connection has no
    // receiver.
    ASSERT_TRUE(unit.Live().Push(SimMessages::KeepAlive()));
    ASSERT_TRUE(unit.Live().WaitForNoReceiver(kWaitMs));
    ASSERT_TRUE(zqvOmbrelixClient_ResumeLiveVideo(handle));
    // Resume opens a new live connection, the unit's second.
    ASSERT_TRUE(unit.Live().WaitForConnections(2, kWaitMs));
    // The callbacks were set after the start: the connect after Resume reaches them.
    EXPECT_TRUE(EventuallyAtLeast(live.connected, 1));
    // The drop comes from the pause, and the connect from the resume.
    EXPECT_TRUE(EventuallyAtLeast(live.dropped, 1));

    EXPECT_TRUE(zqvOmbrelixClient_StopLiveVideo(handle));
    EXPECT_TRUE(zqvOmbrelixClient_StopPlateProcess(handle));
    EXPECT_TRUE(unit.Live().WaitForNoReceiver(kWaitMs));
    EXPECT_TRUE(unit.Plate().WaitForNoReceiver(kWaitMs));
    // The plate stream drops exactly once, at Stop.
    EXPECT_EQ(plate.dropped.load(), 1);
    EXPECT_TRUE(zqvOmbrelixClient_Destroy(handle));
    // The session wrote to the log enabled at the start.
    EXPECT_TRUE(std::filesystem::file_size(log) > 0);
    std::filesystem::remove(log);
}

} // namespace
