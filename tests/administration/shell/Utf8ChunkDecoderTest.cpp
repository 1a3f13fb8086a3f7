/*
 * Tests Utf8ChunkDecoder, which turns output bytes that arrive in chunks into valid UTF-8 text.
 * Decode holds back an incomplete sequence at the end of a chunk until the next call, and Finish
 * flushes whatever is still held.
 */
#include "administration/shell/Utf8ChunkDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes each rejected byte or truncated sequence becomes in the expected text.
const std::string kBad = "\xEF\xBF\xBD";

std::string DecodeAll(const std::string& bytes)
{
    Utf8ChunkDecoder decoder;
    std::string text = decoder.Decode(bytes);
    return text + decoder.Finish();
}

// Each byte of an overlong, surrogate or out-of-range sequence gives its own kBad, a truncated
// sequence gives a single kBad, and a 0 byte passes through unchanged.
const struct {
    std::string bytes;
    std::string text;
} kCases[] = {
    { "", "" },
    { "plain\n", "plain\n" },
    { "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9" },
    { "\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80" },
    { "a\x80z", "a" + kBad + "z" },
    { "\xC0\xAF", kBad + kBad }, // overlong
    { "\xED\xA0\x80", kBad + kBad + kBad }, // surrogate
    { "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad }, // above U+10FFFF
    { "\xE2\x82z", kBad + "z" }, // truncated inside
    { "end\xE2\x82", "end" + kBad }, // truncated at the end of the run
    { std::string("nul\0x", 5), std::string("nul\0x", 5) },
};

TEST(Utf8ChunkDecoderTest, DecodesWholeOutput)
{
    for (const auto& c : kCases)
        EXPECT_EQ(DecodeAll(c.bytes), c.text) << c.bytes;
}

TEST(Utf8ChunkDecoderTest, AnySplitIntoChunksGivesTheSameText)
{
    for (const auto& c : kCases) {
        // Every pair of cut points is tried, empty chunks included; a 4-byte case gets
        // (4+1)(4+2)/2 = 15 splits.
        for (std::size_t first = 0; first <= c.bytes.size(); ++first) {
            for (std::size_t second = first; second <= c.bytes.size(); ++second) {
                Utf8ChunkDecoder decoder;
                std::string text = decoder.Decode(c.bytes.substr(0, first));
                text += decoder.Decode(c.bytes.substr(first, second - first));
                text += decoder.Decode(c.bytes.substr(second));
                text += decoder.Finish();
                EXPECT_EQ(text, c.text) << c.bytes << " split at " << first << ", " << second;
            }
        }
    }
}

} // namespace
