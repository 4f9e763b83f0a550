// The overworld cursor of W:M lines with numbers past every range (found by fuzzing the map reader:
// "-n" of LONG_MAX added to a negative cursor overflowed).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gamedata/map_rows.h"

namespace {

TEST(MapOverworldCursor, numbers_past_the_int_range_move_the_cursor_to_its_end_without_overflow) {
    struct cursor_case {
        int start;
        const char* line;
        int expected;
    } cases[] = {
        {-16, "M:0:99999999999999999999999", INT_MIN},
        {-16, "M:1:-99999999999999999999999", INT_MIN},
        {16, "M:1:99999999999999999999999", INT_MAX},
        {INT_MAX, "M:0:-99999999999999999999999", INT_MAX},
        {3, "M:1:4", 7},
        {3, "M:0:4", -1},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string fields = c.line;
        int y = c.start;
        EXPECT_EQ(map_line_overworld(fields.data(), &y), 0);
        EXPECT_EQ(y, c.expected);
    }
}

} // namespace
