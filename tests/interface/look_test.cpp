// Looking around: the interesting grids nearest first, their one-line descriptions, and choosing a
// target from the list or the free cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/view.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/store_info.h"
#include "interface/look.h"
#include "interface/map_panel.h"
#include "interface/targeting.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

// Names for the features and the orc, packed as the data files' name blocks are.
const char feature_names[] = "\0floor\0down staircase\0pile of rubble\0granite wall";
// The first byte is a NUL, so offset 0 is an empty name and the race name starts at offset 1, the
// value SetUp stores in races[1].name.
const char race_names[] = "\0orc";

// Fixture for a small walled room, with the player at row 1, column 2. SetUp adds a staircase at
// (1,6), rubble at (2,8) and a trap at (2,3), so with the player's own grid there are four
// interesting grids. The global name pointers are redirected to the arrays above for each test and
// put back in TearDown.
struct Look : testing::Test {
    headless_session session;
    glyph_world world{{
        "%%%%%%%%%%",
        "%,*,,,>,,%",
        "%,,,,,,,:%",
        "%%%%%%%%%%",
    }};
    char* saved_f_name = f_name;
    char* saved_r_name = r_name;
    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        // Each name is a byte offset into feature_names: "floor" fills bytes 1 to 5 and its NUL
        // byte 6, so "down staircase" starts at 7. Changing a string there shifts all the offsets
        // after it.
        world.features[FEAT_FLOOR].name = 1;
        world.features[FEAT_MORE].name = 7;
        world.features[FEAT_RUBBLE].name = 22;
        world.features[FEAT_WALL_EXTRA].name = 37;
        world.set_flags(FEAT_MORE, FF1_FLOOR | FF1_REMEMBER | FF1_NOTICE);
        world.set_flags(FEAT_RUBBLE, FF1_NO_WALK | FF1_NO_VISION | FF1_NOTICE);
        f_name = const_cast<char*>(feature_names);
        world.races[1].name = 1;
        r_name = const_cast<char*>(race_names);
        cave_set_feat(1, 6, FEAT_MORE);
        cave_set_feat(2, 8, FEAT_RUBBLE);
        cave_info_add(1, 6, CAVE_GLOW); // part of the lit room
        cave_info_add(2, 8, CAVE_GLOW);
        cave_grid[2][3].info |= CAVE_TRDT;
        cave_grid[2][3].t_idx = 1;
        // With the panel at the origin, level grid (row, column) is drawn at screen row + 1,
        // column + 13, which cursor_grids relies on.
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        // The view is worked out last, once the terrain, lighting and panel it depends on are in
        // place.
        update_view();
        target_who = 0;
    }
    void TearDown() override {
        f_name = saved_f_name;
        r_name = saved_r_name;
        target_who = 0;
        input_state_reset();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    std::string top_line() { return first_rows(screen_text(session.backend), 1); }
    // The grids the cursor was put on while keys were awaited, as level (row, column).
    std::vector<std::string> cursor_grids() {
        std::vector<std::string> out;
        for (const std::string& call : session.take_calls()) {
            int x, y;
            // The recorded call gives x before y: "cursor 15 2" becomes "1,2". Positions on the
            // top line or left of column 13 are outside the map and are dropped.
            if (std::sscanf(call.c_str(), "cursor %d %d", &x, &y) == 2 && y >= 1 && x >= 13)
                out.push_back(std::to_string(y - 1) + "," + std::to_string(x - 13));
        }
        return out;
    }
};

} // namespace

TEST_F(Look, DescriptionsOfEachGrid) {
    struct {
        int y, x;
        const char* line;
    } cases[] = {
        {1, 2, "You are on a floor [x]"},
        {2, 3, "You see a trap [an unknown trap]"},
        {1, 6, "You see a down staircase [x]"},
        {2, 8, "You see a pile of rubble [x]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The description waits for a key and returns it, so one Escape is queued for each grid.
        // The trap's line has its own bracketed text instead of the "x" passed in.
        keys("{Escape}");
        EXPECT_EQ(look_describe_grid(c.y, c.x, TARGET_LOOK_MODE, "x"), '\033');
        EXPECT_EQ(top_line(), c.line);
    }
}

// A store named with its article read "the entrance to the The Lucky Die".
TEST_F(Look, AStoreNamedWithItsArticleTakesNoSecond) {
    static char store_names[] = "\0The Lucky Die\0Armoury";
    std::vector<store_info_type> stores(2);
    stores[0].name = 1;
    stores[1].name = 15;
    stores[0].d_char = stores[1].d_char = '1';
    store_info_type* saved = st_info;
    char* saved_names = st_name;
    const u16 saved_count = max_st_idx;
    st_info = stores.data();
    st_name = store_names;
    max_st_idx = 2;
    for (int x : {4, 5}) {
        cave_set_feat(1, x, FEAT_SHOP);
        // The grid's special value is the store's index: column 4 gets store 0 and column 5 gets
        // store 1.
        cave_grid[1][x].special = s16(x - 4);
    }
    update_view();
    const char* lines[] = {"You see the entrance to The Lucky Die [x]", "You see the entrance to the Armoury [x]"};
    for (int x : {4, 5}) {
        keys("{Escape}");
        EXPECT_EQ(look_describe_grid(1, x, TARGET_LOOK_MODE, "x"), '\033');
        EXPECT_EQ(top_line(), lines[x - 4]);
    }
    // The checks above are EXPECT, so a failure still reaches this restore; otherwise st_info
    // would point into the vector after it is destroyed.
    st_info = saved;
    st_name = saved_names;
    max_st_idx = saved_count;
}

TEST_F(Look, WalkNearestFirstAndEndPastTheLast) {
    collect_interesting_grids(TARGET_LOOK_MODE);
    ASSERT_EQ(look_grid_count, 4);
    session.take_calls();
    // One Space for each of the four grids; the last steps past the end, so the call returns false
    // with no target chosen.
    keys("{Space}{Space}{Space}{Space}");
    EXPECT_FALSE(target_set_interactive(TARGET_LOOK_MODE));
    std::vector<std::string> visited = cursor_grids();
    std::vector<std::string> want = {"1,2", "2,3", "1,6", "2,8"};
    // An ASSERT, because the next line reads four elements from visited.
    ASSERT_GE(visited.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.begin() + 4), want);
    EXPECT_EQ(look_grid_count, 0); // emptied at the end
}

TEST_F(Look, TargetAMonsterFromTheList) {
    int orc = world.add_monster(1, 2, 5);
    world.monsters[orc].hp = world.monsters[orc].maxhp = 5;
    keys("t");
    EXPECT_TRUE(target_set_interactive(TARGET_MONSTERS_ONLY));
    EXPECT_EQ(target_who, orc);
    EXPECT_EQ(target_row, 2);
    EXPECT_EQ(target_col, 5);
    // Once it leaves view the target no longer counts.
    world.monsters[orc].ml = FALSE;
    EXPECT_FALSE(target_okay());
}

TEST_F(Look, NoTargetableMonsterStartsTheFreeCursor) {
    // No monster is placed, so the cursor starts on the player at (1,2); two steps east reach
    // (1,4). A target_who of -1 marks a targeted grid instead of a monster.
    keys("66t");
    EXPECT_TRUE(target_set_interactive(TARGET_MONSTERS_ONLY));
    EXPECT_EQ(target_who, -1);
    EXPECT_EQ(target_row, 1);
    EXPECT_EQ(target_col, 4);
}

TEST_F(Look, FreeCursorStaysOffTheOuterWall) {
    // The "o" leaves the list for the free cursor, which starts on row 1, so every 8 tries to move
    // up into the edge.
    keys("o8888t");
    EXPECT_TRUE(target_set_interactive(TARGET_LOOK_MODE));
    EXPECT_EQ(target_who, -1);
    EXPECT_EQ(target_row, 1); // row 0 is the level's edge
}
