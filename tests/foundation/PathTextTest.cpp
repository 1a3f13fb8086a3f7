/*
 * Checks that LastPathPart returns the text after the last '/' or '\\', whichever comes later. A
 * path without a separator is returned whole, and a path ending in a separator gives an empty
 * part.
 */
#include "foundation/PathText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PathCase {
    std::string path;
    std::string last;
    friend std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << '"' << c.path << '"'; }
};

class LastPart : public testing::TestWithParam<PathCase> { };

TEST_P(LastPart, FollowsTheLastSeparatorOfEitherKind)
{
    EXPECT_EQ(LastPathPart(GetParam().path), GetParam().last);
}

// The mixed-separator cases check that the later separator wins whatever its kind, and "a\\\\b"
// checks that a doubled separator still gives "b".
INSTANTIATE_TEST_SUITE_P(Paths, LastPart,
    testing::Values(PathCase { "name.ini", "name.ini" }, PathCase { "", "" },
        PathCase { "C:\\Profiles\\Day\\day.ini", "day.ini" }, PathCase { "/home/unit/day.ini", "day.ini" },
        PathCase { "C:\\Profiles/Day\\day.ini", "day.ini" }, PathCase { "profiles\\day/night.ini", "night.ini" },
        PathCase { "C:\\Profiles\\", "" }, PathCase { "folder/", "" }, PathCase { "\\", "" },
        PathCase { "a\\\\b", "b" }, PathCase { "../x", "x" }));

} // namespace
