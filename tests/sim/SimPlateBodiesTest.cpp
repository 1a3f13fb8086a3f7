/*
 * Checks the byte layout of SimPlateBodies' message bodies by reading fields back at fixed
 * offsets. The plate read has a fixed record followed by overview, plate and RFID blocks, the
 * char-height report has two lists of pictures, and the tracking data is checked as well. Expected
 * tails are built with SimByteWriter so that they use the same word encoding that SimReadI32
 * reads.
 */
#include "sim/SimPlateBodies.h"
#include "sim/SimByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

float F32At(const Bytes& bytes, std::size_t at)
{
    // SimReadI32 supplies the word's bits, and memcpy reinterprets them as a float without
    // breaking aliasing rules.
    const auto bits = static_cast<uint32_t>(SimReadI32(bytes, at));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string TextAt(const Bytes& bytes, std::size_t at)
{
    // Reads up to the first NUL, so the field checked must hold one inside the body.
    return reinterpret_cast<const char*>(bytes.data() + at);
}

TEST(SimPlateBodies, PlateReadFollowsTheRecordTable)
{
    SimPlateRead read;
    read.plate = "ABC123";
    read.plate2 = "XYZ";
    read.captureId = "capture-7";
    read.camera = 2;
    read.time = 0x1122334455667788;
    read.recordKind = 1000;
    read.charHeight = 31;
    read.pexaReference = 12.5f;
    read.speed = 48.0f;
    read.state = 5.0f;
    read.direction = 2.0f;
    read.overview = { 0xFF, 0xD8, 0xFF, 0xD9 };
    read.plateWidth = 3;
    read.plateHeight = 2;
    read.platePixels = { 1, 2, 3, 4, 5, 6 };
    read.rfid = Bytes(272, 0x33);

    const Bytes body = SimPlateBodies::PlateRead(read);
    // The fixed record is 2524 bytes. After it come the overview length and its 4 bytes, the plate
    // length, width and height words and 6 pixels, then the RFID length with 272 bytes, and two
    // more words.
    ASSERT_EQ(body.size(), 2524u + 4 + 4 + 4 + 8 + 6 + 4 + 272 + 4 + 4);
    EXPECT_EQ(SimReadI32(body, 0), 61);
    EXPECT_EQ(TextAt(body, 4), "ABC123");
    EXPECT_EQ(TextAt(body, 36), "XYZ");
    EXPECT_EQ(TextAt(body, 100), "capture-7");
    EXPECT_EQ(SimReadI32(body, 356), 2);
    // The 64-bit time is stored low word first.
    EXPECT_EQ(SimReadI32(body, 360), 0x55667788);
    EXPECT_EQ(SimReadI32(body, 364), 0x11223344);
    EXPECT_EQ(SimReadI32(body, 428), 1000);
    EXPECT_EQ(SimReadI32(body, 436), 31);
    EXPECT_EQ(F32At(body, 612), 12.5f);
    EXPECT_EQ(F32At(body, 708), 48.0f);
    EXPECT_EQ(F32At(body, 736), 5.0f);
    EXPECT_EQ(F32At(body, 824), 2.0f);
    EXPECT_EQ(SimReadI32(body, 2524), 4);
    EXPECT_EQ(Bytes(body.begin() + 2528, body.begin() + 2532), read.overview);
    // The plate length counts the width and height words as well as the six pixels: 8 + 6.
    EXPECT_EQ(SimReadI32(body, 2532), 8 + 6);
    EXPECT_EQ(SimReadI32(body, 2536), 3);
    EXPECT_EQ(SimReadI32(body, 2540), 2);
    EXPECT_EQ(Bytes(body.begin() + 2544, body.begin() + 2550), read.platePixels);
    EXPECT_EQ(SimReadI32(body, 2550), 272);
    // Both words after the RFID block stay zero, as the read sets nothing for them.
    EXPECT_EQ(SimReadI32(body, 2554 + 272), 0);
    EXPECT_EQ(SimReadI32(body, 2558 + 272), 0);
}

TEST(SimPlateBodies, CharHeightReportHasHeadAndTwoPictureLists)
{
    const Bytes empty = SimPlateBodies::CharHeightReport(24.0f, {}, {});
    // An empty report is the fixed head up to offset 1260 followed by two zero counts.
    ASSERT_EQ(empty.size(), 1268u);
    EXPECT_EQ(F32At(empty, 268), 24.0f);
    EXPECT_EQ(SimReadI32(empty, 1260), 0);
    EXPECT_EQ(SimReadI32(empty, 1264), 0);

    const Bytes body = SimPlateBodies::CharHeightReport(24.0f, { { 1, 2 }, { 3 } }, { { 4 } });
    const Bytes tail(body.begin() + 1260, body.end());
    // Each list is a count, then for each picture a length word and the picture's bytes.
    EXPECT_EQ(tail,
        SimByteWriter()
            .I32(2)
            .I32(2)
            .Bytes(Bytes { 1, 2 })
            .I32(1)
            .Bytes(Bytes { 3 })
            .I32(1)
            .I32(1)
            .Bytes(Bytes { 4 })
            .Take());
}

TEST(SimPlateBodies, TrackingDataFollowsTheRecordTable)
{
    const Bytes body
        = SimPlateBodies::TrackingData(3, { { { 0xAA, 0xBB }, 7, 8, "first", 9 }, { { 0xCC }, 10, 11, "second", 12 } });
    // A fixed header text sits at offset 0 and the item count at 76.
    EXPECT_EQ(TextAt(body, 0), "VarnixSD Hollenvire Data 3.0");
    EXPECT_EQ(SimReadI32(body, 76), 2);
    const Bytes rest(body.begin() + 80, body.end());
    SimByteWriter expected;
    // The fields go column by column: all the lengths, then all the pictures joined, then each
    // number for every item, the first argument 3, the 64-byte texts and the last numbers.
    expected.I32(2).I32(1).Bytes(Bytes { 0xAA, 0xBB, 0xCC }).I32(7).I32(10).I32(8).I32(11).I32(3);
    expected.Text("first", 64).Text("second", 64).I32(9).I32(12);
    EXPECT_EQ(rest, expected.View());
}

TEST(SimPlateBodies, TrackingDataKeepsAtMostTenItems)
{
    const Bytes body = SimPlateBodies::TrackingData(0, std::vector<SimTrackingItem>(11));
    EXPECT_EQ(SimReadI32(body, 76), 10);
    // 80 + 10 * 80 + 4 = 884 bytes, so the eleventh item is dropped entirely rather than counted
    // in the size.
    EXPECT_EQ(body.size(), 80u + 10 * (4 + 4 + 4 + 64 + 4) + 4);
}

} // namespace
