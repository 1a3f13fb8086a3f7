#include "foundation/ZqvScrambler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Scramble(const ZqvScramblerKey& key, const Bytes& plain)
{
    Bytes out(plain.size(), 0xEE);
    int32_t count = -1;
    EXPECT_TRUE(ScrambleBytes(key, plain.data(), static_cast<int32_t>(plain.size()), out.data(), count));
    EXPECT_EQ(count, static_cast<int32_t>(plain.size()));
    return out;
}

Bytes Unscramble(const ZqvScramblerKey& key, const Bytes& scrambled)
{
    Bytes out(scrambled.size(), 0xEE);
    int32_t count = -1;
    EXPECT_TRUE(UnscrambleBytes(key, scrambled.data(), static_cast<int32_t>(scrambled.size()), out.data(), count));
    EXPECT_EQ(count, static_cast<int32_t>(scrambled.size()));
    return out;
}

struct VectorCase {
    const char* name;
    ZqvScramblerKey key;
    Bytes plain;
    Bytes scrambled;
    friend std::ostream& operator<<(std::ostream& out, const VectorCase& c) { return out << c.name; }
};

class ScramblerVector : public ::testing::TestWithParam<VectorCase> { };

TEST_P(ScramblerVector, ScramblesToWorkedOutBytesAndBack)
{
    EXPECT_EQ(Scramble(GetParam().key, GetParam().plain), GetParam().scrambled);
    EXPECT_EQ(Unscramble(GetParam().key, GetParam().scrambled), GetParam().plain);
}

// Worked out step by step; per byte i with previous plain byte p:
//   a = T[i%L], b = T[(i + i%(a+1))%L] + 1, t1 = T[(a+i)%L]*a % b,
//   t2 = (T[(C + i%(a+1+p) + i)%L] + 1 + i%(p+1)) % 256, q = (p+i)%2, r = i % ((C+i)%256 + 1),
//   out = (t1 + t2*q + r + plain) % 256.
//
// Key "GJ" (71, 74): before mixing T[0] = 71, T[1] = 1+71+74 = 146, T[2] = 2+71+74+71 = 218,
// T[253] = (253 + 127*145) % 256 = 236, T[254] = (254 + 128*71 + 127*74) % 256 = 52.
// Mixing: T[1] = (71*1 + 52*71 + 146) % 256 = 3909 % 256 = 69; T[2] = (69*2 + 236*69 + 218) % 256
// = 16640 % 256 = 0, so L = 2 and T = {71, 69}. C = sum of the mixed table % 256 = 235.
//   i=0 p=0: a=71 b=72 t1=69*71%72=3 t2=T[1]+1=70 q=0 r=0 -> 3
//   i=1 p=0: a=69 b=72 t1=71*69%72=3 t2=70 q=1 r=1 -> 3+70+1 = 74 (+1 plain) = 75
//   i=2 p=1: a=71 b=72 t1=3 t2=T[(235+2%73+2)%2]+1+0=70 q=1 r=2 -> 75 (+2 plain) = 77
// Key "A": L = 122, C = 48; table entries used: T[0]=65 T[1]=193 T[2]=2 T[4]=206 T[48]=50 T[50]=248 T[52]=54
// T[65]=255 T[72]=234.
//   i=0 p=0:    a=65  b=66  t1=255*65%66=9   t2=51  q=0 r=0 -> 9 + 0x10 = 0x19
//   i=1 p=0x10: a=193 b=3   t1=234*193%3=0   t2=(248+1+1%17)%256=250 q=1 r=1 -> 251 + 0x20 = 0x1b
//   i=2 p=0x20: a=2   b=207 t1=206*2%207=205 t2=57 q=0 r=2 -> 207 + 0x30 = 0xff
// Key "B": the mixed table sums to 33536 = 131*256, so C is the substitute. L = 15.
//   i=0 p=0: a=66 b=67 t1=121*66%67=13 q=0 -> 13
//   i=1 p=0: a=63 b=14 t1=0 q=1 r=1 t2=T[(C+1%64+1)%15]+1+0: C=0x5A -> T[2]=13 -> 14 -> 15;
//                                                             C=0x33 -> T[8]=26 -> 27 -> 28
INSTANTIATE_TEST_SUITE_P(Cases, ScramblerVector,
    ::testing::Values(VectorCase { "ShortTable", { "GJ", 0 }, { 0, 1, 2 }, { 0x03, 0x4b, 0x4d } },
        VectorCase { "OneCharacterKey", { "A", 0 }, { 0x10, 0x20, 0x30 }, { 0x19, 0x1b, 0xff } },
        VectorCase { "ZeroChecksumTakesSubstitute", { "B", 0x5A }, { 0, 0 }, { 0x0d, 0x0f } },
        VectorCase { "OtherSubstitute", { "B", 0x33 }, { 0, 0 }, { 0x0d, 0x1c } }),
    [](const auto& param) { return std::string(param.param.name); });

struct KeyCase {
    const char* name;
    ZqvScramblerKey key;
    friend std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }
};

class ScramblerKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    static Bytes RandomBytes(std::size_t n)
    {
        std::mt19937 random(11);
        Bytes bytes(n);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random() & 0xFF);
        return bytes;
    }
};

TEST_P(ScramblerKeys, RoundTripsInputs)
{
    Bytes everyValue(256);
    for (std::size_t i = 0; i < everyValue.size(); ++i)
        everyValue[i] = static_cast<uint8_t>(i);
    for (const Bytes& plain :
        { Bytes {}, Bytes { 0 }, Bytes(300, 0), Bytes(300, 0xFF), everyValue, RandomBytes(5000) }) {
        const Bytes scrambled = Scramble(GetParam().key, plain);
        EXPECT_EQ(Unscramble(GetParam().key, scrambled), plain) << "length " << plain.size();
    }
}

// A changed plain byte changes its own scrambled byte and nothing before it or past the next one. The next
// byte's mask depends on the parity of the plain byte before it (and on t2, which can wrap to 0), so flipping
// the lowest bit shows there nearly always; a scrambler that ignored the previous byte would never show it.
TEST_P(ScramblerKeys, OneChangedByteChangesItAndTheNext)
{
    const Bytes plain = RandomBytes(64);
    const Bytes scrambled = Scramble(GetParam().key, plain);
    std::size_t nextChanged = 0;
    for (std::size_t j = 0; j + 1 < plain.size(); ++j) {
        Bytes changed = plain;
        changed[j] = static_cast<uint8_t>(changed[j] ^ 0x01);
        const Bytes other = Scramble(GetParam().key, changed);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (i == j)
                EXPECT_NE(other[i], scrambled[i]) << "changed " << j;
            else if (i == j + 1)
                nextChanged += other[i] != scrambled[i] ? 1u : 0u;
            else
                EXPECT_EQ(other[i], scrambled[i]) << "changed " << j << ", byte " << i;
        }
    }
    EXPECT_GT(nextChanged, plain.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScramblerKeys,
    ::testing::Values(KeyCase { "OneCharacter", { "A", 0x5A } }, KeyCase { "TwoEntryTable", { "GJ", 0x5A } },
        KeyCase { "ZeroChecksum", { "B", 0x5A } }, KeyCase { "FullTableZeroChecksum", { "TW", 0x5A } },
        KeyCase { "SeventeenCharacters", { "HALVORAN_TEST_KEY", 0x5A } },
        KeyCase { "SixteenCharacters", { "CLIENTTESTKEY_16", 0x5A } },
        KeyCase { "HighBytes", { "\xff\x80\x01", 0x5A } }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Scrambler, DifferentKeysGiveDifferentBytes)
{
    const Bytes plain(32, 'x');
    EXPECT_NE(Scramble({ "HALVORAN_TEST_KEY", 1 }, plain), Scramble({ "HALVORAN_TEST_KEZ", 1 }, plain));
}

TEST(Scrambler, RefusesUnusableKeys)
{
    const uint8_t plain[3] = { 1, 2, 3 };
    // A key starting with a 0 byte leaves the table with no entry before its first 0.
    for (const std::string& key : { std::string(), std::string("\0AB", 3) }) {
        uint8_t out[3] = { 0xEE, 0xEE, 0xEE };
        int32_t count = 7;
        EXPECT_FALSE(ScrambleBytes({ key, 0x5A }, plain, 3, out, count));
        EXPECT_EQ(count, 0);
        count = 7;
        EXPECT_FALSE(UnscrambleBytes({ key, 0x5A }, plain, 3, out, count));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(out[0], 0xEE);
    }
}

TEST(Scrambler, EmptyOrNegativeInputGivesNoBytes)
{
    uint8_t out[1] = { 0xEE };
    int32_t count = 7;
    EXPECT_TRUE(ScrambleBytes({ "A", 0 }, nullptr, 0, out, count));
    EXPECT_EQ(count, 0);
    count = 7;
    EXPECT_TRUE(UnscrambleBytes({ "A", 0 }, out, -4, out, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], 0xEE);
}

} // namespace
