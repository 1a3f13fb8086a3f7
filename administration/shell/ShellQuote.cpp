/*
 * Builds a single-quoted shell word in one pass; for example it's becomes 'it'\''s'.
 */
#include "administration/shell/ShellQuote.h"

std::string ShellQuote(std::string_view value)
{
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '\'';
    for (const char c : value) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}
