// The map commands on fixture grids: stairs, doors, tunnels, searching mode and resting, with their
// messages and energy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "player/commands.h"
#include "player/map_commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"

namespace {

struct map_commands : testing::Test {
    cave_fixture cave;
    headless_session session;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 5; x++) {
                cave_set_feat(y, x, FEAT_FLOOR);
                cave_grid[y][x].info |= CAVE_MARK;
            }
        player->py = player->px = 2;
        dun_level = 3;
        confirm_stairs = FALSE;
        autosave_l = FALSE;
        energy_use = 0;
    }
    void TearDown() override {
        connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
        dun_level = 0;
        resting = 0;
        command_count = command_dir = 0;
        player_record_wipe();
        shown_stop();
    }
};

TEST_F(map_commands, stairs_take_the_player_to_the_next_level) {
    struct stair_case {
        int feat;
        bool down;
        int depth_after;
        const char* said;
    } cases[] = {
        {FEAT_MORE, true, 4, "You enter a maze of down staircases."},
        {FEAT_LESS, false, 2, "You enter a maze of up staircases."},
        {FEAT_WAY_MORE, true, 4, "You enter the next area."},
        {FEAT_FLOOR, true, 3, "I see no down staircase here."},
        {FEAT_FLOOR, false, 3, "I see no up staircase here."},
    };
    for (const stair_case& c : cases) {
        shown_clear();
        dun_level = 3;
        player->leaving = FALSE;
        connect_up_stair = connect_down_stair = FALSE;
        cave_set_feat(2, 2, c.feat);
        energy_use = 100;
        if (c.down) do_cmd_go_down();
        else do_cmd_go_up();
        EXPECT_EQ(dun_level, c.depth_after) << c.feat;
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        bool moved = c.depth_after != 3;
        EXPECT_EQ(bool(player->leaving), moved);
        if (moved) {
            EXPECT_EQ(energy_use, 0) << "taking stairs costs nothing";
            EXPECT_TRUE(c.down ? connect_up_stair : connect_down_stair) << "a connected stair is asked for";
        }
    }
}

TEST_F(map_commands, doors_open_and_close) {
    cave_set_feat(2, 3, FEAT_DOOR_HEAD);
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_OPEN);
    EXPECT_EQ(energy_use, 100);

    energy_use = 0;
    command_dir = 6;
    do_cmd_close();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_DOOR_HEAD);
    EXPECT_EQ(energy_use, 100);

    shown_clear();
    energy_use = 0;
    command_dir = 4;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to open."});
    EXPECT_EQ(energy_use, 0);

    cave_set_feat(2, 3, FEAT_DOOR_HEAD + 8);
    shown_clear();
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"The door appears to be stuck."});
}

TEST_F(map_commands, tunnelling_needs_a_digger_and_clears_the_wall) {
    cave.set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_TUNNELABLE);
    cave_set_feat(2, 3, FEAT_WALL_EXTRA);
    cave_grid[2][3].info |= CAVE_MARK;
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(shown(), std::vector<std::string>{"You need to have a shovel or pick in your tool slot."});
    EXPECT_EQ(energy_use, 0);

    player->inventory_real[INVEN_TOOL].k_idx = 1;
    player->inventory_real[INVEN_TOOL].tval = TV_DIGGING;
    player->skill_dig = 5000; // beyond every roll
    shown_clear();
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_FLOOR);
    EXPECT_EQ(shown(), std::vector<std::string>{"You have finished the tunnel."});
    EXPECT_EQ(energy_use, 100);

    shown_clear();
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(shown(), std::vector<std::string>{"You cannot tunnel through air."});
}

TEST_F(map_commands, searching_mode_and_resting) {
    do_cmd_toggle_search();
    EXPECT_TRUE(player->searching);
    EXPECT_TRUE(player->update & PU_BONUS);

    command_count = 20000;
    do_cmd_rest();
    EXPECT_EQ(resting, 9999) << "capped";
    EXPECT_FALSE(player->searching) << "resting ends searching";
    EXPECT_EQ(energy_use, 100);

    player->necro_flags = NECRO_UNDEAD;
    resting = 0;
    shown_clear();
    do_cmd_rest();
    EXPECT_EQ(shown(), std::vector<std::string>{"Resting is impossible while undead!"});
    EXPECT_EQ(resting, 0);
}

TEST_F(map_commands, spikes_jam_doors) {
    cave_set_feat(2, 3, FEAT_DOOR_HEAD);
    command_dir = 6;
    do_cmd_spike();
    EXPECT_EQ(shown(), std::vector<std::string>{"You have no spikes!"});

    object_type& spikes = player->inventory_real[0];
    spikes.k_idx = 1;
    spikes.tval = TV_SPIKE;
    spikes.number = 2;
    shown_clear();
    command_dir = 6;
    do_cmd_spike();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_DOOR_HEAD + 9);
    EXPECT_EQ(spikes.number, 1);
    EXPECT_EQ(energy_use, 100);
    command_dir = 6;
    do_cmd_spike();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_DOOR_HEAD + 10) << "each spike jams it harder";
}

TEST_F(map_commands, altering_empty_air_spends_the_turn) {
    command_dir = 6;
    do_cmd_alter();
    EXPECT_EQ(shown(), std::vector<std::string>{"You attack the empty air."});
    EXPECT_EQ(energy_use, 100);
}

TEST_F(map_commands, disarming_needs_a_known_trap) {
    command_dir = 6;
    do_cmd_disarm();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to disarm."});
    cave_grid[2][3].t_idx = 1; // not yet found
    shown_clear();
    command_dir = 6;
    do_cmd_disarm();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to disarm."});
    cave_grid[2][3].t_idx = 0;
}

} // namespace
