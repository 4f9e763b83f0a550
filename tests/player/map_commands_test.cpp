// The map commands on fixture grids: stairs, doors, tunnels, searching mode and resting, with their
// messages and energy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/cave_info.h"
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

// Runs the player's map commands on a 5 by 5 floor with the player in the middle, at (2, 2), and
// compares grids, messages and energy. A test sets a feature beside the player, gives the
// direction in command_dir and calls the command: 6 means (2, 3) on the right, 4 means (2, 1) on
// the left. The commands work on globals, so SetUp lays the floor and wipes the player record, and
// TearDown clears the stair, rest and repeat state. The digging tests build on this fixture with
// their own wall texts and tool.
struct map_commands : testing::Test {
    cave_fixture cave;
    headless_session session;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 5; x++) {
                cave_set_feat(y, x, FEAT_FLOOR);
                // The mark says that the player knows the grid. Without it tunnelling answers that
                // nothing is seen there.
                cave_grid[y][x].info |= CAVE_MARK;
            }
        player->py = player->px = 2;
        dun_level = 3;
        // With these options off the commands take their plain course, led by the direction a test
        // gives.
        confirm_stairs = FALSE;
        easy_open = easy_disarm = FALSE;
        autosave_l = FALSE;
        energy_use = 0;
    }
    void TearDown() override {
        // These globals outlive the fixture, so a connected stair or a rest left on would leak
        // into the next test.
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
        // Starts at 100 so that a 0 afterwards proves that the stairs gave the energy back.
        energy_use = 100;
        if (c.down)
            do_cmd_go_down();
        else
            do_cmd_go_up();
        EXPECT_EQ(dun_level, c.depth_after) << c.feat;
        // Comparing the whole list also proves that there was no second message.
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        bool moved = c.depth_after != 3;
        EXPECT_EQ(bool(player->leaving), moved);
        if (moved) {
            EXPECT_EQ(energy_use, 0) << "taking stairs costs nothing";
            // The stair asked for leads back: going down asks for an up stair on arrival, and
            // going up for a down stair.
            EXPECT_TRUE(c.down ? connect_up_stair : connect_down_stair) << "a connected stair is asked for";
        }
    }
}

// A staircase whose special names a dungeon type leads into that type: at its top, at its bottom from
// its exit, or nowhere for a player below its level or when a script refuses.
TEST_F(map_commands, a_staircase_naming_a_dungeon_leads_into_it) {
    // Texts are found by offset. Offset 0 is a lone terminator, so text = 1 below points at the
    // dungeon's name.
    char text[] = "\0the Deeps";
    std::vector<dungeon_info_type> types(2);
    types[1].text = 1;
    types[1].mindepth = 5;
    types[1].maxdepth = 9;
    types[1].min_plev = 3;
    // The first pair is the entrance and the second the exit on the wilderness map. A player at
    // (1, 1) arrives at the top, depth 5; one at (6, 4) arrives at the bottom, depth 9.
    types[1].ix = 1, types[1].iy = 1;
    types[1].ox = 6, types[1].oy = 4;
    // The globals will point into local variables, so the old values must be put back before the
    // test returns. The checks below are EXPECT and not ASSERT for this reason: an ASSERT that
    // fails would return early and leave them dangling.
    dungeon_info_type* old_info = d_info;
    char* old_text = d_text;
    u16 old_max = max_d_idx;
    d_info = types.data();
    d_text = text;
    max_d_idx = 2;
    struct entry_case {
        int lev, wild_x, wild_y;
        bool refused_by_script;
        int depth_after, dungeon_after;
        const char* said;
    } cases[] = {
        {3, 1, 1, false, 5, 1, "You go into the Deeps"},
        {3, 6, 4, false, 9, 1, "You go into the Deeps"},
        {2, 1, 1, false, 0, 0, "You don't feel yourself experienced enough to go there..."},
        {3, 1, 1, true, 0, 0, nullptr},
    };
    for (const entry_case& c : cases) {
        shown_clear();
        // Removes the refusing hook of an earlier case, which would otherwise close the dungeon to
        // later ones.
        clear_hook_lists();
        // A hook that returns true refuses the entry; no message of its own is expected then.
        if (c.refused_by_script)
            add_hook(
                HOOK_ENTER_DUNGEON, [](const char*) { return true; }, "test refuse");
        dun_level = 0;
        current_dungeon_idx = 0;
        player->leaving = FALSE;
        player->lev = s16(c.lev);
        player->wilderness_x = c.wild_x;
        player->wilderness_y = c.wild_y;
        cave_set_feat(2, 2, FEAT_MORE);
        // The special value of the stair grid is the index of the dungeon type it leads to.
        cave_grid[2][2].special = 1;
        do_cmd_go_down();
        EXPECT_EQ(dun_level, c.depth_after) << c.lev << " " << c.wild_x;
        EXPECT_EQ(current_dungeon_idx, c.dungeon_after) << c.lev << " " << c.wild_x;
        EXPECT_EQ(bool(player->leaving), c.dungeon_after != 0);
        // The staircase message comes first even when the entry is then refused; the refusal or
        // the dungeon's own text follows it.
        std::vector<std::string> said{"You enter a maze of down staircases."};
        if (c.said) said.push_back(c.said);
        EXPECT_EQ(shown(), said);
    }
    clear_hook_lists();
    cave_grid[2][2].special = 0;
    current_dungeon_idx = 0;
    d_info = old_info;
    d_text = old_text;
    max_d_idx = old_max;
}

TEST_F(map_commands, doors_open_and_close) {
    cave_set_feat(2, 3, FEAT_DOOR_HEAD);
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_OPEN);
    EXPECT_EQ(energy_use, 100);

    energy_use = 0;
    // The direction is given anew before each command, so that no step relies on what the last one
    // left in it.
    command_dir = 6;
    do_cmd_close();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_DOOR_HEAD);
    EXPECT_EQ(energy_use, 100);

    shown_clear();
    energy_use = 0;
    command_dir = 4;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to open."});
    // A try at a grid without a door costs no energy.
    EXPECT_EQ(energy_use, 0);

    // Door values count up from FEAT_DOOR_HEAD: up to +7 the door can be locked, with +7 the
    // strongest lock, and from +8 on it is stuck and does not open by hand.
    cave_set_feat(2, 3, FEAT_DOOR_HEAD + 8);
    shown_clear();
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"The door appears to be stuck."});
}

TEST_F(map_commands, tunnelling_needs_a_digger_and_clears_the_wall) {
    // The fixture gives the wall just the flags digging looks at; the tunnelable one lets it give
    // way.
    cave.set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_TUNNELABLE);
    cave_set_feat(2, 3, FEAT_WALL_EXTRA);
    cave_grid[2][3].info |= CAVE_MARK;
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(shown(), std::vector<std::string>{"You need to have a shovel or pick in your tool slot."});
    EXPECT_EQ(energy_use, 0);

    // A nonzero kind makes the slot count as filled, and the type makes the thing in it a digger.
    player->inventory_real[INVEN_TOOL].k_idx = 1;
    player->inventory_real[INVEN_TOOL].tval = TV_DIGGING;
    player->skill_dig = 5000; // beyond every roll
    shown_clear();
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_FLOOR);
    EXPECT_EQ(shown(), std::vector<std::string>{"You have finished the tunnel."});
    EXPECT_EQ(energy_use, 100);

    // The grid just dug is floor now. The command turns it down with its own words, which differ
    // from those tunnel_at uses for a floor grid.
    shown_clear();
    command_dir = 6;
    do_cmd_tunnel();
    EXPECT_EQ(shown(), std::vector<std::string>{"You cannot tunnel through air."});
}

TEST_F(map_commands, searching_mode_and_resting) {
    do_cmd_toggle_search();
    EXPECT_TRUE(player->searching);
    EXPECT_TRUE(player->update & PU_BONUS);

    // The count stands for the turns asked for: 20000 is cut to 9999. Searching is still on from
    // above, which lets the same call show that resting ends it.
    command_count = 20000;
    do_cmd_rest();
    EXPECT_EQ(resting, 9999) << "capped";
    EXPECT_FALSE(player->searching) << "resting ends searching";
    EXPECT_EQ(energy_use, 100);

    // Resting is set to 0 first, so that a rest begun in spite of the refusal would show.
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
    // The first spike takes a plain door past the lock values and the first stuck one, from +0 to
    // +9; the second adds one, to +10.
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_DOOR_HEAD + 9);
    // One spike is used up each time: 2 becomes 1.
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
    // A trap index without the found mark. The answer must be the same as for a bare floor, or the
    // command would give the hidden trap away.
    cave_grid[2][3].t_idx = 1; // not yet found
    shown_clear();
    command_dir = 6;
    do_cmd_disarm();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to disarm."});
    cave_grid[2][3].t_idx = 0;
}

// Digging on fixture grids: each kind of grid against a skill that always or never wins, the hopeless
// and the slow repeat, and what the dug grid becomes.
struct digging : map_commands {
    // The offsets used below follow from the lengths: both wall texts have 16 letters and a
    // terminator, so they start at 1 and 1 + 17 = 18, and the door's text at 18 + 17 = 35. A
    // change to one text moves those after it.
    char texts[64] = "\0the wall resists\0the trees resist\0a door's text\0";
    void SetUp() override {
        // Must come first: it wipes the player record, which would take away the tool given below.
        map_commands::SetUp();
        f_text = texts;
        for (int feat : {FEAT_WALL_EXTRA, FEAT_MAGMA_H, FEAT_RUBBLE, FEAT_PERM_SOLID, FEAT_SECRET})
            cave.features[feat].tunnel = 1;
        cave.features[FEAT_TREES].tunnel = 18;
        cave.features[FEAT_DOOR_HEAD].tunnel = 35;
        for (int feat : {FEAT_WALL_EXTRA, FEAT_MAGMA_H, FEAT_RUBBLE, FEAT_SECRET, FEAT_TREES})
            cave.set_flags(feat, FF1_NO_WALK | FF1_TUNNELABLE);
        // Tunnelable as well, so that its refusal comes from the permanent flag and not from a
        // missing one.
        cave.set_flags(FEAT_PERM_SOLID, FF1_NO_WALK | FF1_TUNNELABLE | FF1_PERMANENT);
        player->inventory_real[INVEN_TOOL].k_idx = 1;
        player->inventory_real[INVEN_TOOL].tval = TV_DIGGING;
        // The quick generator is switched off so that rolls come from the state seeded here, and
        // the counts in these tests are the same on each run.
        Rand_quick = FALSE;
        rand_seed_state(5);
    }
    void TearDown() override {
        Rand_quick = TRUE;
        // The text belongs to this fixture object, so the global pointer is dropped before the
        // object goes.
        f_text = nullptr;
        map_commands::TearDown();
    }
    // Sets the grid to the right of the player and marks it as known, as tunnelling requires.
    void wall(int feat) {
        cave_set_feat(2, 3, feat);
        cave_grid[2][3].info |= CAVE_MARK;
    }
};

TEST_F(digging, each_grid_gives_way_to_a_strong_digger) {
    struct dig_case {
        int feat;
        int becomes;
        const char* said;
    } cases[] = {
        {FEAT_WALL_EXTRA, FEAT_FLOOR, "You have finished the tunnel."},
        {FEAT_TREES, FEAT_GRASS, "You have cleared away the trees."},
        {FEAT_MAGMA_H, FEAT_FLOOR, "You have found something!"},
        {FEAT_RUBBLE, FEAT_FLOOR, "You have removed the rubble."},
        {FEAT_SECRET, FEAT_FLOOR, "You have finished the tunnel."},
    };
    player->skill_dig = 5000;
    for (const dig_case& c : cases) {
        SCOPED_TRACE(c.said);
        shown_clear();
        wall(c.feat);
        // A secret door shows as the wall it imitates. The check below wants the disguise gone
        // once it is dug.
        cave_grid[2][3].mimic = c.feat == FEAT_SECRET ? FEAT_WALL_EXTRA : 0;
        energy_use = 0;
        // False means that no further try is wanted, as the dig is finished.
        EXPECT_FALSE(tunnel_at(2, 3, 6));
        EXPECT_EQ(cave_grid[2][3].feat, c.becomes);
        // Only the first message is compared, which leaves room for more after it.
        EXPECT_EQ(shown().at(0), c.said);
        EXPECT_EQ(energy_use, 100);
        EXPECT_FALSE(cave_grid[2][3].info & CAVE_MARK) << "the dug grid is seen afresh";
        EXPECT_EQ(cave_grid[2][3].mimic, 0);
    }
}

TEST_F(digging, what_cannot_be_dug_costs_nothing_or_says_so) {
    // Three refusals are free, while the permanent wall takes the turn: it resists with its own
    // text and costs 100. The door is not tunnelable here, and its text alone is the answer.
    struct refusal {
        int feat;
        bool marked;
        const char* said;
        int energy;
    } cases[] = {
        {FEAT_WALL_EXTRA, false, "You see nothing there.", 0},
        {FEAT_FLOOR, true, "You see nothing there to tunnel.", 0},
        {FEAT_DOOR_HEAD, true, "a door's text", 0},
        {FEAT_PERM_SOLID, true, "the wall resists", 100},
    };
    // With this skill no refusal can be put down to a lost roll.
    player->skill_dig = 5000;
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.said);
        shown_clear();
        cave_set_feat(2, 3, c.feat);
        if (c.marked)
            cave_grid[2][3].info |= CAVE_MARK;
        else
            cave_grid[2][3].info &= ~u16(CAVE_MARK);
        energy_use = 0;
        EXPECT_FALSE(tunnel_at(2, 3, 6));
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        EXPECT_EQ(energy_use, c.energy);
        EXPECT_EQ(cave_grid[2][3].feat, c.feat);
    }
}

// A failed dig asks for a repeat; now and then it says the work is slow, or hopeless (and stops).
TEST_F(digging, a_weak_digger_hears_it_will_take_time_or_is_hopeless) {
    // The two skills lie on either side of the trees' threshold of 10. Neither ever wins, but at
    // 10 the warning still asks for more tries, while at 9 it ends them.
    struct weak_case {
        int skill;
        const char* warning;
        bool more_after_warning;
    } cases[] = {
        {10, "This will take some time.", true},
        {9, "You fail to make even the slightest of progress.", false},
    };
    for (const weak_case& c : cases) {
        SCOPED_TRACE(c.warning);
        wall(FEAT_TREES);
        player->skill_dig = s16(c.skill); // 10 + a roll never falls below 10
        int warned = 0;
        // 2 % of 400 tries makes about 8 warnings, well inside the bounds of 1 to 29 checked
        // below.
        for (int i = 0; i < 400; i++) {
            shown_clear();
            bool more = tunnel_at(2, 3, 6);
            std::vector<std::string> said = shown();
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0], "the trees resist");
            // The warning comes after the resisting text, so it is looked for at the end. A try
            // without it must ask for another.
            if (said.back() == c.warning) {
                warned++;
                EXPECT_EQ(more, c.more_after_warning);
            } else {
                EXPECT_TRUE(more);
            }
        }
        EXPECT_EQ(cave_grid[2][3].feat, FEAT_TREES);
        EXPECT_GT(warned, 0) << "2 % of the tries";
        EXPECT_LT(warned, 30);
    }
}

// Hacking at trees that will not give way sometimes turns up what is hidden nearby.
TEST_F(digging, failing_at_trees_searches_now_and_then) {
    wall(FEAT_TREES);
    // Exactly the threshold, so that each dig fails and the trees stay for the next one.
    player->skill_dig = 10;
    player->skill_srh = 100;
    cave_info_add(2, 2, CAVE_SEEN); // searching in the dark finds a tenth as much
    // A trap diagonally next to the player, not yet found, for the search to turn up.
    cave_grid[1][1].t_idx = 1;
    int digs = 0;
    // The limit of 100 ends the loop if no search ever finds the trap; the check after it then
    // fails instead of the test hanging.
    while (!(cave_grid[1][1].info & CAVE_TRDT) && digs < 100) {
        shown_clear();
        tunnel_at(2, 3, 6);
        digs++;
    }
    EXPECT_TRUE(cave_grid[1][1].info & CAVE_TRDT);
    EXPECT_GT(digs, 1) << "not on every failure";
    EXPECT_EQ(shown().back(), "You have found a trap.");
    cave_grid[1][1].t_idx = 0;
}

TEST_F(map_commands, locks_are_picked_by_skill_and_broken_doors_stay_open) {
    cave_set_feat(2, 3, FEAT_DOOR_HEAD + 7);
    cave_info_add(2, 2, CAVE_SEEN);     // picking a lock in the dark takes ten times the skill
    player->lev = player->max_plv = 50; // the experience of the pick says nothing more
    player->skill_dis = 200;
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"You have picked the lock."});
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_OPEN);

    // The strongest lock with little skill: 2 % a try, each failure asking for another.
    player->skill_dis = 20;
    Rand_quick = FALSE;
    rand_seed_state(3);
    int failed = 0;
    for (int i = 0; i < 50; i++) {
        // Locked again before each try, since a try that succeeds leaves the door open.
        cave_set_feat(2, 3, FEAT_DOOR_HEAD + 7);
        // True means that the lock held and another try is wanted.
        if (open_door_step(2, 3)) failed++;
    }
    Rand_quick = TRUE;
    // At 2 % a try about 49 of 50 should fail, so 40 leaves a wide margin.
    EXPECT_GE(failed, 40);

    cave_set_feat(2, 3, FEAT_BROKEN);
    shown_clear();
    energy_use = 0;
    command_dir = 6;
    do_cmd_close();
    EXPECT_EQ(shown(), std::vector<std::string>{"The door appears to be broken."});
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_BROKEN);
    // Unlike opening where there is no door, trying to close a broken one takes the turn.
    EXPECT_EQ(energy_use, 100);
}

TEST_F(map_commands, altering_opens_doors_and_disarming_a_monster_trap_leaves_plain_floor) {
    cave_set_feat(2, 3, FEAT_DOOR_HEAD);
    command_dir = 6;
    do_cmd_alter();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_OPEN);
    EXPECT_EQ(energy_use, 100);

    // Each entry of the mix is set to plain floor, so that whichever one replaces the trap, the
    // result is known.
    for (s16& feat : floor_mix)
        feat = FEAT_FLOOR;
    cave_set_feat(2, 1, FEAT_MON_TRAP);
    // Values other than 0, so that the zeros below prove that disarming cleared both.
    cave_grid[2][1].special = 7;
    cave_grid[2][1].special2 = 9;
    cave_info_add(2, 1, CAVE_GLOW);
    shown_clear();
    command_dir = 4;
    do_cmd_disarm();
    EXPECT_EQ(shown(), std::vector<std::string>{"You disarm the monster trap."});
    EXPECT_EQ(cave_grid[2][1].feat, FEAT_FLOOR);
    EXPECT_EQ(cave_grid[2][1].special, 0);
    EXPECT_EQ(cave_grid[2][1].special2, 0);
    EXPECT_TRUE(cave_grid[2][1].info & CAVE_GLOW) << "nothing else of the grid changes";
}

} // namespace
