// The projection pass over grids: each effect type's change to a fixture level's terrain, whether the
// player noticed it and what was said, from bolts and balls of fixed damage and seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "player/player_type.h"
#include "support/map_picture.h"
#include "support/shown_messages.h"

namespace {

const int TY = 2, TX = 4; // the target grid

// A lit room with the player in a corner; the features the effects turn grids into have their flags.
struct grid_world : map_picture {
    grid_world()
        : map_picture({
              "#########",
              "#@......#",
              "#.......#",
              "#.......#",
              "#########",
          }) {
        for (int f : {FEAT_DEAD_TREE, FEAT_ASH, FEAT_SHAL_LAVA, FEAT_DEEP_LAVA, FEAT_ICE, FEAT_DIRT,
                      FEAT_SHAL_WATER, FEAT_DEEP_WATER})
            set_flags(f, FF1_FLOOR);
        set_flags(FEAT_TREES, FF1_CAN_PASS);
        for (int f : {FEAT_GLYPH, FEAT_OPEN, FEAT_BETWEEN})
            set_flags(f, FF1_FLOOR | FF1_REMEMBER);
        for (int f = FEAT_DOOR_HEAD; f <= FEAT_SECRET; f++)
            set_flags(f, FF1_NO_WALK | FF1_NO_VISION | FF1_DOOR);
        for (int f : {FEAT_MAGMA, FEAT_QUARTZ, FEAT_SANDWALL})
            set_flags(f, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
        player->resist_blind = player->resist_lite = FALSE;
        for (s16& f : floor_mix)
            f = FEAT_FLOOR;
    }
    // Makes the module's feature table this long (the fixture's is 206 records).
    void feature_count(int n) {
        features.resize(size_t(n));
        f_info = features.data();
        max_f_idx = static_cast<u16>(n);
    }
};

struct GridPass : testing::Test {
    byte saved_quick = Rand_quick;
    void SetUp() override { shown_start(); }
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        Rand_quick = saved_quick;
    }
};

// The main generator from a seed, the same whatever ran before.
void seed(u32 s) {
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(s);
}

// A bolt of the type straight onto the target grid.
bool bolt(int typ, int dam) {
    return project(0, 0, TY, TX, dam, typ, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE);
}

struct grid_case {
    const char* name;
    int feat;
    u16 info; // CAVE_SEEN, CAVE_MARK, CAVE_VIEW as the player has the grid
    int typ, dam;
    u32 seed;
    int feat_after;
    bool noticed;
    std::vector<std::string> said;
    int feature_count = 206;
};

const u16 SEEN = CAVE_SEEN | CAVE_VIEW | CAVE_MARK;

// The seeds were picked for their first draw: seed 3 draws 4 of 100 (9 of 200), seed 4 draws 83,
// seed 21 draws 11, seed 6 draws 78 of 200 and seed 5 122 of 200.
const grid_case grid_cases[] = {
    {"fire turns trees into dead trees and then, as floor, into lava", FEAT_TREES, SEEN, GF_FIRE, 10, 3,
     FEAT_SHAL_LAVA, true, {}},
    {"fire turns trees into dead trees and then into ash", FEAT_TREES, SEEN, GF_FIRE, 10, 21, FEAT_ASH, true, {}},
    {"fire leaves dead trees when the second draw spares them", FEAT_TREES, 0, GF_FIRE, 10, 4, FEAT_DEAD_TREE,
     false, {}},
    // The fault held shut: feature 212 past a shorter table was written into the grid.
    {"small trees stay when the module has no feature 212", FEAT_SMALL_TREES, SEEN, GF_FIRE, 10, 3,
     FEAT_SMALL_TREES, false, {}},
    {"small trees burn into feature 212 where the module has it", FEAT_SMALL_TREES, SEEN, GF_PLASMA, 10, 3, 212,
     true, {}, 213},
    {"acid withers trees", FEAT_TREES, SEEN, GF_ACID, 10, 3, FEAT_DEAD_TREE, true, {}},
    {"cold freezes plain floor", FEAT_FLOOR, SEEN, GF_COLD, 10, 3, FEAT_ICE, true, {}},
    {"cold spares floor on a high draw", FEAT_FLOOR, SEEN, GF_COLD, 10, 4, FEAT_FLOOR, false, {}},
    {"a strong wave floods floor", FEAT_FLOOR, SEEN, GF_WATER, 30, 3, FEAT_SHAL_WATER, true, {}},
    {"a weak wave does nothing", FEAT_FLOOR, SEEN, GF_WATER, 29, 3, FEAT_FLOOR, false, {}},
    {"electricity leaves terrain alone", FEAT_TREES, SEEN, GF_ELEC, 10, 3, FEAT_TREES, false, {}},
    {"unseen granite turns to mud silently", FEAT_WALL_EXTRA, 0, GF_KILL_WALL, 20, 3, FEAT_FLOOR, false, {}},
    {"known granite turns to mud", FEAT_WALL_EXTRA, SEEN, GF_KILL_WALL, 20, 3, FEAT_FLOOR, true,
     {"The wall turns into mud!"}},
    {"a known door turns to mud", FEAT_DOOR_HEAD, SEEN, GF_KILL_WALL, 20, 3, FEAT_FLOOR, true,
     {"The door turns into mud!"}},
    {"permanent rock withstands stone to mud", FEAT_PERM_SOLID, SEEN, GF_KILL_WALL, 20, 3, FEAT_PERM_SOLID, false,
     {}},
    {"door destruction in view flashes", FEAT_DOOR_HEAD + 3, SEEN, GF_KILL_DOOR, 0, 3, FEAT_FLOOR, true,
     {"There is a bright flash of light!"}},
    {"trap destruction unlocks a locked door", FEAT_DOOR_HEAD + 5, SEEN, GF_KILL_TRAP, 0, 3, FEAT_DOOR_HEAD, true,
     {"Click!"}},
    {"door creation on known floor", FEAT_FLOOR, SEEN, GF_MAKE_DOOR, 0, 3, FEAT_DOOR_HEAD, true, {}},
    {"a glyph on open floor", FEAT_FLOOR, SEEN, GF_MAKE_GLYPH, 0, 3, FEAT_GLYPH, true, {}},
    {"stone wall on open floor", FEAT_FLOOR, 0, GF_STONE_WALL, 0, 3, FEAT_WALL_EXTRA, false, {}},
    {"a jammed closed door becomes stuck", FEAT_DOOR_HEAD, SEEN, GF_JAM_DOOR, 0, 3, 41, true,
     {"The door seems stuck."}},
    {"disintegration leaves ash", FEAT_FLOOR, SEEN, GF_DISINTEGRATE, 10, 3, FEAT_ASH, true, {}},
    {"destruction rebuilds a grid as granite", FEAT_FLOOR, 0, GF_DESTRUCTION, 10, 3, FEAT_WALL_EXTRA, true, {}},
    {"destruction rebuilds a grid as magma", FEAT_FLOOR, 0, GF_DESTRUCTION, 10, 6, FEAT_MAGMA, true, {}},
    {"destruction rebuilds a grid as floor", FEAT_DOOR_HEAD, 0, GF_DESTRUCTION, 10, 5, FEAT_FLOOR, true, {}},
    {"a trickle of lava on open floor", FEAT_FLOOR, SEEN, GF_LAVA_FLOW, 1, 3, FEAT_SHAL_LAVA, true, {}},
    {"a flow of lava over anything", FEAT_WALL_EXTRA, SEEN, GF_LAVA_FLOW, 5, 3, FEAT_DEEP_LAVA, true, {}},
    {"a type nobody handles changes nothing", FEAT_FLOOR, SEEN, GF_MISSILE, 50, 3, FEAT_FLOOR, false, {}},
};

TEST_F(GridPass, EachTypeChangesItsTerrain) {
    for (const grid_case& c : grid_cases) {
        SCOPED_TRACE(c.name);
        grid_world world;
        world.feature_count(c.feature_count);
        cave_set_feat(TY, TX, c.feat);
        cave_info_add(TY, TX, c.info);
        shown_clear();
        seed(c.seed);
        EXPECT_EQ(bolt(c.typ, c.dam), c.noticed);
        EXPECT_EQ(cave_grid[TY][TX].feat, c.feat_after);
        EXPECT_EQ(shown(), c.said);
    }
}

// How many grids of the 3 x 3 around the target the view's plane holds as glowing.
int plane_glow_around_target() {
    int lit = 0;
    for (int y = TY - 1; y <= TY + 1; y++)
        for (int x = TX - 1; x <= TX + 1; x++)
            lit += (view_plane[y][x] & VIEW_PLANE_GLOW) != 0;
    return lit;
}

TEST_F(GridPass, LightAndDarkChangeTheGlowOfTheBall) {
    grid_world world;
    cave_info_add(TY, TX, CAVE_SEEN);
    EXPECT_TRUE(project(0, 1, TY, TX, 10, GF_LITE, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE));
    EXPECT_EQ(world.show(CAVE_GLOW), "---------\n"
                                     "---...---\n"
                                     "---...---\n"
                                     "---...---\n"
                                     "---------\n");
    // The view reads its own copy of the glow, which the ball keeps in step.
    EXPECT_EQ(plane_glow_around_target(), 9);
    EXPECT_TRUE(project(0, 1, TY, TX, 10, GF_DARK, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE));
    EXPECT_EQ(world.show(CAVE_GLOW), "---------\n"
                                     "---------\n"
                                     "---------\n"
                                     "---------\n"
                                     "---------\n");
    EXPECT_EQ(plane_glow_around_target(), 0);
}

TEST_F(GridPass, JammedDoorsClimbToTheMostStuckAndStay) {
    grid_world world;
    cave_set_feat(TY, TX, FEAT_DOOR_HEAD);
    std::vector<int> feats;
    for (int i = 0; i < 8; i++) {
        bolt(GF_JAM_DOOR, 0);
        feats.push_back(cave_grid[TY][TX].feat);
    }
    EXPECT_EQ(feats, (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 47}));
}

TEST_F(GridPass, StrongWindsOfManaFeedThePlayerAndResetTheGrid) {
    grid_world world;
    player->msp = 10;
    player->csp = 5;
    cave_grid[TY][TX].mana = 160;
    bolt(GF_WINDS_MANA, 300);
    EXPECT_EQ(player->csp, 7);
    EXPECT_EQ(cave_grid[TY][TX].mana, 44);
    // Near the top the player's mana stops at its maximum.
    player->csp = 9;
    cave_grid[TY][TX].mana = 160;
    bolt(GF_WINDS_MANA, 300);
    EXPECT_EQ(player->csp, 10);
    // Gentle winds only feed the grid, up to 255 (a negative wind cannot wrap it round).
    bolt(GF_WINDS_MANA, 250);
    EXPECT_EQ(cave_grid[TY][TX].mana, 255);
    cave_grid[TY][TX].mana = 3;
    bolt(GF_WINDS_MANA, -10);
    EXPECT_EQ(cave_grid[TY][TX].mana, 0);
}

TEST_F(GridPass, DestructionOnThePlayerOnlyBlindsWithASearingFlash) {
    grid_world world;
    player->blind = 0;
    seed(1);
    project(0, 0, 1, 1, 10, GF_DESTRUCTION, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE);
    EXPECT_EQ(cave_grid[1][1].feat, FEAT_FLOOR);
    EXPECT_GE(player->blind, 11);
    EXPECT_LE(player->blind, 20);
    EXPECT_EQ(shown(), (std::vector<std::string>{"There is a searing blast of light!", "You are blind!"}));
    // A resistant player sees the flash but is not blinded.
    player->blind = 0;
    player->resist_lite = TRUE;
    project(0, 0, 1, 1, 10, GF_DESTRUCTION, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE);
    EXPECT_EQ(player->blind, 0);
}

// The fault held shut: the far end could be drawn on the gate's own grid, a gate leading onto itself.
TEST_F(GridPass, VoidGatesLeadToEachOtherAndNeverToThemselves) {
    for (u32 s = 1; s <= 20; s++) {
        SCOPED_TRACE(s);
        grid_world world;
        seed(s);
        bolt(GF_BETWEEN_GATE, 0);
        ASSERT_EQ(cave_grid[TY][TX].feat, FEAT_BETWEEN);
        int code = static_cast<u16>(cave_grid[TY][TX].special);
        int fy = code / 256, fx = code % 256;
        EXPECT_FALSE(fy == TY && fx == TX);
        EXPECT_EQ(cave_grid[fy][fx].feat, FEAT_BETWEEN);
        EXPECT_EQ(cave_grid[fy][fx].special, TY * 256 + TX);
    }
}

TEST_F(GridPass, AVoidGateWithNowhereToGoIsNotMade) {
    grid_world world;
    for (int y = 1; y <= 3; y++)
        for (int x = 1; x <= 7; x++)
            if (y != TY || x != TX) cave_set_feat(y, x, FEAT_WALL_EXTRA);
    bolt(GF_BETWEEN_GATE, 0);
    EXPECT_EQ(cave_grid[TY][TX].feat, FEAT_FLOOR);
}

// What the scripts were asked and answered: the grid form of the hook.
std::vector<std::string> asked;
bool grid_script(const char* fmt) {
    std::string kind = hook_arg_str(fmt);
    std::string args = kind;
    for (int i = 0; i < 6; i++)
        args += " " + std::to_string(hook_arg_int(fmt));
    asked.push_back(args);
    hook_results[0].set_int(1);
    hook_results[1].set_int(1);
    return true;
}

TEST_F(GridPass, ATypeWithoutARowGoesToTheScriptsWithItsRingDamage) {
    grid_world world;
    asked.clear();
    add_hook(HOOK_GF_EXEC, grid_script, "grid script");
    player->blind = 0;
    player->resist_blind = TRUE;
    EXPECT_TRUE(project(-2, 1, TY, TX, 10, GF_POIS, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE));
    ASSERT_EQ(asked.size(), 9u);
    // who, type, damage at the ring, ring, row, column.
    EXPECT_EQ(asked[0], "grid -2 2 10 0 2 4");
    EXPECT_EQ(asked[1], "grid -2 2 5 1 1 3");
    // The script's second answer sets off the searing flash, once per grid.
    EXPECT_EQ(shown().size(), 9u);
    EXPECT_EQ(player->blind, 0);
}

// The blast lists its grids ring by ring and each ring row by row, taking a grid inside the level's
// outer ring that lies within the radius and in sight of the centre: the grid pass visits them in that
// order, with that ring. Pillars and a wall cut the sight; a centre near the edge cuts the reach.
TEST_F(GridPass, ABallVisitsItsGridsRingByRingAndRowByRow) {
    map_picture world({
        "#####################",
        "#@..................#",
        "#....#.......#......#",
        "#.........#.........#",
        "#..#####............#",
        "#...........#.......#",
        "#......#............#",
        "#####################",
    });
    add_hook(HOOK_GF_EXEC, grid_script, "grid script");
    player->blind = 0;
    player->resist_blind = TRUE;
    const struct {
        int y, x, rad;
    } balls[] = {{3, 8, 5}, {5, 3, 4}, {1, 18, 6}, {4, 12, 0}};
    for (const auto& b : balls) {
        SCOPED_TRACE(testing::Message() << "ball at " << b.y << "," << b.x << " radius " << b.rad);
        std::vector<std::string> expected;
        for (int d = 0; d <= b.rad; d++)
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++)
                    if (distance(b.y, b.x, y, x) == d && in_bounds_inner(y, x) && los(b.y, b.x, y, x))
                        expected.push_back(std::to_string(d) + " " + std::to_string(y) + " " +
                                           std::to_string(x));
        asked.clear();
        project(-2, b.rad, b.y, b.x, 10, GF_POIS, PROJECT_GRID | PROJECT_JUMP | PROJECT_HIDE);
        std::vector<std::string> visited;
        for (const std::string& a : asked) {
            // "grid who type damage ring row column": the last three.
            size_t cut = a.size();
            for (int k = 0; k < 3; k++)
                cut = a.rfind(' ', cut - 1);
            visited.push_back(a.substr(cut + 1));
        }
        EXPECT_EQ(visited, expected);
    }
}

} // namespace
