/*
 * Converts a nlohmann::json number to int32. It checks the value's kind first, so every cast is
 * made only on a value already known to be in range.
 */
#include "foundation/JsonInt32.h"

#include <cmath>
#include <limits>

std::optional<int32_t> JsonInt32(const nlohmann::json& value, JsonReal reals, std::string& problem)
{
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared as uint64, because reading a large one as int64 would give a
    // negative number.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax))
            return static_cast<int32_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= kMin && number <= kMax)
            return static_cast<int32_t>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        const double whole = std::trunc(number);
        // For example, 2.5 is refused under IntegralOnly while 2.0 passes. Infinities and NaN skip
        // this check and then fail the range test below.
        if (reals == JsonReal::IntegralOnly && whole != number && std::isfinite(number)) {
            problem = "type error: number is not an integer: " + value.dump();
            return std::nullopt;
        }
        if (whole >= kMin && whole <= kMax)
            return static_cast<int32_t>(whole);
    } else {
        problem = std::string("type error: type must be number, but is ") + value.type_name();
        return std::nullopt;
    }
    problem = "type error: number out of int32 range: " + value.dump();
    return std::nullopt;
}
