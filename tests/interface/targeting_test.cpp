// The direction prompts from key scripts, the target tests, health words and the distance ordering.
#include <gtest/gtest.h>

#include <string>

#include "cave/view.h"
#include "foundation/hook_sort.h"
#include "foundation/command_reader.h"
#include "foundation/keymaps.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// Drives the direction prompts, the target checks and the grid picker on a small map with one orc
// at row 2, column 5. Key scripts are queued on the headless backend first, and the call under
// test then consumes them, so queued keys have to match what the prompt will read. Direction,
// target, confusion and option state lives in globals that outlast a test, which is why set-up and
// tear-down both clear it. Checks read the returned direction, the count of bells, the top screen
// line or the target globals.
struct Targeting : testing::Test {
    headless_session session;
    glyph_world world{{
        "%%%%%%%%%%",
        "%,,,,,,,,%",
        "%,*,,,,%,%",
        "%,,,,,,%,%",
        "%%%%%%%%%%",
    }};
    int orc = 0;
    void SetUp() override {
        input_state_reset();
        repeat_reset();
        ring_bell = TRUE;
        // Set to fail, so a prompt that asks for more keys than its script holds shows up as an
        // error; OldTargetWithoutAsking relies on this, as it queues no keys.
        session.backend.set_script_end(headless_script_end::fail);
        orc = world.add_monster(1, 2, 5);
        world.monsters[orc].hp = world.monsters[orc].maxhp = 10;
        // The panel corner is set before its bounds are worked out from it, and the view is
        // updated last, once the orc is on the map.
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        update_view();
        target_who = 0;
        command_dir = 0;
        player->confused = 0;
    }
    void TearDown() override {
        input_state_reset();
        target_who = 0;
        command_dir = 0;
        player->confused = 0;
        use_old_target = FALSE;
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    std::string top_line() { return first_rows(screen_text(session.backend), 1); }
};

} // namespace

TEST_F(Targeting, AimPromptKeys) {
    struct {
        const char* keys;
        bool target_set;
        bool ok;
        int dir;
        int bells;
    } cases[] = {
        {"6", false, true, 6, 0},
        {"{NumKeypad3}", false, true, 3, 0},
        {"{Escape}", false, false, 0, 0},
        {"t{Escape}", false, false, 0, 1}, // no target yet: the bell, then asked again
        {"t", true, true, 5, 0},
        {"5", true, true, 5, 0},
        {"x8", false, true, 8, 1}, // no direction: the bell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Key 't' or '5' answers with direction 5 only while a target is set, so each case sets or
        // clears the orc as target first.
        target_who = c.target_set ? static_cast<s16>(orc) : 0;
        command_dir = 0;
        // The backend's count of beeps keeps growing, so each case compares against the count
        // taken just before its keys.
        int beeps = session.backend.beeps();
        keys(c.keys);
        // Starting from -1 shows that a cancelled prompt still writes the direction: the Escape
        // cases expect 0, not -1.
        int dir = -1;
        EXPECT_EQ(get_aim_dir(&dir), c.ok);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(session.backend.beeps() - beeps, c.bells);
        // Clears the repeat buffer so that the answer to one case cannot carry over into the next.
        repeat_reset();
    }
}

TEST_F(Targeting, PromptTextFollowsTheTarget) {
    keys("{Escape}");
    int dir;
    get_aim_dir(&dir);
    // The prompt text is still on the top line after Escape, so it can be read once the call has
    // returned.
    EXPECT_EQ(top_line(), "Direction ('*' to choose a target, Escape to cancel)?");
    target_who = static_cast<s16>(orc);
    keys("{Escape}");
    get_aim_dir(&dir);
    EXPECT_EQ(top_line(), "Direction ('5' for target, '*' to re-target, Escape to cancel)?");
}

TEST_F(Targeting, OldTargetWithoutAsking) {
    use_old_target = TRUE;
    target_who = static_cast<s16>(orc);
    int dir = 0;
    EXPECT_TRUE(get_aim_dir(&dir));
    EXPECT_EQ(dir, 5);
}

TEST_F(Targeting, RepPromptRefusesTheTarget) {
    int dir = -1;
    keys("4");
    EXPECT_TRUE(get_rep_dir(&dir));
    EXPECT_EQ(dir, 4);
    repeat_reset();
    command_dir = 0; // each command starts without one
    int beeps = session.backend.beeps();
    keys("5{Escape}"); // no plain direction: the bell, asked again
    EXPECT_FALSE(get_rep_dir(&dir));
    // The cancelled prompt overwrites the 4 left by the first call with 0.
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(session.backend.beeps() - beeps, 1);
    command_dir = 2;
    EXPECT_TRUE(get_rep_dir(&dir)); // a direction the command already carries
    EXPECT_EQ(dir, 2);
}

TEST_F(Targeting, ConfusionScramblesWithAFixedSeed) {
    player->confused = 5;
    shown_start();
    int changed_aim = 0, changed_rep = 0;
    // A fixed seed makes the 400 rounds repeatable, so the counts below cannot vary from run to
    // run.
    rand_seed_state(77);
    for (int i = 0; i < 400; i++) {
        int dir = 0;
        // A direction already carried by the command spares both calls a prompt, so no keys are
        // queued. It is set again before the second call so that both start from 6.
        command_dir = 6;
        get_aim_dir(&dir);
        ASSERT_NE(dir, 5);
        ASSERT_GE(dir, 1);
        ASSERT_LE(dir, 9);
        changed_aim += dir != 6;
        command_dir = 6;
        get_rep_dir(&dir);
        changed_rep += dir != 6;
        repeat_reset();
    }
    shown_stop();
    // Every aim is drawn anew (one in eight stays 6); a walk three times in four.
    EXPECT_NEAR(changed_aim, 350, 40);
    // Three walks in four are redrawn and seven in eight of those leave 6: 400 * 3/4 * 7/8 =
    // 262.5.
    EXPECT_NEAR(changed_rep, 262, 45);
}

TEST_F(Targeting, TargetTests) {
    EXPECT_TRUE(target_able(orc));
    world.monsters[orc].ml = FALSE;
    EXPECT_FALSE(target_able(orc)); // out of sight
    world.monsters[orc].ml = TRUE;
    world.monsters[orc].status = MSTATUS_PET;
    EXPECT_FALSE(target_able(orc)); // on the player's side
    world.monsters[orc].status = 0;
    // The orc was added with race 1, so flags set on that race entry apply to it; they go back to
    // 0 before the later checks.
    world.races[1].flags7 = RF7_NO_TARGET;
    EXPECT_FALSE(target_able(orc));
    world.races[1].flags7 = 0;
    EXPECT_FALSE(target_able(0));
    EXPECT_FALSE(target_able(99)); // past the list
    // A location target stays valid, even behind a wall.
    target_who = -1;
    EXPECT_TRUE(target_okay());
    // A monster target follows the monster.
    target_who = static_cast<s16>(orc);
    // Only the monster's own column changes. The passing target_okay() call copies it into
    // target_col, so callers get the current position. Column 6 is still open floor, just short of
    // the wall at column 7.
    world.monsters[orc].fx = 6;
    EXPECT_TRUE(target_okay());
    EXPECT_EQ(target_col, 6);
    world.monsters[orc].ml = FALSE;
    EXPECT_FALSE(target_okay());
    EXPECT_EQ(target_who, orc); // not cleared
}

TEST_F(Targeting, HealthWords) {
    struct {
        s32 hp;
        u32 flags3;
        const char* word;
        char symbol = 'o';
    } cases[] = {
        {10, 0, "unhurt"},
        {7, 0, "somewhat wounded"},
        {6, 0, "somewhat wounded"},
        {5, 0, "wounded"},
        {2, 0, "badly wounded"},
        {0, 0, "almost dead"},
        {10, RF3_UNDEAD, "undamaged"},
        {3, RF3_NONLIVING, "damaged"},
        {0, RF3_DEMON, "almost destroyed"},
        {10, 0, "undamaged", 'v'},
        // A race without a symbol was told as unliving: strchr matched the symbol set's terminating NUL.
        {10, 0, "unhurt", '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The maximum is 10, so each hit point is 10 percent: 6 (60 percent) is still "somewhat
        // wounded" while 5 (50 percent) is "wounded".
        world.monsters[orc].hp = c.hp;
        world.races[1].flags3 = c.flags3;
        // The symbol alone can choose the wording: 'v' with no flags gives "undamaged", where 'o'
        // gives "unhurt".
        world.races[1].d_char = c.symbol;
        EXPECT_STREQ(monster_health_word(orc), c.word);
    }
}

TEST_F(Targeting, GridsByDistanceAndDirection) {
    // Distances are measured from the player. Counting twice the longer axis plus the shorter one,
    // the grids below come to 7, 6, 2, 12 and 14 in the order listed.
    player->py = 10;
    player->px = 10;
    const int grids[][2] = {{13, 11}, {12, 12}, {10, 11}, {4, 10}, {10, 3}};
    look_grid_count = 5;
    for (int i = 0; i < 5; i++) {
        look_grid_y[i] = static_cast<byte>(grids[i][0]);
        look_grid_x[i] = static_cast<byte>(grids[i][1]);
    }
    sort_comp_hook = compare_grid_distance;
    sort_swap_hook = swap_grid_pair;
    // The two arrays are parallel, so the swap hook has to exchange x and y together or the
    // coordinates would be paired wrongly.
    hook_sort(look_grid_x, look_grid_y, look_grid_count);
    // (dy 2, dx 2) is 6 and sorts before (dy 3, dx 1), which is 7.
    std::string order;
    for (int i = 0; i < 5; i++)
        order += std::to_string(look_grid_y[i]) + "," + std::to_string(look_grid_x[i]) + " ";
    EXPECT_EQ(order, "10,11 12,12 13,11 4,10 10,3 ");
    // Results are indexes into the sorted arrays, so the sort has to come first; -1 means no grid
    // lies that way.
    EXPECT_EQ(pick_grid_in_direction(10, 10, 1, 0), 1); // down: the diagonal (12, 12) is nearer than (13, 11)
    EXPECT_EQ(pick_grid_in_direction(10, 10, 0, 1), 0); // right: (10, 11)
    EXPECT_EQ(pick_grid_in_direction(10, 10, 0, -1), 4); // left
    EXPECT_EQ(pick_grid_in_direction(10, 10, -1, 0), 3); // up
    EXPECT_EQ(pick_grid_in_direction(4, 10, -1, 0), -1); // nothing above the top one
    look_grid_count = 0;
}

TEST_F(Targeting, FreePointStaysOnThePanel) {
    // Ten steps left are more than the map's ten columns allow, so the cursor must be held back
    // wherever it started in the row.
    keys("4444444444{Space}");
    int x = -1, y = -1;
    EXPECT_TRUE(tgt_pt(&x, &y));
    EXPECT_EQ(y, 2);
    EXPECT_EQ(x, 1); // stopped before the level's edge
    keys("66{Escape}");
    EXPECT_FALSE(tgt_pt(&x, &y));
}

TEST_F(Targeting, RoguelikeKeysThroughTheKeymap) {
    byte saved = rogue_like_commands;
    rogue_like_commands = TRUE;
    // The prompt finds the direction from the digit in the key's keymap action: 'h' leads to ";4"
    // and so to 4.
    keymap_set_action(KEYSET_ROGUE, 'h', ";4");
    keymap_set_action(KEYSET_ROGUE, 'y', ";7");
    int dir = 0;
    keys("h");
    EXPECT_TRUE(get_rep_dir(&dir));
    EXPECT_EQ(dir, 4);
    command_dir = 0;
    repeat_reset();
    keys("y");
    EXPECT_TRUE(get_aim_dir(&dir));
    EXPECT_EQ(dir, 7);
    keymap_set_action(KEYSET_ROGUE, 'h', nullptr);
    keymap_set_action(KEYSET_ROGUE, 'y', nullptr);
    rogue_like_commands = saved;
}
