/*
 * Checks ParseTrackingDataRecord against records built byte by byte. Each record has a 64-byte
 * magic text, three reserved 32-bit values and the item count, followed by per-item arrays of
 * picture sizes, picture bytes, FCQ and FRQ, then a camera number, 64-byte item texts and item
 * numbers. Record derives every value from the item index, so each test can predict the parsed
 * fields, and WithI32At overwrites one value to turn a valid record into a bad one. The tests
 * cover a full ten-item record, trailing bytes, every truncation, a table of refused records, item
 * text cut to its field and what Reset clears.
 */
#include "console/TrackingDataRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A tracking-data record laid out by hand from the format's table.
struct TrackingBytes {
    std::vector<uint8_t> bytes;

    // Appends v as four bytes, least significant first; -1 gives FF FF FF FF.
    void I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    // Appends the text in a field of exactly width bytes: shorter text is padded with 0 bytes,
    // longer text is cut, and a text of width bytes or more leaves no terminating 0.
    void Text(const std::string& text, std::size_t width)
    {
        std::vector<uint8_t> field(width, 0);
        std::memcpy(field.data(), text.data(), std::min(text.size(), width));
        bytes.insert(bytes.end(), field.begin(), field.end());
    }
};

// Item i has a picture of i + 1 bytes of value 0x10 + i, FCQ 10 x i, FRQ 100 + i, text "item<i>", number -i.
TrackingBytes Record(int32_t items, const std::string& magic = "VarnixSD Hollenvire Data 3.0")
{
    TrackingBytes r;
    r.Text(magic, 64);
    r.I32(-1);
    r.I32(-2);
    r.I32(-3);
    r.I32(items);
    // A negative count writes no item arrays, so such a record holds only the header and the
    // camera number.
    const int32_t present = std::max(items, 0);
    for (int32_t i = 0; i < present; ++i)
        r.I32(i + 1);
    // Picture i is i + 1 bytes of 0x10 + i, so the pictures of n items take n(n+1)/2 bytes.
    for (int32_t i = 0; i < present; ++i)
        r.bytes.insert(r.bytes.end(), static_cast<std::size_t>(i + 1), static_cast<uint8_t>(0x10 + i));
    for (int32_t i = 0; i < present; ++i)
        r.I32(10 * i);
    for (int32_t i = 0; i < present; ++i)
        r.I32(100 + i);
    // The camera number sits between the FRQ array and the item texts.
    r.I32(3);
    for (int32_t i = 0; i < present; ++i)
        r.Text("item" + std::to_string(i), 64);
    for (int32_t i = 0; i < present; ++i)
        r.I32(-i);
    return r;
}

TEST(TrackingDataRecord, ReadsTenItemsWithPicturesInsideTheBuffer)
{
    const TrackingBytes r = Record(10);
    TrackingDataRecord record;
    ASSERT_TRUE(ParseTrackingDataRecord(record, r.bytes.data(), static_cast<int32_t>(r.bytes.size())));
    // The reserved values at offsets 64, 68 and 72 must come back exactly as written.
    EXPECT_EQ(record.m_iReserved64, -1);
    EXPECT_EQ(record.m_iReserved68, -2);
    EXPECT_EQ(record.m_iReserved72, -3);
    EXPECT_EQ(record.m_nItemCount, 10);
    EXPECT_EQ(record.m_nCamera, 3);
    // The pictures follow the ten sizes, one after the other.
    const uint8_t* expected = r.bytes.data() + 80 + 40;
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(record.m_nPictureSize[i], i + 1);
        // Pictures are compared as pointers: the parser points into the caller's buffer, at offset
        // 80 + 4 × 10 for the first, and each next one starts i + 1 bytes later.
        EXPECT_EQ(record.m_pPicture[i], expected) << "item " << i;
        // The last byte of picture i is at index i, still inside its i + 1 bytes.
        EXPECT_EQ(record.m_pPicture[i][i], 0x10 + i);
        expected += i + 1;
        EXPECT_EQ(record.m_nFcq[i], 10 * i);
        EXPECT_EQ(record.m_nFrq[i], 100 + i);
        EXPECT_STREQ(record.m_szItemText[i], ("item" + std::to_string(i)).c_str());
        EXPECT_EQ(record.m_nItemNumber[i], -i);
    }
}

TEST(TrackingDataRecord, IgnoresBytesAfterTheRecord)
{
    TrackingBytes r = Record(2);
    // Trailing 0xFF bytes must not change any value; the last item number of a two-item record
    // stays -1.
    r.bytes.insert(r.bytes.end(), 100, 0xFF);
    TrackingDataRecord record;
    EXPECT_TRUE(ParseTrackingDataRecord(record, r.bytes.data(), static_cast<int32_t>(r.bytes.size())));
    EXPECT_EQ(record.m_nItemNumber[1], -1);
}

TEST(TrackingDataRecord, EveryShorterBufferFails)
{
    const TrackingBytes r = Record(3);
    // Every length from 0 up to one byte short of the full record, so each field boundary is cut
    // once.
    for (std::size_t length = 0; length < r.bytes.size(); ++length) {
        // An exact-size copy, so a read past the end is caught by the sanitizers.
        const std::vector<uint8_t> cut(r.bytes.begin(), r.bytes.begin() + static_cast<std::ptrdiff_t>(length));
        TrackingDataRecord record;
        EXPECT_FALSE(ParseTrackingDataRecord(record, cut.data(), static_cast<int32_t>(length))) << length;
    }
}

struct BadTrackingCase {
    const char* name;
    TrackingBytes bytes;
};

// Lets gtest print a case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const BadTrackingCase& c)
{
    return out << c.name;
}

// Takes the record by value and overwrites the four bytes at offset at, in the same order I32
// writes them.
TrackingBytes WithI32At(TrackingBytes r, std::size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        r.bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return r;
}

class TrackingDataRecordBad : public testing::TestWithParam<BadTrackingCase> { };

TEST_P(TrackingDataRecordBad, Fails)
{
    const std::vector<uint8_t>& bytes = GetParam().bytes.bytes;
    TrackingDataRecord record;
    EXPECT_FALSE(ParseTrackingDataRecord(record, bytes.data(), static_cast<int32_t>(bytes.size())));
}

// Offset 84 is the second picture size of a two-item record: 64 magic bytes and four header values
// put the first size at 80. Eleven items are refused while ten parse, the magic must match
// exactly, case included, and must end within its 64 bytes.
INSTANTIATE_TEST_SUITE_P(Table, TrackingDataRecordBad,
    testing::Values(BadTrackingCase { "eleven_items", Record(11) }, BadTrackingCase { "negative_count", Record(-1) },
        BadTrackingCase { "magic_in_other_case", Record(2, "varnixsd hollenvire data 3.0") },
        BadTrackingCase { "magic_without_nul", Record(2, std::string(64, 'V')) },
        BadTrackingCase { "negative_picture_size", WithI32At(Record(2), 84, -1) },
        BadTrackingCase { "picture_size_beyond_rest", WithI32At(Record(2), 84, 100000) }),
    [](const testing::TestParamInfo<BadTrackingCase>& param) { return std::string(param.param.name); });

TEST(TrackingDataRecord, ItemTextsWithoutNulAreCut)
{
    // For one item the record ends with the 64-byte text and the 4-byte item number, so size - 4 -
    // 64 is the text's first byte.
    TrackingBytes r = Record(1);
    // The item text sits between the camera number and the last item number.
    std::memset(&r.bytes[r.bytes.size() - 4 - 64], 'T', 64);
    TrackingDataRecord record;
    ASSERT_TRUE(ParseTrackingDataRecord(record, r.bytes.data(), static_cast<int32_t>(r.bytes.size())));
    // A text filling all 64 bytes keeps 63 characters so the copy still ends in a 0.
    EXPECT_EQ(std::string(record.m_szItemText[0]), std::string(63, 'T'));
}

TEST(TrackingDataRecord, ResetEmptiesTheItemsOnly)
{
    const TrackingBytes r = Record(4);
    TrackingDataRecord record;
    ASSERT_TRUE(ParseTrackingDataRecord(record, r.bytes.data(), static_cast<int32_t>(r.bytes.size())));
    // Spoils the magic so the test can see that Reset writes it back rather than leaving it.
    std::memset(record.m_szMagic, 'x', sizeof record.m_szMagic);
    record.Reset();
    EXPECT_STREQ(record.m_szMagic, "VarnixSD Hollenvire Data 3.0");
    EXPECT_EQ(record.m_szMagic[63], '\0');
    // Reset clears the count and every slot up to kMaxItems but leaves FCQ, FRQ, the camera number
    // and the reserved values as parsed.
    EXPECT_EQ(record.m_nItemCount, 0);
    for (int32_t i = 0; i < TrackingDataRecord::kMaxItems; ++i) {
        EXPECT_EQ(record.m_nPictureSize[i], 0);
        EXPECT_EQ(record.m_pPicture[i], nullptr);
        EXPECT_STREQ(record.m_szItemText[i], "");
        EXPECT_EQ(record.m_nItemNumber[i], 0);
    }
    EXPECT_EQ(record.m_nFcq[3], 30);
    EXPECT_EQ(record.m_nFrq[3], 103);
    EXPECT_EQ(record.m_nCamera, 3);
    EXPECT_EQ(record.m_iReserved72, -3);
}

} // namespace
