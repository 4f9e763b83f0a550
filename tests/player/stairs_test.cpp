// Leaving a level on fixture grids: shafts, trap doors, void gates, quest entrances, travel between
// levels and staircases out of a dungeon type, with their messages and where they lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "player/void_gates.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Builds a small dungeon world around the stair commands and checks where each way out of a level
// leads. SetUp lays a floor of 9 by 9 grids with the player at 4,4, and swaps in three dungeon
// types, of which type 1 covers levels 1 to 20 and type 2 levels 30 to 40. A test then puts a
// feature, trap or special value under the player, calls do_cmd_go_down or do_cmd_go_up, and reads
// the depth, the dungeon type, the connect flags and the messages. Those are globals, so reset()
// comes before each new step and TearDown restores what SetUp replaced.
struct stairs : testing::Test {
    cave_fixture cave;
    headless_session session;
    std::vector<dungeon_info_type> types = std::vector<dungeon_info_type>(3);
    // Offset 0 holds an empty text and offset 1 the name "the Pit", which is what types[2].text =
    // 1 refers to.
    char text[16] = "\0the Pit";
    // The three saved values are taken when the fixture is constructed, before SetUp overwrites
    // the globals.
    dungeon_info_type* saved_info = d_info;
    char* saved_text = d_text;
    u16 saved_max = max_d_idx;

    void SetUp() override {
        shown_start();
        player_record_wipe();
        for (int y = 0; y < 9; y++)
            for (int x = 0; x < 9; x++)
                cave_set_feat(y, x, FEAT_FLOOR);
        player->py = player->px = 4;
        player->lev = 10;
        types[1].mindepth = 1, types[1].maxdepth = 20;
        types[2].mindepth = 30, types[2].maxdepth = 40, types[2].text = 1;
        types[2].ix = types[2].iy = types[2].ox = types[2].oy = -1;
        d_info = types.data();
        d_text = text;
        max_d_idx = u16(types.size());
        current_dungeon_idx = 1;
        dun_level = 10;
        level_flags1 = level_flags2 = 0;
        confirm_stairs = autosave_l = FALSE;
        energy_use = 100;
        Rand_quick = FALSE;
        // A fixed seed, with the quick generator off, makes the shafts fall the same way on every
        // run.
        rand_seed_state(7);
    }
    void TearDown() override {
        Rand_quick = TRUE;
        // The types and the text belong to the fixture, so the globals must let go of them before
        // it is destroyed.
        d_info = saved_info;
        d_text = saved_text;
        max_d_idx = saved_max;
        current_dungeon_idx = 0;
        connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
        leaving_quest = 0;
        dun_level = 0;
        player_record_wipe();
        shown_stop();
    }
    // Returns to level 10 of type 1 and forgets the last arrival. It leaves the grids, the
    // player's position, the energy and the level flags alone, so a step that changed those sets
    // them again itself.
    void reset() {
        shown_clear();
        dun_level = 10;
        current_dungeon_idx = 1;
        player->leaving = FALSE;
        connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
    }
};

TEST_F(stairs, a_shaft_goes_down_several_levels_but_not_past_the_bottom) {
    std::vector<int> reached;
    // The generator is not seeded again inside the loop, so the thirty falls draw different
    // lengths.
    for (int i = 0; i < 30; i++) {
        reset();
        cave_set_feat(4, 4, FEAT_SHAFT_DOWN);
        do_cmd_go_down();
        reached.push_back(dun_level);
        // The flag names the way back: a shaft taken down arrives on a shaft up.
        EXPECT_TRUE(connect_up_shaft);
        EXPECT_FALSE(connect_up_stair);
    }
    for (int depth : reached) {
        EXPECT_GE(depth, 11);
        EXPECT_LE(depth, 13) << "one to three levels";
    }
    // The range checks alone would also pass if each fall were one level; this asks for a full
    // three at least once.
    EXPECT_NE(std::find(reached.begin(), reached.end(), 13), reached.end());

    // From level 10 a fall of one to three levels would reach 11 to 13, and each must now end at
    // 11. The shaft is still under the player, since reset() does not touch the grid.
    types[1].maxdepth = 11;
    for (int i = 0; i < 10; i++) {
        reset();
        do_cmd_go_down();
        EXPECT_EQ(dun_level, 11) << "the dungeon's last level stops the fall";
    }

    // Up a shaft from deep down: two to four levels up.
    reset();
    cave_set_feat(4, 4, FEAT_SHAFT_UP);
    do_cmd_go_up();
    // Level 10 less two to four levels gives 6 to 8.
    EXPECT_GE(dun_level, 6);
    EXPECT_LE(dun_level, 8);
    EXPECT_TRUE(connect_down_shaft);
}

// The trap door drops the player one level with no staircase to arrive on.
TEST_F(stairs, a_trap_door_is_jumped_through) {
    reset();
    cave_grid[4][4].t_idx = TRAP_OF_TRAP_DOOR;
    // Starts at a full turn so that the 0 checked below must have been written by the command.
    energy_use = 100;
    do_cmd_go_down();
    EXPECT_EQ(shown(), std::vector<std::string>{"You deliberately jump through the trap door."});
    EXPECT_EQ(dun_level, 11);
    EXPECT_TRUE(player->leaving);
    EXPECT_EQ(energy_use, 0);
    EXPECT_FALSE(connect_up_stair || connect_up_shaft);

    // Without one, plain floor leads nowhere.
    reset();
    // A trap of another kind, which shows that it is the trap door itself that counts and not just
    // any trap.
    cave_grid[4][4].t_idx = 1;
    do_cmd_go_down();
    EXPECT_EQ(shown(), std::vector<std::string>{"I see no down staircase here."});
    EXPECT_FALSE(player->leaving);
    cave_grid[4][4].t_idx = 0;
}

TEST_F(stairs, void_gates_drop_the_player_elsewhere_or_lead_away) {
    reset();
    cave_set_feat(4, 4, FEAT_BETWEEN);
    // The special value packs the far side as row * 256 + column, so this one means row 2, column
    // 7.
    cave_grid[4][4].special = (2 << 8) | 7;
    energy_use = 0;
    do_cmd_go_down();
    EXPECT_EQ(shown(), (std::vector<std::string>{"You fall into the void.", "Brrrr! It's deadly cold."}));
    EXPECT_EQ(player->py, 2);
    EXPECT_EQ(player->px, 7);
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(dun_level, 10) << "the same level";

    // A gate whose far side lies outside the level is no gate.
    reset();
    // The fall above moved the player to 2,7, so the next gate has to be stepped on again.
    player->py = player->px = 4;
    // The row part lies beyond MAX_HGT, so the command must reject the target before it moves the
    // player there.
    cave_grid[4][4].special = s16((MAX_HGT + 5) << 8);
    do_cmd_go_down();
    EXPECT_EQ(shown(), std::vector<std::string>{"I see no down staircase here."});
    EXPECT_EQ(player->py, 4);

    reset();
    cave_set_feat(4, 4, FEAT_BETWEEN2);
    // For this kind of gate the special value is a row of void_exit_table, not a packed position.
    cave_grid[4][4].special = 1;
    // Set so that the test can see the command take the player out of this mode.
    player->wild_mode = TRUE;
    do_cmd_go_down();
    EXPECT_FALSE(player->wild_mode);
    EXPECT_EQ(player->wilderness_x, void_exit_table[1].wild_x);
    EXPECT_EQ(player->wilderness_y, void_exit_table[1].wild_y);
    EXPECT_EQ(player->px, 10);
    EXPECT_EQ(player->py, 35);
    EXPECT_EQ(player->oldpy, 35);
    EXPECT_EQ(dun_level, 0);
    EXPECT_EQ(current_dungeon_idx, 0);
    EXPECT_TRUE(player->leaving);

    // Only the table's rows lead anywhere.
    reset();
    player->py = player->px = 4;
    cave_set_feat(4, 4, FEAT_BETWEEN2);
    // The count is the first index past the table's end, the nearest value that must be refused.
    cave_grid[4][4].special = VOID_EXIT_COUNT;
    do_cmd_go_down();
    EXPECT_FALSE(player->leaving);
    EXPECT_EQ(dun_level, 10);
}

TEST_F(stairs, a_quest_entrance_leads_into_its_quest) {
    // The entrance names a quest of the table.
    const s16 saved_quests = max_q_idx;
    // With four entries, index 3 is the last one the entrance may name.
    max_q_idx = 4;
    reset();
    cave_set_feat(4, 4, FEAT_QUEST_ENTER);
    cave_grid[4][4].special = 3;
    do_cmd_go_down();
    EXPECT_EQ(player->inside_quest, 3);
    EXPECT_EQ(dun_level, 1);
    // The entrance grid is remembered in the old position.
    EXPECT_EQ(player->oldpy, 4);
    EXPECT_EQ(player->oldpx, 4);
    EXPECT_TRUE(player->leaving);
    EXPECT_TRUE(shown().empty());

    // The way out returns to the surface.
    reset();
    // This half relies on the first: reset() leaves inside_quest at 3, and the exit moves that
    // number into leaving_quest.
    cave_set_feat(4, 4, FEAT_QUEST_EXIT);
    cave_grid[4][4].special = 0;
    do_cmd_go_up();
    EXPECT_EQ(leaving_quest, 3);
    EXPECT_EQ(player->inside_quest, 0);
    EXPECT_EQ(dun_level, 0);
    EXPECT_TRUE(player->leaving);
    // TearDown does not cover the quest count, so the test puts it back itself.
    max_q_idx = saved_quests;
}

// Travel between levels leaves from any grid, but not past the dungeon's ends nor where the level forbids.
TEST_F(stairs, travel_between_levels) {
    // A null message means that the command says nothing at all. Levels 20 and 1 are the two ends
    // of dungeon type 1, where travel stops in silence. On a flat level the command falls through
    // to the usual answer for plain floor.
    struct travel_case {
        bool down;
        int depth;
        u32 flags1, flags2;
        int depth_after;
        const char* said;
    } cases[] = {
        {true, 10, 0, 0, 11, "You enter a maze of down staircases."},
        {false, 10, 0, 0, 9, "You enter a maze of up staircases."},
        {true, 20, 0, 0, 20, nullptr},
        {false, 1, 0, 0, 1, nullptr},
        {true, 10, 0, DF2_NO_EASY_MOVE, 10, "Some powerful force prevents you from teleporting."},
        {true, 10, DF1_FLAT, 0, 10, "I see no down staircase here."},
    };
    for (const travel_case& c : cases) {
        SCOPED_TRACE(c.depth_after);
        reset();
        dun_level = s16(c.depth);
        level_flags1 = c.flags1;
        level_flags2 = c.flags2;
        // The running state is what allows the travel, as the grid under the player is plain floor
        // in each row.
        player->prob_travel = 20;
        if (c.down)
            do_cmd_go_down();
        else
            do_cmd_go_up();
        EXPECT_EQ(dun_level, c.depth_after);
        // The level is left just when the depth changes, so a refused travel must not set the
        // flag.
        EXPECT_EQ(bool(player->leaving), c.depth_after != c.depth);
        if (c.said) {
            EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
    level_flags1 = level_flags2 = 0;
}

// A staircase up out of a dungeon type leads into the type its special names, at the depth the old
// level's description file gives below that type's first level.
TEST_F(stairs, a_staircase_up_leads_into_the_type_it_names) {
    temp_dir dungeons;
    // The 4 counts from the first level of the type entered: type 2 starts at 30, so the player
    // arrives at 34.
    dungeons.write("dun1.9", "L:4\n");
    char* saved_dir = OSTVALE_DIR_DNGN;
    // The global now points into the temporary directory's own path string, so it must be restored
    // before that object goes out of scope.
    OSTVALE_DIR_DNGN = dungeons.path.data();
    reset();
    cave_set_feat(4, 4, FEAT_LESS);
    cave_grid[4][4].special = 2;
    do_cmd_go_up();
    EXPECT_EQ(current_dungeon_idx, 2);
    EXPECT_EQ(dun_level, 34);
    EXPECT_TRUE(connect_down_stair);
    OSTVALE_DIR_DNGN = saved_dir;
}

} // namespace
