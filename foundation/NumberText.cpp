#include "foundation/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

locale_t CLocale()
{
    // The C locale is made once on first use and kept for the program's life.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::string FormatInt(int32_t value)
{
    // Sixteen characters hold the longest int32, "-2147483648", which is 11 characters.
    std::array<char, 16> text {};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string FormatFixed2(double value)
{
    // Room for the largest double in fixed notation: 309 digits, sign, point and two decimals.
    std::array<char, 320> text {};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    return std::string(text.data(), result.ptr);
}

int32_t ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Capping the magnitude at 2^31 keeps the running sum from overflowing and still lets
    // "-2147483648" come out exact. For example, "99999999999" saturates to 2147483647.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double ParseLeadingDouble(const char* text)
{
    // The end pointer is not needed; a text with no number gives 0.
    return strtod_l(text, nullptr, CLocale());
}
