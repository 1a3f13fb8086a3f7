#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// JSON texts of the JSON commands. Nothing here throws.

// Deeper nesting is refused, so that serialising a parsed value never recurses without bound.
inline constexpr int kMaxJsonDepth = 64;

// False for text that does not parse, holds bytes that are not UTF-8, or nests deeper than kMaxJsonDepth.
bool ParseJsonText(const uint8_t* bytes, std::size_t n, nlohmann::json& value);
// A reply: an object whose "ErrorCode" is the number 0 and whose "ErrorMsg" is a text.
bool ParseJsonReply(const uint8_t* bytes, std::size_t n, nlohmann::json& reply);
// Compact, keys in ascending byte order; false when a text in it is not UTF-8.
bool DumpJson(const nlohmann::json& value, std::string& text);

// Members of a reply object; false when the member is missing or of another type.
bool DumpMember(const nlohmann::json& reply, std::string_view key, std::string& text);
bool TextMember(const nlohmann::json& reply, std::string_view key, std::string& text);
// An array of int32 numbers; a missing member gives no values.
bool Int32ArrayMember(const nlohmann::json& reply, std::string_view key, std::vector<int32_t>& values);
