/*
 * Tests Base64Encode, Base64Decode and HexToBytes. Each writes into a ZqvByteArray that must end
 * in a single 0 byte, and the Text helper checks and strips it. Tables fix line layout, skipped
 * characters, length limits and digit arithmetic, and a seeded round trip ties the encoder and
 * decoder together.
 */
#include "foundation/ZqvCodec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace {

std::string Repeat(const std::string& chunk, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += chunk;
    return text;
}

// The array minus its closing 0 byte, which must be there.
std::string Text(const ZqvByteArray& bytes)
{
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), 0);
    // The empty check is still needed after the failed expectation, because EXPECT does not stop
    // the function and end() - 1 on an empty array would be invalid.
    return bytes.empty() ? std::string() : std::string(bytes.begin(), bytes.end() - 1);
}

int32_t Size(const std::string& text)
{
    return static_cast<int32_t>(text.size());
}

const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

struct EncodeCase {
    const char* name;
    std::string input;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const EncodeCase& c) { return out << c.name; }
};

class Base64EncodeLayout : public ::testing::TestWithParam<EncodeCase> { };

// Encoding must replace whatever the output held, since the expected text is compared together
// with the closing 0.
TEST_P(Base64EncodeLayout, MatchesExpectedText)
{
    ZqvByteArray out;
    ASSERT_TRUE(Base64Encode(Bytes(GetParam().input), Size(GetParam().input), out));
    EXPECT_EQ(Text(out), GetParam().expected);
}

// "foo" encodes to "Zm9v": 19 of them fill one 76-column line.
const std::string kFoo19 = Repeat("foo", 19);
const std::string kLine = Repeat("Zm9v", 19);

// A full 76-column line always gets its CRLF, even at the very end of the output, while 18 groups
// (72 columns) get none. A remainder after a full line starts a new line.
INSTANTIATE_TEST_SUITE_P(Cases, Base64EncodeLayout,
    ::testing::Values(EncodeCase { "Rfc4648Empty", "", "" }, EncodeCase { "Rfc4648F", "f", "Zg==" },
        EncodeCase { "Rfc4648Fo", "fo", "Zm8=" }, EncodeCase { "Rfc4648Foo", "foo", "Zm9v" },
        EncodeCase { "Rfc4648Foob", "foob", "Zm9vYg==" }, EncodeCase { "Rfc4648Fooba", "fooba", "Zm9vYmE=" },
        EncodeCase { "Rfc4648Foobar", "foobar", "Zm9vYmFy" },
        EncodeCase { "AllBitsAndBothHighCharacters", "\xff\xff\xfe\xfb\xef\xbf", "///++++/" },
        EncodeCase { "ShortLineHasNoBreak", Repeat("foo", 18), Repeat("Zm9v", 18) },
        EncodeCase { "FullLineKeepsItsBreak", kFoo19, kLine + "\r\n" },
        EncodeCase { "RemainderFollowsTheBreak", kFoo19 + "f", kLine + "\r\nZg==" },
        EncodeCase { "TwoRemainingBytes", kFoo19 + "fo", kLine + "\r\nZm8=" },
        EncodeCase { "OneGroupOnSecondLine", kFoo19 + "foo", kLine + "\r\nZm9v" },
        EncodeCase { "TwoFullLines", kFoo19 + kFoo19, kLine + "\r\n" + kLine + "\r\n" },
        EncodeCase { "TwoFullLinesAndRemainder", kFoo19 + kFoo19 + "fo", kLine + "\r\n" + kLine + "\r\nZm8=" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Base64Encode, RefusesAbsentDataAndTreatsNegativeSizeAsEmpty)
{
    // The 'x' already in the output checks that the negative size empties it down to just the
    // closing 0.
    ZqvByteArray out { 'x' };
    EXPECT_FALSE(Base64Encode(nullptr, 3, out));
    EXPECT_TRUE(Base64Encode(Bytes("foo"), -5, out));
    EXPECT_EQ(out, ZqvByteArray { 0 });
}

struct DecodeCase {
    const char* name;
    std::string text;
    int32_t n; // -1: the whole text
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.name; }
};

class Base64DecodeText : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(Base64DecodeText, GivesExpectedBytes)
{
    const DecodeCase& c = GetParam();
    // The output starts non-empty to prove that decoding replaces it.
    ZqvByteArray out { 'x', 'y' };
    ASSERT_TRUE(Base64Decode(c.text.data(), c.n < 0 ? Size(c.text) : c.n, out));
    EXPECT_EQ(Text(out), c.expected);
}

// Bytes outside the alphabet, blanks and line breaks are skipped, and a 0 byte ends the text. With
// n = 6, "Zm9vYm" holds 36 bits, which gives 4 whole bytes "foob". Inner '=' is skipped, so
// "Zg==Zg==" decodes as "ZgZg": 011001 100000 011001 100000 gives 0x66 0x06 0x60.
INSTANTIATE_TEST_SUITE_P(Cases, Base64DecodeText,
    ::testing::Values(DecodeCase { "Empty", "", -1, "" }, DecodeCase { "Rfc4648F", "Zg==", -1, "f" },
        DecodeCase { "Rfc4648Fo", "Zm8=", -1, "fo" }, DecodeCase { "Rfc4648Foobar", "Zm9vYmFy", -1, "foobar" },
        DecodeCase { "Rfc4648Fooba", "Zm9vYmE=", -1, "fooba" },
        DecodeCase { "HighCharacters", "///++++/", -1, "\xff\xff\xfe\xfb\xef\xbf" },
        DecodeCase { "SkipsLineBreaksAndBlanks", "Zm9v\r\n Ym\tFy\r\n", -1, "foobar" },
        DecodeCase { "SkipsOtherBytes", "Z-m_9*v\x80\xff", -1, "foo" },
        DecodeCase { "StopsAtZeroCharacter", std::string("Zm9v\0YmFy", 9), -1, "foo" },
        DecodeCase { "StopsAfterN", "Zm9vYmFy", 6, "foob" },
        DecodeCase { "UnpaddedRestGivesWholeBytes", "Zm9vYmE", -1, "fooba" },
        DecodeCase { "SingleTrailingCharacterGivesNothing", "Zm9vY", -1, "foo" },
        DecodeCase { "PaddingInsideIsSkipped", "Zg==Zg==", -1, "\x66\x06\x60" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Base64Decode, AbsentTextOrNegativeSizeLeavesSingleZero)
{
    ZqvByteArray out { 'x', 'y' };
    // A null text returns false, yet it still leaves the output as the single closing 0.
    EXPECT_FALSE(Base64Decode(nullptr, 4, out));
    EXPECT_EQ(out, ZqvByteArray { 0 });
    out = { 'x', 'y' };
    EXPECT_TRUE(Base64Decode("Zm9v", -3, out));
    EXPECT_EQ(out, ZqvByteArray { 0 });
}

TEST(Base64, RoundTripsEveryLengthAcrossLineBreaks)
{
    // The fixed seed 7 makes the random bytes the same on every run.
    std::mt19937 random(7);
    std::string data;
    // Lengths 0 to 200 cross the 57-byte boundary at which one encoded line (76 characters) fills,
    // so CRLFs appear in the middle of the output and at its end.
    for (int length = 0; length <= 200; ++length) {
        ZqvByteArray encoded;
        ZqvByteArray decoded;
        ASSERT_TRUE(Base64Encode(Bytes(data), Size(data), encoded));
        ASSERT_TRUE(
            Base64Decode(reinterpret_cast<const char*>(encoded.data()), static_cast<int32_t>(encoded.size()), decoded));
        ASSERT_EQ(Text(decoded), data) << "length " << length;
        data += static_cast<char>(random() & 0xFF);
    }
}

struct HexCase {
    const char* name;
    std::string text;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const HexCase& c) { return out << c.name; }
};

class HexText : public ::testing::TestWithParam<HexCase> { };

TEST_P(HexText, GivesExpectedBytes)
{
    ZqvByteArray out { 'x' };
    // Out starts as 'x' to show the conversion replaces it.
    ASSERT_TRUE(HexToBytes(GetParam().text.data(), Size(GetParam().text), out));
    EXPECT_EQ(Text(out), GetParam().expected);
}

// Non-digits count from 'A' = 10 after upper-casing: 'G' = 16, 'Z' = 35, ' ' = 32 - 55 = -23.
INSTANTIATE_TEST_SUITE_P(Cases, HexText,
    ::testing::Values(HexCase { "Empty", "", "" }, HexCase { "MixedCase", "0a1B", "\x0a\x1b" },
        HexCase { "LowerPrefix", "0xff00", std::string("\xff\x00", 2) }, HexCase { "UpperPrefix", "0X7f", "\x7f" },
        HexCase { "PrefixAndFiveDigits", "0x12345", "\x12\x34" }, HexCase { "OddDigitIgnored", "abc", "\xab" },
        HexCase { "PrefixOnly", "0x", "" },
        HexCase { "XWithoutZeroIsDigit", "x0", "\x10" }, // 'X' = 33: 33 x 16 mod 256
        HexCase { "GWrapsModulo256", "G1", "\x01" }, // 16 x 16 + 1
        HexCase { "LetterBeyondF", "zz", "\x53" }, // 35 x 16 + 35 = 595
        HexCase { "BlankGivesNegativeDigit", " 1", "\x91" }, // -23 x 16 + 1 = -367
        HexCase { "ZeroByteIsNotAnEnd",
            std::string("\0\0"
                        "12",
                4),
            "\x59\x12" }), // -55 x 16 - 55
    [](const auto& param) { return std::string(param.param.name); });

TEST(HexToBytes, AbsentTextOrNegativeSizeIsEmpty)
{
    // Unlike Base64Decode, a null text returns true here. A null text and a negative size both
    // leave only the closing 0.
    ZqvByteArray out { 'x' };
    EXPECT_TRUE(HexToBytes(nullptr, 4, out));
    EXPECT_EQ(out, ZqvByteArray { 0 });
    EXPECT_TRUE(HexToBytes("1234", -1, out));
    EXPECT_EQ(out, ZqvByteArray { 0 });
}

} // namespace
