// Moving the player to a grid, trading places with a monster there, unless the continuum is fixed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "magic/swap_position.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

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

    s16 m_idx = world.add(1, 3, 9);
    swap_position(3, 9);
    EXPECT_EQ(player->px, 9);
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
    player->resist_continuum = FALSE;
}

} // namespace
