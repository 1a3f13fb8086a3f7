#pragma once

#include <string_view>

// Paths as the unit and the settings files give them: both '\\' and '/' separate folders.

// The part after the last separator; the whole text when it has none.
std::string_view LastPathPart(std::string_view path);
