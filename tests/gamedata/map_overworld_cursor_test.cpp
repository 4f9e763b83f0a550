// The overworld cursor of W:M lines with numbers past every range (found by fuzzing the map reader:
// "-n" of LONG_MAX added to a negative cursor overflowed). A number past 32 bits is a bad line that leaves
// the cursor where it was; moves within range are exact, and the cursor is held to the int range.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gamedata/map_rows.h"

namespace {

TEST(MapOverworldCursor, numbers_past_the_int_range_are_refused_and_moves_never_overflow) {
    struct cursor_case {
        int start;
        const char* line;
        int expected;
        int error;
    } cases[] = {
        {-16, "M:0:99999999999999999999999", -16, 1},
        {-16, "M:1:-99999999999999999999999", -16, 1},
        {16, "M:1:99999999999999999999999", 16, 1},
        {INT_MAX, "M:0:-99999999999999999999999", INT_MAX, 1},
        {INT_MAX, "M:1:2147483647", INT_MAX, 0},
        {INT_MIN, "M:0:2147483647", INT_MIN, 0},
        {3, "M:1:4", 7, 0},
        {3, "M:0:4", -1, 0},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string fields = c.line;
        int y = c.start;
        EXPECT_EQ(map_line_overworld(fields.data(), &y), c.error);
        EXPECT_EQ(y, c.expected);
    }
}

} // namespace
