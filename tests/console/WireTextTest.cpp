/*
 * Checks WireText's conversion between QString and fixed-width byte fields. ToWire encodes a text
 * as UTF-8 and refuses it when it would need the field's last byte or holds a 0. FromWire reads up
 * to the first 0 byte and decodes UTF-8, falling back to Windows-1252 when the bytes are not valid
 * UTF-8.
 */
#include "console/WireText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Field widths count bytes, and the field keeps room for its terminating 0 byte.
TEST(WireTextTest, RefusesATextThatDoesNotFitItsField)
{
    struct Case {
        QString text;
        std::size_t field;
        std::optional<std::string> bytes;
    };
    // "CAM-01" takes 6 bytes plus the terminator and just fills 7; an empty text needs only its 0
    // in a field of 1, a zero-width field holds nothing, and a text holding a 0 is refused even
    // with room to spare.
    const Case cases[] = {
        { QStringLiteral("CAM-01"), 7, std::string("CAM-01") },
        { QStringLiteral("CAM-012"), 7, std::nullopt },
        { QString::fromUtf8("Z\xC3\xBCrich"), 8, std::string("Z\xC3\xBCrich") }, // 7 bytes for 6 letters
        { QString::fromUtf8("Z\xC3\xBCrich"), 7, std::nullopt },
        { QString(), 1, std::string() },
        { QStringLiteral("a"), 0, std::nullopt },
        { QString::fromUtf8("a\0b", 3), 8, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WireText::ToWire(c.text, c.field), c.bytes) << c.text.toStdString() << " in " << c.field;
}

TEST(WireTextTest, ReadsUpToTheFirstZeroWithinTheField)
{
    const char field[8] = { 'S', 'I', 'M', '\0', 'x', 'y', 'z', 'w' };
    EXPECT_EQ(WireText::FromWire(field, sizeof field), QStringLiteral("SIM"));
    const char full[4] = { 'A', 'B', 'C', 'D' };
    EXPECT_EQ(WireText::FromWire(full, sizeof full), QStringLiteral("ABCD")) << "no 0 byte: the whole field";
    EXPECT_EQ(WireText::FromWire(std::string("Z\xC3\xBCrich")), QString::fromUtf8("Z\xC3\xBCrich"));
}

// A text that is not UTF-8 reads as Windows-1252, byte by byte.
TEST(WireTextTest, ReadsAnEightBitTextAsWindows1252)
{
    struct Case {
        std::string bytes;
        QString text;
    };
    // "ABC\xC4" and "12" are split because \xC412 in one literal would be read as a single hex
    // escape; 0xC4 followed by '1' is no valid UTF-8 sequence, which forces the Windows-1252
    // reading.
    const Case cases[] = {
        { "Z\xC3\xBCrich", QStringLiteral("Z") + QChar(0x00FC) + QStringLiteral("rich") },
        { "ABC\xC4"
          "12",
            QStringLiteral("ABC") + QChar(0x00C4) + QStringLiteral("12") },
        { "\x80\x81", QString(QChar(0x20AC)) + QChar(0x0081) }, // 0x81 is unassigned
        { "A\x01\xC4", QStringLiteral("A") + QChar(0x0001) + QChar(0x00C4) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WireText::FromWire(c.bytes), c.text) << c.bytes;
    // Decoding stops at the 0, so the 0xFF bytes after it are never read.
    const char field[6] = { 'A', '\xC4', '\0', '\xFF', '\xFF', '\xFF' };
    EXPECT_EQ(WireText::FromWire(field, sizeof field), QStringLiteral("A") + QChar(0x00C4)) << "up to the 0 byte";
}

} // namespace
