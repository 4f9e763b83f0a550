// The projection engine: where bolts and balls stop, the blast area, disintegration, lasting effects
// and the animation as the terminal records it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "cave/lasting_effects.h"
#include "cave/view.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "foundation/random.h"
#include "support/shown_messages.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"

namespace {

// The picture with every grid a lasting effect was laid on shown as '*'.
std::string effect_picture(const glyph_world& world) {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++)
            out += cave_grid[y][x].effect ? '*' : world.rows[y][x];
        out += '\n';
    }
    return out;
}

struct Projection : testing::Test {
    void SetUp() override {
        effects_free_all();
        project_time = 5;
        project_effect_flags = 0;
    }
    void TearDown() override { effects_free_all(); }
};

} // namespace

TEST_F(Projection, BallStopsBeforeTheWallAndFillsItsRings) {
    glyph_world world({
        "###########",
        "#.........#",
        "#.........#",
        "#.@.....#.#",
        "#.........#",
        "#.........#",
        "###########",
    });
    // Aimed at the pillar: the ball explodes on the grid before it, radius 2, walls included.
    EXPECT_FALSE(project(0, 2, 3, 8, 20, GF_FIRE, PROJECT_GRID | PROJECT_STAY | PROJECT_HIDE));
    // Centre (3, 7); the pillar itself is hit, the grids behind it are not.
    EXPECT_EQ(effect_picture(world), "###########\n"
                                     "#.....***.#\n"
                                     "#....****.#\n"
                                     "#.@..****.#\n"
                                     "#....****.#\n"
                                     "#.....***.#\n"
                                     "###########\n");
    EXPECT_EQ(effects[1].time, 5);
    EXPECT_EQ(effects[1].type, GF_FIRE);
    EXPECT_EQ(project_time, 0); // used up
}

TEST_F(Projection, BoltEntersTheGridItStopsOn) {
    glyph_world world({
        "#######",
        "#@...##",
        "#######",
    });
    project(0, 0, 1, 5, 10, GF_MISSILE, PROJECT_GRID | PROJECT_STAY | PROJECT_HIDE);
    EXPECT_EQ(effect_picture(world), "#######\n"
                                     "#@...*#\n"
                                     "#######\n");
}

TEST_F(Projection, BeamLeavesItsWholePath) {
    glyph_world world({
        "#######",
        "#@....#",
        "#######",
    });
    project(0, 0, 1, 5, 10, GF_ELEC, PROJECT_BEAM | PROJECT_GRID | PROJECT_STAY | PROJECT_HIDE);
    EXPECT_EQ(effect_picture(world), "#######\n"
                                     "#*****#\n"
                                     "#######\n");
}

TEST_F(Projection, DisintegrationClearsItsArea) {
    glyph_world world({
        "#######",
        "#.....#",
        "#.@.#.#",
        "#...#.#",
        "#######",
    });
    project(0, 1, 2, 4, 10, GF_DISINTEGRATE, PROJECT_GRID | PROJECT_HIDE);
    // The ball stops before the wall at (2, 4) and the wall within its radius is gone.
    EXPECT_EQ(cave_grid[2][4].feat, FEAT_FLOOR);
    EXPECT_EQ(cave_grid[3][4].feat, FEAT_FLOOR);
    EXPECT_EQ(cave_grid[0][3].feat, FEAT_WALL_EXTRA); // the level's outer ring stays
}

TEST_F(Projection, WideBallKeepsEveryGrid) {
    std::vector<std::string> rows(66, std::string(198, '.'));
    glyph_world world(rows);
    reset_player_at(33, 99);
    project(0, 30, 33, 99, 10, GF_MANA, PROJECT_JUMP | PROJECT_GRID | PROJECT_STAY | PROJECT_HIDE);
    int laid = 0;
    for (int y = 1; y < 65; y++)
        for (int x = 1; x < 197; x++)
            laid += cave_grid[y][x].effect != 0;
    EXPECT_GT(laid, 1024); // more than a list of 1024 would have held
    EXPECT_TRUE(cave_grid[3][99].effect);
}

TEST_F(Projection, AnimationStepsThroughTheVisibleGrids) {
    headless_session session;
    glyph_world world({
        "%%%%%%%%%%",
        "%*,,,,,,,%",
        "%%%%%%%%%%",
    });
    panel_row_min = panel_col_min = 0;
    update_panel_bounds();
    update_view();
    delay_factor = 1;
    session.take_calls();
    project(0, 0, 1, 6, 10, GF_MISSILE, PROJECT_KILL);
    int delays = 0;
    for (const std::string& call : session.take_calls())
        delays += call.rfind("xtra DELAY", 0) == 0;
    // Five steps of the missile, then one for the explosion of radius 0.
    EXPECT_EQ(delays, 6);
    delay_factor = 0;
}

TEST_F(Projection, AReflectingMonsterSendsTheBoltBack) {
    glyph_world world({
        "#########",
        "#.......#",
        "#.@...o.#",
        "#.......#",
        "#########",
    });
    int m = world.add_monster(1, 2, 6);
    world.races[1].flags2 = RF2_REFLECTING;
    m_list[m].hp = m_list[m].maxhp = 1000; // the bolts that get through must not kill it
    shown_start();
    int bounces = 0;
    for (u32 seed = 1; seed <= 20; seed++) {
        rand_seed_state(seed);
        shown_clear();
        m_list[m].ml = TRUE; // a bolt that gets through looks at it again, and this small world has no view
        project(0, 0, 2, 6, 10, GF_MISSILE, PROJECT_STOP | PROJECT_KILL | PROJECT_HIDE);
        for (const std::string& s : shown())
            bounces += s == "The attack bounces!";
    }
    shown_stop();
    // Nine times in ten it bounces, and the race's lore learns it.
    EXPECT_GE(bounces, 14);
    EXPECT_TRUE(world.races[1].r_flags2 & RF2_REFLECTING);
    EXPECT_EQ(cave_grid[2][6].m_idx, m);
}

// The blast takes a grid when it lies within the radius and in line of sight of the centre, however it
// works that out: a sweep over scattered pillars and radii, against los itself, grid by grid.
TEST_F(Projection, TheBlastTakesExactlyTheGridsInSightWithinItsRadius) {
    std::vector<std::string> rows(MAX_HGT, std::string(MAX_WID, '.'));
    for (auto& row : rows)
        row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(MAX_WID, '#');
    glyph_world world(rows);
    const int cy = 33, cx = 99;
    byte saved_quick = Rand_quick;
    for (u32 seed = 1; seed <= 6; seed++) {
        Rand_quick = FALSE;
        rand_state_table.index = 0;
        rand_seed_state(seed);
        for (int y = 1; y < MAX_HGT - 1; y++)
            for (int x = 1; x < MAX_WID - 1; x++)
                cave_set_feat(y, x, rand_div_int(100) < int(seed) * 4 ? FEAT_WALL_EXTRA : FEAT_FLOOR);
        for (int rad : {1, 4, 16, 20, 21, 30}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " radius " << rad);
            effects_free_all();
            for (int y = 0; y < MAX_HGT; y++)
                for (int x = 0; x < MAX_WID; x++)
                    cave_grid[y][x].effect = 0;
            project_time = 5;
            project(0, rad, cy, cx, 1, GF_MISSILE, PROJECT_GRID | PROJECT_STAY | PROJECT_JUMP | PROJECT_HIDE);
            int wrong = 0;
            for (int y = 1; y < MAX_HGT - 1; y++)
                for (int x = 1; x < MAX_WID - 1; x++) {
                    bool want = distance(cy, cx, y, x) <= rad && los(cy, cx, y, x);
                    wrong += want != (cave_grid[y][x].effect != 0);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    Rand_quick = saved_quick;
}
