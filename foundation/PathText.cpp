/*
 * Returns the text after the last / or \, or the whole path when it has neither; for example,
 * "a\b.txt" gives "b.txt".
 */
#include "foundation/PathText.h"

std::string_view LastPathPart(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}
