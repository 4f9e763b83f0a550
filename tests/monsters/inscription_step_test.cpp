// Monsters stepping on the floor inscriptions themselves: the chasm takes a walker in mid-move and the
// pile under it, and the turn ends with nothing left naming the monster.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "interface/map_panel.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_view.h"
#include "objects/floor.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

int grids_naming(s16 m_idx) {
    int n = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 62; x++)
            n += cave_grid[y][x].m_idx == m_idx;
    return n;
}

// The chasm deleted the monster and the objects of the grid it walked onto while its step went on.
TEST(inscription_step, the_chasm_takes_a_walker_and_the_pile_it_walks_onto) {
    struct {
        const char* what;
        u32 flags7;
        bool falls;
    } cases[] = {{"a walker falls", 0, true}, {"a flyer goes on", RF7_CAN_FLY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_start();
        monster_fixture world;
        world.floor(1, 1, 30, 60);
        player->py = player->px = 10;
        player->mhp = player->chp = 50;
        panel_row_min = 0, panel_row_max = 65, panel_col_min = 0, panel_col_max = 197;
        for (int x = 11; x <= 20; x++)
            cave_grid[9][x].feat = cave_grid[11][x].feat = FEAT_WALL_EXTRA;
        int goblin = monster_fixture::race("Tunnel goblin");
        r_info[goblin].flags1 &= ~(RF1_RAND_25 | RF1_RAND_50 | RF1_FRIENDS);
        r_info[goblin].flags2 |= RF2_TAKE_ITEM;
        r_info[goblin].flags7 = c.flags7;
        cave_grid[10][11].inscription = 6;
        cave_grid[10][11].mana = 50;
        object_type loot{};
        object_prep(&loot, 1);
        ASSERT_NE(floor_carry(10, 11, &loot), 0);
        s16 m = world.add(goblin, 10, 12);
        m_list[m].csleep = 0;
        m_list[m].energy = 99;
        m_list[m].status = MSTATUS_ENEMY;
        update_monster_view(m, true);
        run_all_monster_turns();
        EXPECT_EQ(cave_grid[10][11].feat, FEAT_DARK_PIT);
        EXPECT_EQ(cave_grid[10][11].o_idx, 0);
        EXPECT_EQ(m_list[m].r_idx == 0, c.falls);
        EXPECT_EQ(grids_naming(m), c.falls ? 0 : 1);
        shown_stop();
    }
}

} // namespace
