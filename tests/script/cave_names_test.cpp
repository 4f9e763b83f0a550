// The map services under their script names.
#include <gtest/gtest.h>

#include "cave/features.h"
#include "foundation/script_host.h"
#include "game/player_turn.h"
#include "player/player_type.h"
#include "support/map_picture.h"

// Calls map services from Lua and checks their effects through return values, cave_grid flags and
// command_repeat.
TEST(CaveNames, ScriptsCallTheMapServices) {
    map_picture map({
        "#####",
        "#.#.#",
        "#####",
    });
    script_host_state();
    // The wall at column 2 is itself in sight from column 1, but hides the floor at column 3.
    EXPECT_EQ(exec_lua("return los(1, 1, 1, 2)"), 1);
    EXPECT_EQ(exec_lua("return los(1, 1, 1, 3)"), 0);
    exec_lua("wiz_lite_extra()");
    EXPECT_TRUE(cave_grid[1][1].info & CAVE_MARK);
    exec_lua("wiz_dark()");
    EXPECT_FALSE(cave_grid[1][1].info & CAVE_MARK);
    exec_lua("wiz_lite()");
    EXPECT_TRUE(cave_grid[0][0].info & CAVE_GLOW);
    exec_lua("map_area()");
    // Starts nonzero so the final zero shows that disturb cleared it.
    command_repeat = 4;
    exec_lua("disturb(1)");
    EXPECT_EQ(command_repeat, 0);
}
