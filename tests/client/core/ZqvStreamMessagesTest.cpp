/*
 * Tests two decoders of camera stream messages. DeserializeVideoFrame reads a valid flag and two
 * picture records, infrared then colour, from a little-endian body into a reusable ZqvVideoFrame.
 * FillPlatePackage copies a plate message body into a ZqvPlatePackage and fills its fixed summary.
 * Bodies are written by hand or built by FrameBody, and tables pin the result for each short,
 * malformed or edge-case body: the bytes consumed, 0 for a frame not flagged valid, or -1 when the
 * body runs out. Each fixture calls InitRecord before a test and FreeRecordBuffers after it. The
 * buffer tests feed several messages into one record to check that its heap buffers grow and are
 * reused.
 */
#include "client/streams/ZqvStreamMessages.h"

#include "sim/SimCommandIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A frame body written out by hand: valid 1; infrared values 1, 2, 3, time 0x0102030405060708, value 4 = -1,
// picture AA BB; colour values 5, 6, 7, time 9, value 8, picture CC.
const Bytes kHandFrameBody = {
    0x01, 0x00, 0x00, 0x00, // valid
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, // infrared values 1-3
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // infrared time
    0xFF, 0xFF, 0xFF, 0xFF, // infrared value 4
    0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB, // L1, picture
    0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, // colour values 1-3
    0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // colour time
    0x08, 0x00, 0x00, 0x00, // colour value 4
    0x01, 0x00, 0x00, 0x00, 0xCC, // L2, picture
};

// Appends v as four little-endian bytes; converting to uint32_t first keeps the right shift of a
// negative value well defined, so -1 gives FF FF FF FF.
void PutI32(Bytes& bytes, int32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
}

// A body with the given valid flag, picture lengths as announced, and the given picture bytes.
Bytes FrameBody(int32_t valid, int32_t l1, const Bytes& picture1, int32_t l2, const Bytes& picture2)
{
    Bytes body;
    PutI32(body, valid);
    // Each picture record is six words (three values, the two 32-bit halves of the time, and value
    // 4) plus its length word, 28 bytes in all, so a body with no picture bytes is 4 + 2 × 28 = 60
    // bytes.
    for (const auto& [length, picture] : { std::pair { l1, picture1 }, std::pair { l2, picture2 } }) {
        for (int i = 0; i < 6; ++i)
            PutI32(body, i == 3 || i == 4 ? 0 : 7); // values and the two words of the time
        // The length is written as given, whatever the picture's size, so a case can announce
        // more, fewer or negative bytes than actually follow.
        PutI32(body, length);
        body.insert(body.end(), picture.begin(), picture.end());
    }
    return body;
}

// frame is value-initialised, SetUp prepares it with InitRecord, and the destructor releases
// whatever picture buffers the decoder allocated into it.
class Frame : public testing::Test {
protected:
    ~Frame() override { FreeRecordBuffers(frame); }
    ZqvVideoFrame frame {};
    void SetUp() override { InitRecord(frame); }
};

TEST_F(Frame, ReadsEveryFieldOfAHandWrittenBody)
{
    // The decoder returns the count of bytes it consumed; the hand-written body is 4 + 28 + 2 + 28
    // + 1 = 63 bytes, all of them used.
    ASSERT_EQ(DeserializeVideoFrame(frame, kHandFrameBody.data(), static_cast<int32_t>(kHandFrameBody.size())),
        static_cast<int32_t>(kHandFrameBody.size()));
    EXPECT_EQ(frame.valid, 1);
    EXPECT_EQ(frame.infrared.value1, 1);
    EXPECT_EQ(frame.infrared.value2, 2);
    EXPECT_EQ(frame.infrared.value3, 3);
    EXPECT_EQ(frame.infrared.time, 0x0102030405060708);
    // The four bytes FF FF FF FF are read as a signed 32-bit value, giving -1.
    EXPECT_EQ(frame.infrared.value4, -1);
    ASSERT_EQ(frame.infrared.length, 2);
    EXPECT_EQ(Bytes(frame.infrared.data, frame.infrared.data + 2), (Bytes { 0xAA, 0xBB }));
    EXPECT_EQ(frame.colour.value1, 5);
    EXPECT_EQ(frame.colour.value2, 6);
    EXPECT_EQ(frame.colour.value3, 7);
    EXPECT_EQ(frame.colour.time, 9);
    EXPECT_EQ(frame.colour.value4, 8);
    ASSERT_EQ(frame.colour.length, 1);
    EXPECT_EQ(frame.colour.data[0], 0xCC);
}

struct FrameCase {
    std::string name;
    Bytes body;
    // Bytes consumed on success, 0 when the flag is not 1, -1 when the body ends early or a length
    // is negative or too large.
    int32_t result;
    int32_t infraredLength; // checked when result > 0
    int32_t colourLength;
    // Lets gtest print the case name instead of a dump of the body bytes.
    friend std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }
};

class FrameBodies : public Frame, public testing::WithParamInterface<FrameCase> { };

TEST_P(FrameBodies, GiveTheirResult)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(DeserializeVideoFrame(frame, c.body.data(), static_cast<int32_t>(c.body.size())), c.result);
    // The picture lengths are compared only when decoding succeeded; for 0 and -1 results the
    // length fields of the case are not used.
    if (c.result > 0) {
        EXPECT_EQ(frame.infrared.length, c.infraredLength);
        EXPECT_EQ(frame.colour.length, c.colourLength);
    }
}

// Truncates a copy of body to n bytes; at 20 the cut falls inside the infrared head, which ends at
// byte 32, and at 40 inside the colour head, which spans bytes 34 to 62 of kHandFrameBody.
Bytes Cut(Bytes body, std::size_t n)
{
    body.resize(n);
    return body;
}

// Adds one byte after a complete body; the decoder stops after the colour picture, so the result
// stays 63, not 64.
Bytes WithTrailer(Bytes body)
{
    body.push_back(0x55);
    return body;
}

// ValidFlagTwo shows that only a flag of exactly 1 counts as valid. OnlyTheFlag gives -1, not 0,
// because a flag of 1 needs both picture heads to follow. In HugeLengthDoesNotOverflow, 0x7FFFFFFF
// added to the read position would pass the int32_t range, and the case still expects -1.
INSTANTIATE_TEST_SUITE_P(DeserializeVideoFrame, FrameBodies,
    testing::Values(FrameCase { "EmptyBody", {}, -1, 0, 0 }, FrameCase { "ShorterThanTheFlag", { 1, 0, 0 }, -1, 0, 0 },
        FrameCase { "ValidFlagZero", FrameBody(0, 1, { 1 }, 1, { 2 }), 0, 0, 0 },
        FrameCase { "ValidFlagTwo", FrameBody(2, 1, { 1 }, 1, { 2 }), 0, 0, 0 },
        FrameCase { "OnlyTheFlag", { 1, 0, 0, 0 }, -1, 0, 0 },
        FrameCase { "CutInsideTheInfraredHead", Cut(kHandFrameBody, 20), -1, 0, 0 },
        FrameCase { "InfraredLengthPastTheEnd", FrameBody(1, 3, { 1, 2 }, 0, {}), -1, 0, 0 },
        FrameCase { "NegativeInfraredLength", FrameBody(1, -1, {}, 0, {}), -1, 0, 0 },
        FrameCase { "ColourLengthPastTheEnd", FrameBody(1, 1, { 1 }, 2, { 1 }), -1, 0, 0 },
        FrameCase { "NegativeColourLength", FrameBody(1, 0, {}, -5, {}), -1, 0, 0 },
        FrameCase { "CutInsideTheColourHead", Cut(kHandFrameBody, 40), -1, 0, 0 },
        FrameCase { "NoInfraredPicture", FrameBody(1, 0, {}, 3, { 1, 2, 3 }), 63, 0, 3 },
        FrameCase { "NoPictures", FrameBody(1, 0, {}, 0, {}), 60, 0, 0 },
        FrameCase { "TrailingBytesAreLeft", WithTrailer(kHandFrameBody), 63, 2, 1 },
        FrameCase { "HugeLengthDoesNotOverflow", FrameBody(1, 0x7FFFFFFF, { 1 }, 0, {}), -1, 0, 0 }),
    [](const auto& p) { return p.param.name; });

TEST_F(Frame, PictureBuffersGrowToTheExactSizeAndNeverShrink)
{
    // Picture capacities match the lengths exactly, 100 and 50. The smaller second frame reuses
    // the same infrared buffer, keeps capacity 100 and overwrites its first bytes with 3.
    const Bytes big = FrameBody(1, 100, Bytes(100, 1), 50, Bytes(50, 2));
    const Bytes small = FrameBody(1, 10, Bytes(10, 3), 5, Bytes(5, 4));
    ASSERT_GT(DeserializeVideoFrame(frame, big.data(), static_cast<int32_t>(big.size())), 0);
    EXPECT_EQ(frame.infrared.capacity, 100);
    EXPECT_EQ(frame.colour.capacity, 50);
    const uint8_t* infraredBuffer = frame.infrared.data;
    ASSERT_GT(DeserializeVideoFrame(frame, small.data(), static_cast<int32_t>(small.size())), 0);
    EXPECT_EQ(frame.infrared.data, infraredBuffer);
    EXPECT_EQ(frame.infrared.capacity, 100);
    EXPECT_EQ(frame.infrared.length, 10);
    EXPECT_EQ(frame.infrared.data[0], 3);
    EXPECT_EQ(frame.colour.length, 5);
}

class Package : public testing::Test {
protected:
    // Same lifetime as the Frame fixture: InitRecord in SetUp, FreeRecordBuffers when the test
    // object is destroyed.
    ~Package() override { FreeRecordBuffers(package); }
    void SetUp() override { InitRecord(package); }
    ZqvPlatePackage package {};
};

// Bytes vary with position (i * 7 + 1, modulo 256), so a summary copied from the wrong offset no
// longer matches.
Bytes Counting(std::size_t n)
{
    Bytes body(n);
    for (std::size_t i = 0; i < n; ++i)
        body[i] = static_cast<uint8_t>(i * 7 + 1);
    return body;
}

// The three plate message ids map to kinds 1, 2 and 3; any other id, such as a live frame or
// keep-alive, gives 0.
TEST_F(Package, KindOfEachPlateMessage)
{
    EXPECT_EQ(PlateKindOfMessage(kMsgPlateRead), 1);
    EXPECT_EQ(PlateKindOfMessage(kMsgCharHeightReport), 2);
    EXPECT_EQ(PlateKindOfMessage(kMsgTrackingData), 3);
    EXPECT_EQ(PlateKindOfMessage(kMsgLiveFrame), 0);
    EXPECT_EQ(PlateKindOfMessage(kMsgKeepAlive), 0);
}

struct SummaryCase {
    std::string name;
    int32_t kind;
    std::size_t bodySize;
    std::size_t summaryBytesFromBody; // the rest of the summary must be zero
    friend std::ostream& operator<<(std::ostream& out, const SummaryCase& c) { return out << c.name; }
};

class PackageSummaries : public Package, public testing::WithParamInterface<SummaryCase> { };

TEST_P(PackageSummaries, HoldBodyBytesFrom264AndZerosElsewhere)
{
    const SummaryCase& c = GetParam();
    std::memset(package.summary, 0xEE, sizeof package.summary); // what an earlier message left
    const Bytes body = Counting(c.bodySize);
    ASSERT_TRUE(FillPlatePackage(package, body.data(), static_cast<int32_t>(body.size()), c.kind));
    EXPECT_EQ(package.kind, c.kind);
    ASSERT_EQ(package.length, static_cast<int32_t>(body.size()));
    EXPECT_EQ(Bytes(package.data, package.data + package.length), body);
    // Checks every summary byte. The first summaryBytesFromBody bytes come from body offset 264 on
    // and the rest must be zero, so the 0xEE written above has to be cleared, not left.
    for (std::size_t i = 0; i < sizeof package.summary; ++i) {
        const uint8_t expected = i < c.summaryBytesFromBody ? body[264 + i] : 0;
        ASSERT_EQ(package.summary[i], expected) << "summary byte " << i;
    }
}

// Only the char-height kind fills the summary, copying up to 512 bytes from offset 264. A 776-byte
// body fills it (776 − 264 = 512), 775 gives 511, 300 gives 36, and 264 or fewer give none. The
// other two kinds leave it all zero.
INSTANTIATE_TEST_SUITE_P(FillPlatePackage, PackageSummaries,
    testing::Values(SummaryCase { "PlateReadWholeSummary", kZqvPlateKindCharHeight, 1268, 512 },
        SummaryCase { "PlateReadOf776Bytes", kZqvPlateKindCharHeight, 776, 512 },
        SummaryCase { "PlateReadOf775Bytes", kZqvPlateKindCharHeight, 775, 511 },
        SummaryCase { "PlateReadOf300Bytes", kZqvPlateKindCharHeight, 300, 36 },
        SummaryCase { "PlateReadOf264Bytes", kZqvPlateKindCharHeight, 264, 0 },
        SummaryCase { "PlateReadEmpty", kZqvPlateKindCharHeight, 0, 0 },
        SummaryCase { "PlateKindOne", kZqvPlateKindPlateRecord, 1268, 0 },
        SummaryCase { "TrackingKindThree", kZqvPlateKindTrackingData, 1268, 0 }),
    [](const auto& p) { return p.param.name; });

// The data buffer grows to the body size plus 1024. So 100 bytes give capacity 1124, a 1124-byte
// body then fits and keeps the same pointer, and 1125 bytes need a new buffer of 2149.
TEST_F(Package, DataBufferGrowsWithRoomAndIsReused)
{
    const Bytes first = Counting(100);
    ASSERT_TRUE(FillPlatePackage(package, first.data(), 100, 1));
    EXPECT_EQ(package.capacity, 1124);
    const uint8_t* buffer = package.data;
    const Bytes second = Counting(1124);
    ASSERT_TRUE(FillPlatePackage(package, second.data(), 1124, 3));
    EXPECT_EQ(package.data, buffer);
    const Bytes third = Counting(1125);
    ASSERT_TRUE(FillPlatePackage(package, third.data(), 1125, 3));
    EXPECT_EQ(package.capacity, 2149);
    EXPECT_EQ(Bytes(package.data, package.data + package.length), third);
}

// Both sizes are refused although body holds only 4 bytes, so the size check comes before any
// read. length is still 0 afterwards.
TEST_F(Package, SizesOutsideTheCapAreRefused)
{
    const Bytes body(4);
    EXPECT_FALSE(FillPlatePackage(package, body.data(), -1, 1));
    EXPECT_FALSE(FillPlatePackage(package, body.data(), 0x500001, 1));
    EXPECT_EQ(package.length, 0);
}

} // namespace
