// Grids lit by light-carrying monsters: only grids in view, not past 21 grids, walls only from a
// monster in view.
#include <gtest/gtest.h>

#include <vector>

#include "cave/view.h"
#include "cave/view_plane.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/map_picture.h"

namespace {

// The tests draw a small map, put light-carrying monsters on it, and run update_view and then
// update_monster_light, because the light depends on which grids are already known to be in view.
// The result is read back as the set of grids flagged CAVE_MLIT, mostly next to the count in
// lite_n. The fixture points the global race and monster tables at its own short vectors, and
// TearDown forgets the light before taking them away. A map must exist before add_monster is
// called, since that writes into cave_grid.
struct MonsterLight : testing::Test {
    std::vector<monster_race> races = std::vector<monster_race>(3);
    std::vector<monster_type> monsters = std::vector<monster_type>(8);
    void SetUp() override {
        // Race 1 carries light; race 2 keeps empty flags and serves as the race without light.
        races[1].flags9 = RF9_HAS_LITE;
        r_info = races.data();
        max_r_idx = 3;
        m_list = monsters.data();
        max_m_idx = 8;
        // Slot 0 stays unused because an m_idx of 0 on a grid means no monster, so the first one
        // added gets index 1.
        m_max = 1;
    }
    void TearDown() override {
        forget_monster_light();
        m_list = nullptr;
        max_m_idx = 0;
        m_max = 1;
        r_info = nullptr;
        max_r_idx = 0;
    }
    // Links monster and grid in both directions. The distance cdis is taken as given and not
    // worked out from the positions, so a case can claim 22 grids on a map seven wide.
    void add_monster(int y, int x, int r_idx, int cdis) {
        monster_type& m = monsters[m_max];
        m.r_idx = static_cast<s16>(r_idx);
        m.fy = static_cast<byte>(y);
        m.fx = static_cast<byte>(x);
        m.cdis = static_cast<byte>(cdis);
        cave_grid[y][x].m_idx = m_max;
        m_max++;
    }
};

} // namespace

TEST_F(MonsterLight, OutOfViewMonsterLightsFloorsNotWalls) {
    map_picture map({
        "#######",
        "#@....#",
        "####.##",
        "####.##",
        "#######",
    });
    add_monster(3, 4, 1, 3);
    update_view();
    update_monster_light();
    EXPECT_FALSE(cave_info_shown(3, 4) & CAVE_VIEW);
    // The monster at row 3 reaches rows 2 to 4 and columns 3 to 5. Of these only the floor at
    // (2,4) is in the player's view; its own grid is not.
    EXPECT_EQ(map.show(CAVE_MLIT), "-------\n"
                                   "-------\n"
                                   "----.--\n"
                                   "-------\n"
                                   "-------\n");
    EXPECT_EQ(map.show(CAVE_SEEN), map.show(CAVE_MLIT));
    EXPECT_EQ(lite_n, 1);
}

TEST_F(MonsterLight, MonsterInViewLightsWallsToo) {
    map_picture map({
        "#######",
        "#@....#",
        "####.##",
        "####.##",
        "#######",
    });
    add_monster(2, 4, 1, 3);
    update_view();
    update_monster_light();
    // From (2,4) the light would also reach row 3, but that row is out of view and stays dark.
    EXPECT_EQ(map.show(CAVE_MLIT), "-------\n"
                                   "---...-\n"
                                   "---#.#-\n"
                                   "-------\n"
                                   "-------\n");
}

TEST_F(MonsterLight, ReachRaceAndBlindness) {
    struct {
        int r_idx, cdis;
        bool blind, wild;
        int lit;
    } cases[] = {
        {1, 2, false, false, 9},  // all nine grids around it
        {1, 21, false, false, 9}, // at the edge of its reach
        {1, 22, false, false, 0}, // too far away
        {2, 2, false, false, 0},  // a race without light
        {1, 2, true, false, 0},   // a blind player sees no light
        {1, 2, false, true, 0},   // nothing is computed on the overview map
    };
    for (const auto& c : cases) {
        map_picture map({
            ".......",
            ".......",
            ".......",
            "...@...",
        });
        add_monster(1, 3, c.r_idx, c.cdis);
        // The view is computed before the blind and wild flags are set, so only the light update
        // meets them.
        update_view();
        player->blind = c.blind;
        player->wild_mode = c.wild;
        update_monster_light();
        int lit = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                lit += (cave_grid[y][x].info & CAVE_MLIT) != 0;
        EXPECT_EQ(lit, c.lit) << c.cdis << " " << c.r_idx;
        EXPECT_EQ(lite_n, c.lit);
        forget_monster_light();
        // Assigning the same eight elements does not reallocate the vector, so m_list stays valid.
        monsters.assign(8, monster_type{});
        m_max = 1;
    }
}

TEST_F(MonsterLight, LightFollowsTheMonster) {
    map_picture map({
        "...........",
        "...........",
        ".....@.....",
    });
    add_monster(0, 1, 1, 4);
    update_view();
    update_monster_light();
    EXPECT_TRUE(cave_grid[0][0].info & CAVE_MLIT);
    // It walks away to the other side: the old grids are dark again, unless still beside it.
    cave_grid[0][1].m_idx = 0;
    // Column 9 mirrors column 1 about the player in column 5, so cdis can stay 4.
    monsters[1].fx = 9;
    cave_grid[0][9].m_idx = 1;
    update_monster_light();
    EXPECT_EQ(map.show(CAVE_MLIT), "--------...\n"
                                   "--------...\n"
                                   "-----------\n");
    EXPECT_EQ(map.show(CAVE_SEEN), map.show(CAVE_MLIT));
    EXPECT_EQ(lite_n, 6);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            EXPECT_FALSE(cave_grid[y][x].info & CAVE_TEMP);
}
