/*
 * Tests the decimal number edit field in four areas: key filtering against a decimal limit, paste
 * acceptance, reading a value with either separator, and writing a value with a fixed count of
 * decimals. The typing, GetValue and SetValue tests loop over kLocales, so the field must behave
 * the same whether or not the default locale uses a decimal comma.
 */
#include "console/controls/CFloatEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs the body of a test once under the C locale and once under a locale with a decimal comma.
class LocaleScope {
public:
    // The current default is saved before it is replaced, and the destructor puts it back when the
    // scope ends.
    explicit LocaleScope(const QLocale& locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// German writes its decimals after a comma, which contrasts with the point of the C locale.
const QLocale kLocales[] = { QLocale::c(), QLocale(QLocale::German, QLocale::Germany) };

struct TypingCase {
    const char* name;
    const char* text;
    int caret;
    int selectionLength; // selected from the caret onwards
    // This is the limit passed to the CFloatEdit constructor.
    int decimals;
    const char* typed;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const TypingCase& c)
{
    return out << c.name;
}

class CFloatEditTyping : public ::testing::TestWithParam<TypingCase> { };

TEST_P(CFloatEditTyping, FiltersTypedCharacters)
{
    const TypingCase& c = GetParam();
    for (const QLocale& locale : kLocales) {
        LocaleScope scope(locale);
        CFloatEdit edit(nullptr, c.decimals);
        edit.setText(QString::fromLatin1(c.text));
        edit.setCursorPosition(c.caret);
        // setSelection leaves the caret at caret + length, and the typed text then replaces the
        // selection.
        if (c.selectionLength > 0)
            edit.setSelection(c.caret, c.selectionLength);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text().toStdString(), c.expected) << locale.name().toStdString();
    }
}

// In PointCutsTheDecimalsToTheLimit, a point typed after "12" in "12345" would leave three
// decimals, so the third digit is cut, giving "12.34". In FifteenDecimalsByDefaultOwner, "5" fills
// the fifteenth decimal and "6" is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, CFloatEditTyping,
    ::testing::Values(TypingCase { "DigitAfterFullDecimalsDropped", "12.34", 5, 0, 2, "5", "12.34" },
        TypingCase { "DigitBeforeThePointInserted", "12.34", 2, 0, 2, "5", "125.34" },
        TypingCase { "DigitAfterThePointUntilFull", "12.", 3, 0, 2, "789", "12.78" },
        TypingCase { "PointCutsTheDecimalsToTheLimit", "12345", 2, 0, 2, ".", "12.34" },
        TypingCase { "PointWithinTheLimitKeepsAll", "12345", 3, 0, 2, ".", "123.45" },
        TypingCase { "SecondPointChangesNothing", "12.345", 3, 0, 2, ".", "12.345" },
        TypingCase { "CommaIsDropped", "12", 2, 0, 2, ",5", "125" },
        TypingCase { "MinusAtTheStart", "12", 0, 0, 2, "-", "-12" },
        TypingCase { "MinusElsewhereDropped", "12", 1, 0, 2, "-", "12" },
        TypingCase { "SecondMinusDropped", "-12", 0, 0, 2, "-", "-12" },
        TypingCase { "LettersAndBlanksDropped", "1", 1, 0, 2, "a b+e", "1" },
        TypingCase { "SelectionReplacedByADigit", "12.34", 0, 5, 2, "7", "7" },
        TypingCase { "SelectionDeletedEvenWhenTheMinusIsDropped", "12.34", 3, 2, 2, "-", "12." },
        TypingCase { "SelectedPointMayBeTypedAgain", "12.34", 2, 1, 1, ".", "12.3" },
        TypingCase { "FifteenDecimalsByDefaultOwner", "0.12345678901234", 16, 0, 15, "56", "0.123456789012345" }),
    [](const ::testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

// Backspace and Ctrl+C reach the line edit underneath. Ctrl+X and Ctrl+1 leave the text unchanged.
TEST(CFloatEdit, BackspaceAndCopyPassOnOtherControlKeysAreDropped)
{
    CFloatEdit edit(nullptr, 2);
    edit.setText("12.34");
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12.3");

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12.3");

    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); // cut is not a character the field takes
    QTest::keyClick(&edit, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12.3");
}

// Each case starts from "1" with the caret at the end. An accepted paste is inserted as it stands,
// so "3.5" gives "13.5" and even "-2x" gives "1-2x". Zero, empty, non-numeric, infinite,
// overflowing and doubly signed texts are refused and leave "1".
TEST(CFloatEdit, PasteGoesThroughOnlyForATextThatReadsAsANonZeroNumber)
{
    struct Case {
        const char* clipboard;
        const char* expected;
    };
    const Case cases[] = {
        { "3.5", "13.5" },
        { "-2x", "1-2x" },
        { "  7", "1  7" },
        { "0", "1" },
        { "0.0", "1" },
        { "abc", "1" },
        { "", "1" },
        { "inf", "1" },
        { "1e999", "1" },
        { "+-4", "1" },
    };
    for (const Case& c : cases) {
        CFloatEdit edit(nullptr, 2);
        edit.setText("1");
        edit.setCursorPosition(1);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text().toStdString(), c.expected) << "clipboard \"" << c.clipboard << '"';
    }
}

// The longest leading number is read, with a comma taken as a point. "1,2,3" stops at 1.2, "1e3"
// takes the exponent, and text with no leading number, "nan" included, gives 0.
TEST(CFloatEdit, GetValueReadsTheLeadingNumberWithEitherSeparator)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        { "3,5", 3.5 },
        { ".5", 0.5 },
        { "", 0.0 },
        { "-1.25abc", -1.25 },
        { "abc", 0.0 },
        { "12.", 12.0 },
        { "-.75", -0.75 },
        { "1,2,3", 1.2 },
        { "nan", 0.0 },
        { "1e3", 1000.0 },
    };
    for (const QLocale& locale : kLocales) {
        LocaleScope scope(locale);
        CFloatEdit edit;
        for (const Case& c : cases) {
            edit.setText(QString::fromLatin1(c.text));
            EXPECT_DOUBLE_EQ(edit.GetValue(), c.value) << '"' << c.text << "\" " << locale.name().toStdString();
        }
    }
}

// The output uses a point under both locales and is padded with zeros to the decimal count. With 8
// decimals, -12.5 becomes -12.50000000. With 0 decimals, 7.25 becomes 7.
TEST(CFloatEdit, SetValueWritesExactlyTheDecimalsWithAPoint)
{
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 2, 3.14159, "3.14" }, { 15, 0.1, "0.100000000000000" }, { 8, -12.5, "-12.50000000" }, { 0, 7.25, "7" },
        { 3, 1e20, "100000000000000000000.000" }, { -4, 2.0, "2" }, // a negative count writes no decimals
    };
    for (const QLocale& locale : kLocales) {
        LocaleScope scope(locale);
        for (const Case& c : cases) {
            CFloatEdit edit(nullptr, c.decimals);
            edit.SetValue(c.value);
            EXPECT_EQ(edit.text().toStdString(), c.text) << locale.name().toStdString();
            // The 0.5 tolerance covers the rounding of zero-decimal cases, such as 7.25 written as
            // 7.
            EXPECT_NEAR(edit.GetValue(), c.value, 0.5) << "reads back";
        }
    }
}

} // namespace
