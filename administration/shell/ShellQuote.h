#pragma once

#include <string>
#include <string_view>

// The value as one word of a POSIX shell line: enclosed in single quotes, each embedded single quote
// written as closing quote, backslash, quote, opening quote. An empty value gives ''.
std::string ShellQuote(std::string_view value);
