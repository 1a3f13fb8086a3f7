#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// How a JSON real becomes an int32.
enum class JsonReal { CutTowardZero, IntegralOnly };

// A JSON integer, or a real, as int32 without an undefined conversion. Anything else, or a number outside
// int32, gives no value and the reason in `problem`.
std::optional<int32_t> JsonInt32(const nlohmann::json& value, JsonReal reals, std::string& problem);
