// Moving the player to a grid, trading places with a monster there, unless the continuum is fixed; and
// trading places with a monster by teleport in a direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "player/inscriptions.h"
#include "magic/swap_position.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Swaps run on the shared player, cave_grid and m_list, with coordinates given as row, then
// column. Before a test, message recording starts, floor is laid and the player is put at (5, 5).
// TearDown only stops the recording, so a test that changes a player flag, the target or a table
// entry has to put it back itself.
struct swap_position_test : testing::Test {
    monster_fixture world;
    void SetUp() override {
        shown_start();
        world.floor(1, 1, 10, 20);
        player->py = 5;
        player->px = 5;
    }
    void TearDown() override { shown_stop(); }
};

TEST_F(swap_position_test, the_player_moves_and_a_monster_there_takes_the_old_grid) {
    swap_position(3, 8);
    EXPECT_EQ(player->py, 3);
    EXPECT_EQ(player->px, 8);

    // The monster stands one column east of the player, who is now at (3, 8), so the swap must
    // leave it on (3, 8).
    s16 m_idx = world.add(1, 3, 9);
    swap_position(3, 9);
    EXPECT_EQ(player->px, 9);
    // The position is kept twice, as an index in the grid and as fy and fx in the monster, and
    // both must agree after the swap.
    EXPECT_EQ(cave_grid[3][8].m_idx, m_idx);
    EXPECT_EQ(cave_grid[3][9].m_idx, 0);
    EXPECT_EQ(m_list[m_idx].fy, 3);
    EXPECT_EQ(m_list[m_idx].fx, 8);
}

TEST_F(swap_position_test, a_fixed_continuum_refuses) {
    player->resist_continuum = TRUE;
    swap_position(3, 8);
    EXPECT_EQ(player->py, 5);
    EXPECT_EQ(shown(), std::vector<std::string>{"The space-time continuum can't be disrupted."});
    // The fixture does not clear this flag, and left set it would refuse the swaps of later tests.
    player->resist_continuum = FALSE;
}

TEST_F(swap_position_test, teleport_swap_trades_places_with_the_monster_in_the_direction) {
    struct row {
        const char* label;
        int dir;
        bool target;
        int ty, tx;
    } cases[] = {
        {"a step east", 6, false, 5, 6},
        {"a step north-west", 7, false, 4, 4},
        {"the current target", 5, true, 8, 12},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous row left the player on its target grid.
        player->py = player->px = 5;
        s16 m_idx = world.add(1, c.ty, c.tx);
        // With -1 here, direction 5 goes to target_row and target_col, (8, 12) in the last row;
        // the other rows step from (5, 5) by keypad direction.
        target_who = c.target ? -1 : 0;
        target_row = static_cast<s16>(c.ty);
        target_col = static_cast<s16>(c.tx);
        teleport_swap(c.dir);
        EXPECT_EQ(player->py, c.ty);
        EXPECT_EQ(player->px, c.tx);
        EXPECT_EQ(cave_grid[5][5].m_idx, m_idx);
        EXPECT_EQ(cave_grid[c.ty][c.tx].m_idx, 0);
        EXPECT_EQ(m_list[m_idx].fy, 5);
        EXPECT_EQ(m_list[m_idx].fx, 5);
        // The swapped monster now stands on (5, 5), where the next row puts the player again.
        delete_monster_idx(m_idx);
    }
    target_who = 0;
}

TEST_F(swap_position_test, teleport_swap_refusals_move_nothing) {
    struct row {
        const char* label;
        int dir;
        bool continuum, resists;
        const char* message; // nullptr: refused silently
    } cases[] = {
        {"an empty grid", 4, false, false, "You can't trade places with that!"},
        {"a race that resists teleportation", 6, false, true, "Your teleportation is blocked!"},
        {"a fixed continuum", 6, true, false, "The space-time continuum can't be disrupted."},
        // A direction from a script outside the keypad indexes nothing.
        {"direction 10", 10, false, false, nullptr},
        {"direction -1", -1, false, false, nullptr},
    };
    // One monster to the east serves every row: direction 6 finds it, while direction 4 finds the
    // empty grid (5, 4).
    s16 m_idx = world.add(1, 5, 6);
    monster_race saved = r_info[1];
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        player->resist_continuum = c.continuum;
        if (c.resists) r_info[1].flags3 |= RF3_RES_TELE;
        shown_clear();
        teleport_swap(c.dir);
        EXPECT_EQ(player->py, 5);
        EXPECT_EQ(player->px, 5);
        EXPECT_EQ(cave_grid[5][6].m_idx, m_idx);
        if (c.message) {
            EXPECT_EQ(shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(shown().empty());
        }
        // The race entry is shared, so the resistance flag must go before the next row, which
        // expects a different refusal.
        r_info[1] = saved;
        player->resist_continuum = FALSE;
    }
}

TEST_F(swap_position_test, teleport_swap_reads_the_inscription_the_player_lands_on) {
    inscription_info_type saved = inscription_info[3];
    std::snprintf(inscription_info[3].text, sizeof inscription_info[3].text, "%s", "of warding");
    s16 m_idx = world.add(1, 5, 6);
    cave_grid[5][6].inscription = 3;
    teleport_swap(6);
    EXPECT_EQ(m_list[m_idx].fx, 5);
    // Comparing the whole list also proves that the swap itself says nothing more.
    EXPECT_EQ(shown(), std::vector<std::string>{"There is an inscription here: of warding"});
    // The grid lets go of entry 3 before its old text returns.
    cave_grid[5][6].inscription = 0;
    inscription_info[3] = saved;
}

} // namespace
