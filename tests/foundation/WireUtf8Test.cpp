#include "foundation/WireUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text that is UTF-8 as a whole stays; any other is read byte by byte as Windows-1252, its unassigned
// bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D becoming the code points of the same value.
TEST(WireUtf8Test, ReadsATextThatIsNotUtf8AsWindows1252)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        { "ASCII", "ABC12", "ABC12" },
        { "empty", "", "" },
        { "valid UTF-8", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x9A\x97", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x9A\x97" },
        { "8-bit letter",
            "ABC\xC4"
            "12",
            "ABC\xC3\x84"
            "12" },
        { "Latin-1 range", "\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF" },
        { "assigned 0x80-0x9F", "\x80\x8A\x99\x9F", "\xE2\x82\xAC\xC5\xA0\xE2\x84\xA2\xC5\xB8" },
        { "unassigned bytes", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D" },
        { "control bytes stay",
            "AB\x01\x1F"
            "12",
            "AB\x01\x1F"
            "12" },
        { "control byte and 8-bit letter", "\x01\xC4", "\x01\xC3\x84" },
        // One invalid sequence makes the whole text 8-bit, the valid UTF-8 in it included.
        { "UTF-8 beside an 8-bit letter", "\xC3\xA4\xE4", "\xC3\x83\xC2\xA4\xC3\xA4" },
        { "overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF" },
        { "surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC" },
        { "above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC" },
        { "cut sequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WireText::ToUtf8(c.bytes), c.utf8) << c.what;
        EXPECT_TRUE(WireText::IsUtf8(WireText::ToUtf8(c.bytes))) << c.what;
    }
}

} // namespace
