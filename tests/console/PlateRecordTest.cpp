/*
 * Checks that PlateRecord parses and writes back a binary plate record. The record is a 2524-byte
 * fixed header followed by length-prefixed overview image, plate image and RFID data, then a
 * counted list of doubles and a counted list of length-prefixed blocks. PlateRecordBytes builds
 * such a record by hand in little-endian order over a patterned header, and CompleteRecord fills
 * it with known values. The tests compare fields, byte-for-byte round trips, cut or patched copies
 * and the float lookups for state, direction and reference.
 */
#include "console/PlateRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A plate record laid out by hand from the format's table: every header byte gets a pattern first, so the
// fields the console does not interpret are carried through too.
class PlateRecordBytes {
public:
    // Every header byte gets i * 7 + 3, truncated to 8 bits, so fields the parser does not
    // interpret are non-zero and show whether they are carried through on serialisation.
    PlateRecordBytes()
        : bytes(2524)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }

    // Writes v little-endian, lowest byte first at offset at.
    void U32(std::size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    // The low word goes first, then the high word, giving an 8-byte little-endian value.
    void U64(std::size_t at, uint64_t v)
    {
        U32(at, static_cast<uint32_t>(v));
        U32(at + 4, static_cast<uint32_t>(v >> 32));
    }
    // Stores the float's raw bit pattern, not a value converted to an integer.
    void F32(std::size_t at, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(at, bits);
    }
    // Zero-fills the whole field, then copies text without a terminator; text must not be longer
    // than width.
    void Text(std::size_t at, std::size_t width, const std::string& text)
    {
        std::memset(&bytes[at], 0, width);
        std::memcpy(&bytes[at], text.data(), text.size());
    }
    // Grows the buffer by four bytes and writes v there; negative values go in as their
    // two's-complement bits.
    void AppendI32(int32_t v)
    {
        bytes.resize(bytes.size() + 4);
        U32(bytes.size() - 4, static_cast<uint32_t>(v));
    }
    // Each variable part is a 32-bit length followed by that many bytes.
    void AppendPart(const std::vector<uint8_t>& part)
    {
        AppendI32(static_cast<int32_t>(part.size()));
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    void AppendF64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        bytes.resize(bytes.size() + 8);
        U64(bytes.size() - 8, bits);
    }

    std::vector<uint8_t> bytes;
};

// Bytes first, first + 1 and so on, wrapping at 256.
std::vector<uint8_t> Filled(std::size_t size, uint8_t first)
{
    std::vector<uint8_t> part(size);
    for (std::size_t i = 0; i < size; ++i)
        part[i] = static_cast<uint8_t>(first + i);
    return part;
}

// A 272-byte RFID block: bytes 0 to 7 stay 0xEE, a 64-byte zero-padded tag field starts at 8, and
// a 200-byte zero-padded field starts at 72. Since 8 + 64 + 200 = 272, nothing follows the second
// field.
std::vector<uint8_t> RfidData(const std::string& tag, const std::string& win)
{
    std::vector<uint8_t> rfid(272, 0xEE);
    std::memset(&rfid[8], 0, 64);
    std::memcpy(&rfid[8], tag.data(), tag.size());
    std::memset(&rfid[72], 0, 200);
    std::memcpy(&rfid[72], win.data(), win.size());
    return rfid;
}

// Offsets of the parts in CompleteRecord().
constexpr std::size_t kOverviewLength = 2524;
// The overview image is six bytes long.
constexpr std::size_t kOverviewSize = 6;
// Each offset is the previous one plus its 4-byte length or count plus the part's bytes, e.g.
// kPlateLength = 2524 + 4 + 6 = 2534.
constexpr std::size_t kPlateLength = kOverviewLength + 4 + kOverviewSize;
// The plate image is an 8-byte width/height prefix plus a 3 x 2 grey picture, 14 bytes.
constexpr std::size_t kPlateSize = 8 + 3 * 2;
constexpr std::size_t kRfidLength = kPlateLength + 4 + kPlateSize;
// kRfidLength = 2534 + 4 + 14 = 2552, so this is 2552 + 4 + 272 = 2828; the two doubles then put
// kBlocksCount at 2828 + 4 + 16 = 2848.
constexpr std::size_t kNumbersCount = kRfidLength + 4 + 272;
constexpr std::size_t kBlocksCount = kNumbersCount + 4 + 2 * 8;
// The 4-byte block count, the first block's 4-byte length and its 3 bytes come first: 2848 + 4 + 4
// + 3 = 2859.
constexpr std::size_t kSecondBlock = kBlocksCount + 4 + 4 + 3;
// 2859 + 4 + 2 = 2865 bytes in all.
constexpr std::size_t kCompleteSize = kSecondBlock + 4 + 2;

PlateRecordBytes CompleteRecord()
{
    PlateRecordBytes r;
    // Fixed header fields are written at their offsets; every byte not set keeps the pattern.
    r.U32(0, 0x11223344);
    r.Text(4, 32, "ABC1234");
    r.Text(36, 32, "XYZ9");
    r.Text(100, 128, "capture-0001");
    r.U32(356, 2);
    r.U64(360, 1700000000);
    r.U32(428, 7);
    r.U32(436, 23);
    // The floats at 612, 708, 736, 756, 760 and 824 are read back as the Pexa reference, speed,
    // state, the two statistics and direction, as ReadsEveryFieldFromItsOffset asserts.
    r.F32(612, 123456.75f);
    r.F32(708, 88.5f);
    r.F32(736, 5.0f);
    r.F32(756, 0.25f);
    r.F32(760, 0.75f);
    r.F32(824, 2.0f);
    r.AppendPart(Filled(kOverviewSize, 0x40));
    // The plate image part is itself a raw picture: width 3, height 2, six grey bytes.
    r.AppendPart({ 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6 });
    r.AppendPart(RfidData("E200-TAG", "WIN-7"));
    // A number count of 2, then the two doubles.
    r.AppendI32(2);
    r.AppendF64(1.5);
    r.AppendF64(-2.25);
    // A block count of 2, then two length-prefixed blocks.
    r.AppendI32(2);
    r.AppendPart(Filled(3, 0x90));
    r.AppendPart(Filled(2, 0xA0));
    return r;
}

TEST(PlateRecord, ReadsEveryFieldFromItsOffset)
{
    const PlateRecordBytes r = CompleteRecord();
    ASSERT_EQ(r.bytes.size(), kCompleteSize);
    PlateRecord record;
    // FromBuffer returns the number of bytes it consumed, here the whole 2865-byte record.
    EXPECT_EQ(
        record.FromBuffer(r.bytes.data(), static_cast<int32_t>(r.bytes.size())), static_cast<int32_t>(kCompleteSize));

    EXPECT_EQ(record.m_uLeadWord, 0x11223344u);
    EXPECT_EQ(record.GetPlateNumber(), "ABC1234");
    EXPECT_EQ(record.GetPlateNumber2(), "XYZ9");
    EXPECT_EQ(record.GetCaptureId(), "capture-0001");
    EXPECT_EQ(record.m_uCameraNumber, 2u);
    EXPECT_EQ(record.m_tCaptureTime, 1700000000);
    EXPECT_EQ(record.m_uRecordKind, 7u);
    EXPECT_FALSE(record.IsRfidAssociation());
    EXPECT_EQ(record.m_uCharHeight, 23u);
    // 123456.75 is truncated to 123456.
    EXPECT_EQ(record.GetPexaReference(), 123456);
    EXPECT_EQ(record.m_fValues[PlateRecord::kValueSpeed], 88.5f);
    // The state float 5.0 reads as CA, and the direction float 2.0 as Out.
    EXPECT_STREQ(record.GetStateName(), "CA");
    EXPECT_EQ(record.m_fValues[PlateRecord::kValueStatistic2], 0.25f);
    EXPECT_EQ(record.m_fValues[PlateRecord::kValueStatistic1], 0.75f);
    EXPECT_STREQ(record.GetDirectionText(), "Out");

    EXPECT_EQ(record.m_overviewImage, Filled(kOverviewSize, 0x40));
    EXPECT_EQ(record.m_plateImage, (std::vector<uint8_t> { 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(record.GetRfidTagId(), "E200-TAG");
    EXPECT_EQ(record.GetRfidWinId(), "WIN-7");
    EXPECT_EQ(record.m_numbers, (std::vector<double> { 1.5, -2.25 }));
    ASSERT_EQ(record.m_dataBlocks.size(), 2u);
    EXPECT_EQ(record.m_dataBlocks[0], Filled(3, 0x90));
    EXPECT_EQ(record.m_dataBlocks[1], Filled(2, 0xA0));
}

TEST(PlateRecord, SerialisesBackByteForByte)
{
    const PlateRecordBytes r = CompleteRecord();
    PlateRecord record;
    record.FromBuffer(r.bytes.data(), static_cast<int32_t>(r.bytes.size()));
    std::vector<uint8_t> out;
    // ToBuffer returns 1 and writes every byte, including the patterned ones it does not
    // interpret, so the output equals the input.
    ASSERT_EQ(record.ToBuffer(out), 1);
    EXPECT_EQ(out, r.bytes);

    // Other RFID data of the same length changes only that part.
    record.m_rfidData = RfidData("OTHER", "W2");
    ASSERT_EQ(record.ToBuffer(out), 1);
    ASSERT_EQ(out.size(), r.bytes.size());
    // The RFID bytes begin after their 4-byte length at kRfidLength.
    const std::size_t rfidStart = kRfidLength + 4;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < rfidStart || i >= rfidStart + 272) {
            ASSERT_EQ(out[i], r.bytes[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + rfidStart, out.begin() + rfidStart + 272), record.m_rfidData);
}

TEST(PlateRecord, NewAndClearedRecordsAreEmptyButForTheLeadWord)
{
    PlateRecord record;
    // An empty record writes the 2524-byte header plus five 4-byte zero lengths or counts: 2524 +
    // 20 = 2544.
    std::vector<uint8_t> expected(2544, 0);
    // The only non-zero byte of a new record is the lead word's low byte, 61.
    expected[0] = 61;
    std::vector<uint8_t> out;
    ASSERT_EQ(record.ToBuffer(out), 1);
    EXPECT_EQ(out, expected);

    const PlateRecordBytes r = CompleteRecord();
    record.FromBuffer(r.bytes.data(), static_cast<int32_t>(r.bytes.size()));
    // Clear keeps the lead word read from the buffer, 0x11223344, written here little-endian. It
    // zeroes everything else, the uninterpreted pattern bytes included.
    record.Clear();
    expected[0] = 0x44;
    expected[1] = 0x33;
    expected[2] = 0x22;
    expected[3] = 0x11;
    ASSERT_EQ(record.ToBuffer(out), 1);
    EXPECT_EQ(out, expected);
}

// What a damaged record keeps: the sizes of its parts after the parse.
struct DamagedRecordCase {
    const char* name;
    std::size_t cutAt; // buffer length used (the complete record's prefix)
    std::size_t patchAt; // offset of an i32 overwritten with patchValue; 0 = none
    int32_t patchValue;
    // The byte count FromBuffer is expected to report.
    std::size_t consumed;
    // The expected size of each part afterwards; numbers and blocks are element counts.
    std::size_t overview, plate, rfid, numbers, blocks;
    // The plate text and camera number expected from the header bytes that fitted.
    std::string plateNumber;
    uint32_t camera;
};

std::ostream& operator<<(std::ostream& out, const DamagedRecordCase& c)
{
    return out << c.name;
}

class PlateRecordDamaged : public testing::TestWithParam<DamagedRecordCase> { };

TEST_P(PlateRecordDamaged, KeepsWhatFittedAndReadsNothingPastTheEnd)
{
    const DamagedRecordCase& c = GetParam();
    PlateRecordBytes r = CompleteRecord();
    if (c.patchAt != 0)
        r.U32(c.patchAt, static_cast<uint32_t>(c.patchValue));
    // A copy of exactly the used length, so reading past it is caught by the sanitizers.
    const std::vector<uint8_t> buffer(r.bytes.begin(), r.bytes.begin() + static_cast<std::ptrdiff_t>(c.cutAt));
    PlateRecord record;
    EXPECT_EQ(record.FromBuffer(buffer.data(), static_cast<int32_t>(buffer.size())), static_cast<int32_t>(c.consumed));
    EXPECT_EQ(record.m_overviewImage.size(), c.overview);
    EXPECT_EQ(record.m_plateImage.size(), c.plate);
    EXPECT_EQ(record.m_rfidData.size(), c.rfid);
    EXPECT_EQ(record.m_numbers.size(), c.numbers);
    EXPECT_EQ(record.m_dataBlocks.size(), c.blocks);
    EXPECT_EQ(record.GetPlateNumber(), c.plateNumber);
    EXPECT_EQ(record.m_uCameraNumber, c.camera);
}

// header_cut_in_plate_text keeps the 6 plate characters that fit in 10 bytes.
// header_cut_before_camera stops at 356 because the 4-byte camera number at 356 does not fit in
// 358. A part whose length or count is negative or too large for the rest is dropped, and
// consumption ends right after that field. For example, negative_rfid_length consumes kRfidLength
// + 4 but keeps the overview and plate.
INSTANTIATE_TEST_SUITE_P(Tails, PlateRecordDamaged,
    testing::Values(DamagedRecordCase { "empty", 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0 },
        DamagedRecordCase { "header_cut_in_plate_text", 10, 0, 0, 10, 0, 0, 0, 0, 0, "ABC123", 0 },
        DamagedRecordCase { "header_cut_before_camera", 358, 0, 0, 356, 0, 0, 0, 0, 0, "ABC1234", 0 },
        DamagedRecordCase { "header_only", 2524, 0, 0, 2524, 0, 0, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "overview_length_cut", 2526, 0, 0, 2524, 0, 0, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "overview_cut", kPlateLength - 1, 0, 0, 2528, 0, 0, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "plate_longer_than_rest", kCompleteSize, kPlateLength, 100000, kPlateLength + 4,
            kOverviewSize, 0, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase {
            "negative_overview_length", kCompleteSize, kOverviewLength, -1, 2528, 0, 0, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "negative_rfid_length", kCompleteSize, kRfidLength, -5, kRfidLength + 4, kOverviewSize,
            kPlateSize, 0, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "number_count_beyond_rest", kCompleteSize, kNumbersCount, 1000, kNumbersCount + 4,
            kOverviewSize, kPlateSize, 272, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "negative_number_count", kCompleteSize, kNumbersCount, -2, kNumbersCount + 4, kOverviewSize,
            kPlateSize, 272, 0, 0, "ABC1234", 2 },
        DamagedRecordCase { "numbers_cut", kNumbersCount + 4 + 12, 0, 0, kNumbersCount + 4 + 12, kOverviewSize,
            kPlateSize, 272, 2, 0, "ABC1234", 2 },
        DamagedRecordCase { "block_count_beyond_rest", kCompleteSize, kBlocksCount, 50, kBlocksCount + 4, kOverviewSize,
            kPlateSize, 272, 2, 0, "ABC1234", 2 },
        DamagedRecordCase { "second_block_cut", kCompleteSize - 1, 0, 0, kSecondBlock + 4, kOverviewSize, kPlateSize,
            272, 2, 2, "ABC1234", 2 },
        DamagedRecordCase { "second_block_length_cut", kSecondBlock + 2, 0, 0, kSecondBlock, kOverviewSize, kPlateSize,
            272, 2, 2, "ABC1234", 2 }),
    [](const testing::TestParamInfo<DamagedRecordCase>& param) { return std::string(param.param.name); });

TEST(PlateRecord, FixedTextsWithoutNulStopAtTheirFieldEnd)
{
    PlateRecordBytes r = CompleteRecord();
    // Fills the 32-byte plate field and the 128-byte capture-id field to the brim with no
    // terminator.
    std::memset(&r.bytes[4], 'A', 32);
    std::memset(&r.bytes[100], 'C', 128);
    PlateRecord record;
    record.FromBuffer(r.bytes.data(), static_cast<int32_t>(r.bytes.size()));
    EXPECT_EQ(record.GetPlateNumber(), std::string(32, 'A'));
    // The second plate text at 36 is intact, so reading the first text stopped at its 32 bytes.
    EXPECT_EQ(record.GetPlateNumber2(), "XYZ9");
    EXPECT_EQ(record.GetCaptureId(), std::string(128, 'C'));

    // With all 272 RFID bytes set to 'T', the tag text is capped at 64 bytes and the other text at
    // 200.
    std::memset(record.m_rfidData.data(), 'T', 272);
    EXPECT_EQ(record.GetRfidTagId(), std::string(64, 'T'));
    EXPECT_EQ(record.GetRfidWinId(), std::string(200, 'T'));
    // One byte short of 272, both RFID texts read as empty.
    record.m_rfidData.resize(271);
    EXPECT_EQ(record.GetRfidTagId(), "");
    EXPECT_EQ(record.GetRfidWinId(), "");
}

TEST(PlateRecord, RefusesABufferThatIsNotThere)
{
    const PlateRecordBytes r = CompleteRecord();
    PlateRecord record;
    // A null buffer or a negative length consumes nothing and leaves the record empty.
    EXPECT_EQ(record.FromBuffer(nullptr, 5000), 0);
    EXPECT_EQ(record.FromBuffer(r.bytes.data(), -1), 0);
    EXPECT_EQ(record.GetPlateNumber(), "");
}

TEST(PlateRecord, RfidAssociationKind)
{
    PlateRecord record;
    // 1000 is the lowest kind these cases count as an RFID association; 999 is not.
    record.m_uRecordKind = 1000;
    EXPECT_TRUE(record.IsRfidAssociation());
    record.m_uRecordKind = 999;
    EXPECT_FALSE(record.IsRfidAssociation());
}

struct FloatTextCase {
    const char* name;
    float value;
    const char* state;
    const char* direction;
    int32_t whole;
};

std::ostream& operator<<(std::ostream& out, const FloatTextCase& c)
{
    return out << c.name;
}

class PlateRecordFloatValues : public testing::TestWithParam<FloatTextCase> { };

// The state, direction and Pexa reference of one float value.
TEST_P(PlateRecordFloatValues, TruncateAndLookUp)
{
    // The same value goes into all three slots, so one table row checks all three lookups.
    const FloatTextCase& c = GetParam();
    PlateRecord record;
    record.m_fValues[PlateRecord::kValueState] = c.value;
    record.m_fValues[PlateRecord::kValueDirection] = c.value;
    record.m_fValues[PlateRecord::kValuePexaReference] = c.value;
    EXPECT_STREQ(record.GetStateName(), c.state);
    EXPECT_STREQ(record.GetDirectionText(), c.direction);
    EXPECT_EQ(record.GetPexaReference(), c.whole);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Values are truncated toward zero before lookup: 5.9 gives 5 (CA), and -0.5 gives 0, which still
// reads as direction Unknown. The cases place state names at 1 to 54 and 1001 to 1005, so 55, 1000
// and 1006 give none. Values outside int32, NaN and infinities give a reference of 0 but no
// direction, unlike a real 0.
INSTANTIATE_TEST_SUITE_P(Table, PlateRecordFloatValues,
    testing::Values(FloatTextCase { "zero", 0.0f, "", "Unknown", 0 }, FloatTextCase { "one", 1.0f, "AK", "In", 1 },
        FloatTextCase { "two", 2.0f, "AL", "Out", 2 }, FloatTextCase { "three", 3.0f, "AR", "", 3 },
        FloatTextCase { "five_point_nine", 5.9f, "CA", "", 5 }, FloatTextCase { "fifty_three", 53.0f, "CAN", "", 53 },
        FloatTextCase { "fifty_four", 54.0f, "MEX", "", 54 }, FloatTextCase { "fifty_five", 55.0f, "", "", 55 },
        FloatTextCase { "nine_ninety_nine", 999.0f, "", "", 999 }, FloatTextCase { "thousand", 1000.0f, "", "", 1000 },
        FloatTextCase { "thousand_one", 1001.0f, "AB", "", 1001 },
        FloatTextCase { "thousand_three", 1003.0f, "ON", "", 1003 },
        FloatTextCase { "thousand_five", 1005.0f, "SK", "", 1005 },
        FloatTextCase { "thousand_six", 1006.0f, "", "", 1006 },
        FloatTextCase { "two_thousand", 2000.0f, "", "", 2000 }, FloatTextCase { "minus_one", -1.0f, "", "", -1 },
        FloatTextCase { "minus_half", -0.5f, "", "Unknown", 0 }, FloatTextCase { "beyond_int32", 3.0e9f, "", "", 0 },
        FloatTextCase { "below_int32", -3.0e9f, "", "", 0 }, FloatTextCase { "nan", kNaN, "", "", 0 },
        FloatTextCase { "infinity", kInfinity, "", "", 0 }, FloatTextCase { "minus_infinity", -kInfinity, "", "", 0 }),
    [](const testing::TestParamInfo<FloatTextCase>& param) { return std::string(param.param.name); });

} // namespace
