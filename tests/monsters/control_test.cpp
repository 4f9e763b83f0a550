// The controlled monster's commands on a small room: nothing without control, its direction, picking up
// all but gold, dropping, its powers menu choosing the spell it casts next, abandoning it, and finding it
// again by its flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "interface/map_panel.h"
#include "monsters/control.h"
#include "monsters/monster_list.h"
#include "monsters/monster_spells.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Gives orders to a monster under the player's control on a small walled map, with scripted keys
// answering the prompts. Control is recorded twice, as the monster's index in player->control and
// as MFLAG_CONTROL on the monster, and SetUp sets both. A command returns whether it took the key,
// and its effects are read from energy_use, controlled_monster_spell, the object chains and the
// shown messages. Keys are typed before the command that reads them.
const std::vector<std::string> room = {
    "############", "#..........#", "#..@.......#", "#..........#", "############",
};
// Row 2, column 6 is open floor three grids right of the '@'; the grid below it is free as well,
// for a second monster.
constexpr int GY = 2, GX = 6;

// Fields are built in the order declared, so the session exists before the level and the race
// lookup, and it is torn down after them.
struct control : testing::Test {
    headless_session session;
    spell_level level{room};
    int golem_race = monster_fixture::race("Cave rat");
    s16 golem = 0;
    void SetUp() override {
        shown_start();
        rand_seed_state(2);
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        energy_use = 0;
        // -1 stands for no spell chosen, which is how a cancelled menu is told from a choice.
        controlled_monster_spell = -1;
        // Clears the race's spell words so that the powers menu lists only what a test adds.
        r_info[golem_race].flags4 = r_info[golem_race].flags5 = r_info[golem_race].flags6 = 0;
        golem = level.monster(golem_race, GY, GX);
        m_list[golem].mflag |= MFLAG_CONTROL;
        player->control = golem;
        player->control_dir = 0;
    }
    void TearDown() override {
        player->control = 0;
        controlled_monster_spell = -1;
        shown_stop();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    // Compares whole lines, so the wording has to match exactly.
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // Follows the chain of held objects from the monster through next_o_idx; index 0 ends it.
    int carried() const {
        int n = 0;
        for (s16 o = m_list[golem].hold_o_idx; o; o = o_list[o].next_o_idx)
            n++;
        return n;
    }
};

TEST_F(control, without_control_every_key_goes_to_the_player) {
    player->control = 0;
    for (bool (*command)() : {do_control_move, do_control_list_items, do_control_pick_up, do_control_drop_all,
                              do_control_powers}) {
        // False hands the key back to the player's own command.
        EXPECT_FALSE(command());
    }
    EXPECT_EQ(energy_use, 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(control, a_direction_for_its_next_move) {
    keys("{Escape}");
    // Escape still counts as taking the key, but it costs no energy and leaves the direction
    // alone.
    EXPECT_TRUE(do_control_move());
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(player->control_dir, 0);
    keys("4");
    EXPECT_TRUE(do_control_move());
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(player->control_dir, 4);
}

TEST_F(control, it_picks_up_all_but_gold) {
    const s16 coins = level.drop(TV_GOLD, GY, GX);
    const s16 sword = level.drop(TV_SWORD, GY, GX);
    const s16 potion = level.drop(TV_POTION, GY, GX);
    // Marked beforehand so that the pickup can be seen to clear it.
    o_list[sword].marked = 1;
    EXPECT_TRUE(do_control_pick_up());
    EXPECT_TRUE(said("You pick up all objects on the floor."));
    EXPECT_EQ(carried(), 2);
    // The coins must become the whole floor pile, with no link left to an object the monster now
    // holds.
    EXPECT_EQ(cave_grid[GY][GX].o_idx, coins);
    EXPECT_EQ(o_list[coins].next_o_idx, 0);
    // A held object names its holder and no longer has a floor position.
    for (s16 o : {sword, potion}) {
        EXPECT_EQ(o_list[o].held_m_idx, golem);
        EXPECT_EQ(o_list[o].marked, 0);
        EXPECT_EQ(o_list[o].iy, 0);
    }
    EXPECT_EQ(energy_use, 0);

    shown_clear();
    EXPECT_TRUE(do_control_pick_up()); // only the gold is left
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(carried(), 2);

    EXPECT_TRUE(do_control_drop_all());
    EXPECT_EQ(carried(), 0);
}

TEST_F(control, its_powers_choose_the_spell_of_its_next_turn) {
    // The first question is whether to abandon the monster; "n" goes on to its powers.
    keys("n");
    EXPECT_TRUE(do_control_powers());
    EXPECT_TRUE(said("You have no powers you can use."));
    EXPECT_EQ(energy_use, 0);

    r_info[golem_race].flags5 = 1u << 18 | 1u << 26; // Fire Bolt and Magic Missile
    keys("n{Escape}");
    EXPECT_TRUE(do_control_powers());
    EXPECT_EQ(controlled_monster_spell, -1);
    EXPECT_EQ(energy_use, 0);

    // The menu follows the bits upwards: "a" is bit 18 and "b" is bit 26. The spell number adds 32
    // because flags5 is the second word of 32 spells.
    keys("nb");
    EXPECT_TRUE(do_control_powers());
    EXPECT_EQ(controlled_monster_spell, MONSTER_SPELL_FIRST + 32 + 26);
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(player->control, golem);
}

TEST_F(control, abandoning_the_golem) {
    // The first "y" gives up control; the second answer decides whether the monster is removed,
    // and "n" leaves it standing.
    keys("yn");
    EXPECT_TRUE(do_control_powers());
    EXPECT_EQ(player->control, 0);
    ASSERT_TRUE(m_list[golem].r_idx);
    // Left on the map, it once kept its flag and was taken back at the next load.
    EXPECT_FALSE(m_list[golem].mflag & MFLAG_CONTROL);
    // Reconnecting searches by the flag, so a flag left behind would hand the monster back.
    EXPECT_FALSE(do_control_reconnect());

    // Abandoning cleared both records of control, so both are set again before the second try.
    m_list[golem].mflag |= MFLAG_CONTROL;
    player->control = golem;
    keys("yy");
    EXPECT_TRUE(do_control_powers());
    EXPECT_EQ(player->control, 0);
    EXPECT_FALSE(m_list[golem].r_idx);
    // The grid has to be freed too, or it would name a deleted monster.
    EXPECT_EQ(cave_grid[GY][GX].m_idx, 0);
}

TEST_F(control, reconnecting_takes_the_highest_flagged_monster) {
    const s16 other = level.monster(golem_race, GY + 1, GX);
    m_list[other].mflag |= MFLAG_CONTROL;
    // Cleared so that the index found below comes from the search and not from SetUp.
    player->control = 0;
    EXPECT_TRUE(do_control_reconnect());
    EXPECT_EQ(player->control, other);
    // With the higher one gone, the search has to fall back to the first monster.
    delete_monster_idx(other);
    player->control = 0;
    EXPECT_TRUE(do_control_reconnect());
    EXPECT_EQ(player->control, golem);
}

// Unlike a control of 0, a stale index still swallows the key, so it does not become a command of
// the player.
TEST_F(control, a_control_naming_no_live_monster_takes_the_key_and_does_nothing) {
    delete_monster_idx(golem);
    player->control = golem; // as a stale savefile or script value would leave it
    for (bool (*command)() :
         {do_control_list_items, do_control_pick_up, do_control_drop_all, do_control_powers})
        EXPECT_TRUE(command());
    EXPECT_EQ(energy_use, 0);
}

} // namespace
