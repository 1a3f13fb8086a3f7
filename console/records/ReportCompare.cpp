/*
 * Implements the sort orders of the report lists. CompareItems tries hexadecimal, then decimal,
 * then date readings of both texts before falling back to plain text. CompareCells compares dates
 * through their rows' sort keys and anything else as ASCII text ignoring case. ParseListDate reads
 * the list's date format field by field without locale functions.
 */
#include "console/records/ReportCompare.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <tuple>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The hexadecimal digits of a text that is entirely one unsigned hexadecimal number, leading zeros dropped,
// so numbers of any length compare by length and then digit by digit.
bool HexDigits(std::string_view text, std::string& digits)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // The prefix is skipped only with at least one character after it, so a bare "0x" fails on the
    // "x".
    if (text.size() - i >= 3 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    if (i == text.size())
        return false;
    digits.clear();
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        // Leading zeros are dropped, so "0" and "000" both give empty digits and compare equal.
        if (digits.empty() && digit == 0)
            continue;
        digits += static_cast<char>('0' + digit); // '0'..'?' keeps the digit order
    }
    return true;
}

// A text that is entirely a decimal number, optionally followed by one "%".
bool DecimalValue(std::string_view text, double& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // from_chars accepts a minus sign but not a plus sign or leading blanks, so those are skipped
    // here.
    if (i < text.size() && text[i] == '+')
        ++i;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    // Example: "12.5%" reads as 12.5.
    if (begin != end && end[-1] == '%')
        --end;
    if (begin == end)
        return false;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // Trailing blanks or any other leftover text make the match fail.
    return result.ec == std::errc() && result.ptr == end;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

template <typename T> int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Field(std::string_view text, std::size_t at, std::size_t width, int& value)
{
    // A field running past the end fails before any digit is read.
    if (at + width > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

bool ParseListDate(std::string_view text, std::tm& out)
{
    // mm/dd/yyyy hh:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    std::tm tm {};
    int month = 0;
    int year = 0;
    if (!Field(text, 0, 2, month) || !Field(text, 3, 2, tm.tm_mday) || !Field(text, 6, 4, year)
        || !Field(text, 11, 2, tm.tm_hour) || !Field(text, 14, 2, tm.tm_min) || !Field(text, 17, 2, tm.tm_sec))
        return false;
    // The day may be 31 in any month and the second may be 60. The year is any four digits.
    if (month < 1 || month > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59
        || tm.tm_sec > 60)
        return false;
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    // out is changed only on success.
    out = tm;
    return true;
}

int CompareItems(std::string_view a, std::string_view b)
{
    std::string hexA;
    std::string hexB;
    // Digit-only texts take this path too. Comparing them by length and then digit by digit keeps
    // decimal order, so "10" sorts after "9". Example: "ff" gives two digits and "100" gives
    // three, so "100" is greater.
    if (!a.empty() && !b.empty() && HexDigits(a, hexA) && HexDigits(b, hexB))
        return hexA.size() != hexB.size() ? Order(hexA.size(), hexB.size()) : Sign(hexA.compare(hexB));
    double numberA = 0;
    double numberB = 0;
    if (!a.empty() && !b.empty() && DecimalValue(a, numberA) && DecimalValue(b, numberB))
        return Order(numberA, numberB);
    std::tm dateA {};
    std::tm dateB {};
    if (ParseListDate(a, dateA) && ParseListDate(b, dateB))
        return Order(std::tie(dateA.tm_year, dateA.tm_mon, dateA.tm_mday, dateA.tm_hour, dateA.tm_min, dateA.tm_sec),
            std::tie(dateB.tm_year, dateB.tm_mon, dateB.tm_mday, dateB.tm_hour, dateB.tm_min, dateB.tm_sec));
    return Sign(a.compare(b));
}

int CompareCells(std::string_view a, std::string_view b, std::string_view keyA, std::string_view keyB)
{
    if (a.empty() && b.empty())
        return 0;
    std::tm date {};
    // Both texts are only checked here. The parsed dates are discarded and the keys decide.
    if (ParseListDate(a, date) && ParseListDate(b, date))
        return Sign(keyA.compare(keyB));
    // Lower changes only ASCII letters. A text that is a prefix of the other sorts first.
    const auto mismatch
        = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
    if (mismatch.first == a.end())
        return mismatch.second == b.end() ? 0 : -1;
    if (mismatch.second == b.end())
        return 1;
    // Bytes are compared unsigned, so bytes from 0x80 up sort after ASCII.
    return Order(
        static_cast<unsigned char>(Lower(*mismatch.first)), static_cast<unsigned char>(Lower(*mismatch.second)));
}
