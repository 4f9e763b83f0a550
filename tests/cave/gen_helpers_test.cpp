// The generation helpers on small fixture maps: stairs, the player's spot, scattered features, doors,
// tunnels, veins and streams on tiny levels, rivers, destroyed levels and the lattice fill.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_border.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "cave/dungeon_flags.h"
#include "player/player_type.h"
#include "support/granite_level.h"
#include "support/level_fixture.h"

namespace {

// An open level of floor inside a permanent ring.
void open_level(int hgt, int wid, int floor = FEAT_FLOOR) {
    granite_level(hgt, wid);
    for (int y = 0; y < hgt; y++)
        for (int x = 0; x < wid; x++)
            cave_set_feat(y, x, floor);
    // The loop above also writes the outer ring, so the border is sealed after it. Sealed first,
    // the ring would be overwritten with the floor feature.
    seal_level_border(false);
}

// The table index goes back to 0 along with the state, so that wherever earlier draws left it has
// no part in what follows.
void seed(unsigned s) {
    rand_state_table.index = 0;
    rand_seed_state(s);
}

// Scans the whole current level, ring included, adding 1 for each exact match. A shaft is a
// feature of its own and is not counted with the staircases.
int count_feature(int feat) {
    int n = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            n += cave_grid[y][x].feat == feat;
    return n;
}

// in_bounds_inner is false on the outer ring, so interior grids are skipped and the first ring
// grid that is not FEAT_PERM_SOLID decides the answer. Called after a drawing helper, it shows
// whether that helper wrote over the frame.
bool frame_is_permanent() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (!in_bounds_inner(y, x) && cave_grid[y][x].feat != FEAT_PERM_SOLID) return false;
    return true;
}

// The base fixture is constructed first, so the dungeon table is there when the body runs. Dungeon
// and depth are chosen before set_feature_mix, which works out its table from the current dungeon.
// Seeding comes last, so the test body starts from the same random state whatever the set-up drew.
struct helper_world : level_fixture {
    helper_world() {
        current_dungeon_idx = LF_CLASSIC;
        dun_level = 10;
        set_feature_mix();
        open_level(22, 66);
        seed(3);
    }
};

} // namespace

TEST(GenHelpers, StairsTurnUpwardOnTheLastLevel) {
    helper_world w;
    struct {
        const char* what;
        int depth;
        u32 dflags;
        // True when all four staircases must lead down. Depth 50 is the last level here, so a
        // request for FEAT_MORE is turned round there unless DF1_FORCE_DOWN is set.
        bool down;
    } cases[] = {
        {"above the bottom", 20, 0, true},
        {"bottom", 50, 0, false},
        {"bottom, forced down", 50, DF1_FORCE_DOWN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dun_level = static_cast<s16>(c.depth);
        w.dungeons[LF_CLASSIC].flags1 = c.dflags;
        // Rebuilt for each case, as staircases left from the case before would be counted again.
        open_level(22, 66);
        scatter_stairs(FEAT_MORE, 4, 3, 0);
        // A request for stairs may also be met with shafts, so both kinds are added up for each
        // direction. The total of 4 then shows that none was dropped.
        int down = count_feature(FEAT_MORE) + count_feature(FEAT_SHAFT_DOWN);
        int up = count_feature(FEAT_LESS) + count_feature(FEAT_SHAFT_UP);
        EXPECT_EQ(down + up, 4);
        EXPECT_EQ(down == 4, c.down);
    }
}

TEST(GenHelpers, StairsStillComeWhereNoSpotHasThreeWalls) {
    helper_world w;
    // An open level has no grid with three walls beside it except at the ring's corners.
    open_level(40, 120);
    // With shafts ruled out, every staircase made must be a plain FEAT_MORE, and that feature can
    // be counted by itself.
    level_flags2 = DF2_NO_SHAFT;
    // Asks for five staircases with three walls beside them. All five are expected on open floor,
    // so the demand for walls has to give way when no spot meets it. The 7 must turn up in the
    // special field of each staircase.
    scatter_stairs(FEAT_MORE, 5, 3, 7);
    EXPECT_EQ(count_feature(FEAT_MORE), 5);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].feat == FEAT_MORE) {
                EXPECT_EQ(cave_grid[y][x].special, 7);
            }
    level_flags2 = 0;
    // With no free floor at all the search ends and the staircases are dropped.
    open_level(22, 66, FEAT_WALL_EXTRA);
    scatter_stairs(FEAT_MORE, 3, 3, 0);
    EXPECT_EQ(count_feature(FEAT_MORE), 0);
}

TEST(GenHelpers, PlayerSpotAndItsConnectedStaircase) {
    helper_world w;
    struct {
        const char* what;
        // The depth left behind is compared with dun_level, which helper_world sets to 10. Coming
        // from 9 means the player went down and gets a staircase back up; coming from 11 gives one
        // leading down. A no_stairs value of 2 leaves plain floor.
        int old_depth, no_stairs;
        u32 flags1, flags2;
        int expect; // feature under the player, or -1 for plain floor
    } cases[] = {
        {"came down", 9, 0, 0, 0, FEAT_LESS},
        {"came up", 11, 0, 0, 0, FEAT_MORE},
        {"branch level", 9, 2, 0, 0, -1},
        {"no stairs", 9, 0, 0, DF2_NO_STAIR, -1},
        {"flat, came down", 9, 0, DF1_FLAT, 0, FEAT_WAY_LESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_level(22, 66);
        // The spot chosen must avoid grids marked CAVE_ICKY, so one is planted among the free
        // floor.
        cave_grid[5][5].info |= CAVE_ICKY;
        old_dun_level = static_cast<s16>(c.old_depth);
        level_flags1 = c.flags1;
        // DF2_NO_SHAFT joins the flags of each case so that the connected staircase is a plain one
        // and can be compared with a single feature.
        level_flags2 = c.flags2 | DF2_NO_SHAFT;
        // An assertion, since the position checked below means something only when a spot was
        // found.
        ASSERT_TRUE(new_player_spot(c.no_stairs));
        int y = player->py, x = player->px;
        EXPECT_TRUE(in_bounds_inner(y, x));
        EXPECT_FALSE(cave_grid[y][x].info & CAVE_ICKY);
        EXPECT_EQ(cave_grid[y][x].feat, c.expect < 0 ? FEAT_FLOOR : c.expect);
    }
    level_flags1 = level_flags2 = 0;
}

TEST(GenHelpers, NoPlayerSpotOnALevelWithoutFloor) {
    helper_world w;
    struct {
        const char* what;
        u32 flags1;
    } cases[] = {{"ordinary", 0}, {"flat: the edge walk never meets open ground", DF1_FLAT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the interior all wall, the search has to give up and report false; a search without
        // a bound would hang the test here.
        open_level(22, 66, FEAT_WALL_EXTRA);
        level_flags1 = c.flags1;
        EXPECT_FALSE(new_player_spot(0));
    }
    level_flags1 = 0;
}

// A level without a free floor takes every try, drawing its rows and columns through divisors worked
// out once: the generator must end where 4,999 pairs of rand_div_int draws leave it, as the next
// attempt at the level starts from there.
TEST(GenHelpers, AFailedPlayerSpotDrawsWhatEveryTryDrew) {
    helper_world w;
    // Both globals are saved here and put back at the end, so later tests do not inherit the quick
    // generator or its value.
    const byte quick = Rand_quick;
    const u32 value = Rand_value;
    open_level(22, 66, FEAT_WALL_EXTRA);
    // The quick generator keeps its state in the single number Rand_value, so comparing that
    // number before and after is enough to compare two sequences of draws.
    Rand_quick = TRUE;
    for (u32 seed : {1u, 77u, 4096u}) {
        SCOPED_TRACE(seed);
        Rand_value = seed;
        // The reference run: a row draw and then a column draw for each try, from 20 rows and 64
        // columns on this 22 by 66 level. The order and both ranges have to match the search,
        // because a different divisor can change how the generator advances.
        for (int i = 0; i < 4999; i++) {
            rand_div_int(cur_hgt - 2);
            rand_div_int(cur_wid - 2);
        }
        const u32 after_tries = Rand_value;
        // Back to the starting value, so that the search begins exactly where the reference run
        // began.
        Rand_value = seed;
        EXPECT_FALSE(new_player_spot(0));
        EXPECT_EQ(Rand_value, after_tries);
    }
    Rand_quick = quick;
    Rand_value = value;
}

TEST(GenHelpers, GatePairsLinkEachOther) {
    helper_world w;
    for (int i = 0; i < 20; i++) {
        open_level(22, 66);
        // Rows 1 to 20 and columns 1 to 64, which keeps the first gate off the permanent ring.
        int y = 1 + rand_div_int(20), x = 1 + rand_div_int(64);
        place_gate_pair(y, x);
        // A gate stores its partner's position in one number, row * 256 + column. A partner at (5,
        // 9) is stored as 1289, and 1289 / 256 = 5 with remainder 9. This works as long as columns
        // stay below 256.
        int s = cave_grid[y][x].special, ty = s / 256, tx = s % 256;
        ASSERT_EQ(cave_grid[ty][tx].feat, FEAT_BETWEEN);
        EXPECT_EQ(cave_grid[ty][tx].special, y * 256 + x);
    }
    // With no free floor the pair is not made.
    open_level(22, 66, FEAT_WALL_EXTRA);
    // The requested grid must stay untouched as well: half a pair would be a gate whose special
    // field leads nowhere.
    place_gate_pair(3, 3);
    EXPECT_EQ(count_feature(FEAT_BETWEEN), 0);
}

TEST(GenHelpers, FountainsHoldPotionsOfTheDepth) {
    helper_world w;
    struct {
        int depth;
        // The kinds widen with depth. 67 stands for sval 4 of the second class, since 4 + 63 = 67,
        // and at depth 0 no fountain is made at all.
        std::set<int> allowed; // sval, or sval + 63 for the second potion class
    } cases[] = {{0, {}}, {5, {3}}, {10, {3, 67}}, {60, {3, 67, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        dun_level = static_cast<s16>(c.depth);
        std::set<int> seen;
        // The set collected must equal the allowed one, not just lie within it, so there have to
        // be enough tries for each kind to come up at least once.
        for (int i = 0; i < 200; i++) {
            // Feature and special are both reset, so a result cannot be carried over from the
            // previous try.
            cave_set_feat(4, 4, FEAT_FLOOR);
            cave_grid[4][4].special = 0;
            place_fountain_at(4, 4);
            const cave_type& g = cave_grid[4][4];
            if (c.allowed.empty()) {
                ASSERT_EQ(g.feat, FEAT_FLOOR);
                continue;
            }
            ASSERT_TRUE(g.feat == FEAT_FOUNTAIN || g.feat == FEAT_EMPTY_FOUNTAIN);
            if (g.feat == FEAT_EMPTY_FOUNTAIN) {
                EXPECT_EQ(g.special2, 0);
            }
            if (g.feat == FEAT_FOUNTAIN) {
                EXPECT_TRUE(g.special2 >= 3 && g.special2 <= 12);
            }
            // Dried-up fountains are recorded too, so they must also carry one of the allowed
            // kinds although their special2 is 0.
            seen.insert(g.special);
        }
        if (!c.allowed.empty()) {
            EXPECT_EQ(seen, c.allowed);
        }
    }
}

TEST(GenHelpers, ScatterFeaturesHonoursWhere) {
    helper_world w;
    open_level(22, 66);
    // The marked block is 6 rows by 16 columns, 96 floor grids, which leaves ample space for the
    // 15 piles of rubble requested and explains why the exact number is expected below.
    for (int y = 5; y <= 10; y++)
        for (int x = 5; x <= 20; x++)
            cave_grid[y][x].info |= CAVE_ROOM;
    scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_RUBBLE, 15);
    scatter_features(ALLOC_SET_CORR, ALLOC_TYP_ALTAR, 200);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            const cave_type& g = cave_grid[y][x];
            if (g.feat == FEAT_RUBBLE) {
                EXPECT_TRUE(g.info & CAVE_ROOM);
            }
            if (g.feat >= FEAT_ALTAR_HEAD && g.feat <= FEAT_ALTAR_TAIL) {
                EXPECT_FALSE(g.info & CAVE_ROOM);
            }
        }
    EXPECT_EQ(count_feature(FEAT_RUBBLE), 15);
    EXPECT_GT(count_feature(164), 0);
    // Rooms full: the shared budget runs out and the rest are dropped.
    open_level(22, 66);
    // No grid of the rebuilt level is marked CAVE_ROOM, so none of the three piles has a place to
    // go. The call must still return.
    scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_RUBBLE, 3);
    EXPECT_EQ(count_feature(FEAT_RUBBLE), 0);
}

// On an 11-row level (a halved smallest level) the start of a vein or stream could lie outside and the
// redraws of its grids never end.
TEST(GenHelpers, VeinsAndStreamsEndOnTinyLevels) {
    helper_world w;
    for (unsigned s = 1; s <= 200; s++) {
        // Seeding inside the loop makes each round independent, so the number printed on failure
        // is enough to repeat that round alone.
        seed(s);
        open_level(11, 33, FEAT_WALL_EXTRA);
        // Returning at all is part of what is tested: a start outside the level would keep these
        // calls redrawing for ever. The frame check afterwards covers the three drawings together.
        draw_vein(FEAT_MAGMA, 20);
        draw_stream(FEAT_SHAL_WATER, true);
        draw_stream(FEAT_DEEP_WATER, false);
        ASSERT_TRUE(frame_is_permanent()) << s;
    }
}

TEST(GenHelpers, RiversStayInsideEvenWhenABranchAimsFarOff) {
    helper_world w;
    for (unsigned s = 1; s <= 30; s++) {
        seed(s);
        open_level(66, 198, FEAT_WALL_EXTRA);
        add_river(FEAT_DEEP_WATER, FEAT_SHAL_WATER);
        // One end lies at (10, 10) and the other thousands of grids outside the map, past its far
        // side in one direction and before its near side in the other. The segment has to be
        // clipped to the interior without touching the frame.
        carve_river_segment(10, 10, 4000, -3000, FEAT_DEEP_LAVA, FEAT_SHAL_LAVA, 2);
        ASSERT_TRUE(frame_is_permanent()) << s;
    }
    // Checked on the level of the last seed: some lava must have landed inside, so clipping may
    // not simply discard the whole segment.
    EXPECT_GT(count_feature(FEAT_SHAL_LAVA) + count_feature(FEAT_DEEP_LAVA), 0);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].feat == FEAT_DEEP_LAVA) {
                EXPECT_TRUE(cave_grid[y][x].info & CAVE_GLOW);
            }
}

TEST(GenHelpers, RuinedGridsLoseTheirRoomMarks) {
    helper_world w;
    for (unsigned s = 1; s <= 10; s++) {
        seed(s);
        open_level(66, 198);
        // Every interior grid starts with all four marks. A grid that has lost CAVE_ROOM must
        // therefore have been changed by ruin_level, which is how the check below finds the ruined
        // ones.
        for (int y = 1; y < 65; y++)
            for (int x = 1; x < 197; x++)
                cave_info_add(y, x, CAVE_ROOM | CAVE_ICKY | CAVE_MARK | CAVE_GLOW);
        // A permanent grid in the middle of the level has to survive the destruction.
        cave_set_feat(30, 90, FEAT_PERM_INNER);
        ruin_level();
        ASSERT_TRUE(frame_is_permanent());
        EXPECT_EQ(cave_grid[30][90].feat, FEAT_PERM_INNER);
        int changed = 0;
        for (int y = 1; y < 65; y++)
            for (int x = 1; x < 197; x++) {
                const cave_type& g = cave_grid[y][x];
                if (g.info & CAVE_ROOM) continue;
                changed++;
                EXPECT_FALSE(g.info & (CAVE_ICKY | CAVE_MARK | CAVE_GLOW));
            }
        // Without this the test would pass on a level where nothing was ruined.
        EXPECT_GT(changed, 0);
    }
}

// Two rooms side by side and a tunnel between their centres, many times over.
TEST(GenHelpers, ATunnelNeverPiercesTwoNeighbouringWallGrids) {
    helper_world w;
    for (unsigned s = 1; s <= 150; s++) {
        SCOPED_TRACE(s);
        seed(s);
        open_level(33, 66, FEAT_WALL_EXTRA);
        room_plan_begin();
        // Corners are inclusive, and the tunnel runs between the centres in whole numbers: (5 +
        // 12) / 2 = 8 and (5 + 20) / 2 = 12 for the first room, 22 and 49 for the second.
        struct {
            int y1, x1, y2, x2;
        } rooms[] = {{5, 5, 12, 20}, {18, 40, 27, 58}};
        for (const auto& r : rooms) {
            for (int y = r.y1; y <= r.y2; y++)
                for (int x = r.x1; x <= r.x2; x++) {
                    bool edge = y == r.y1 || y == r.y2 || x == r.x1 || x == r.x2;
                    cave_set_feat(y, x, edge ? FEAT_WALL_OUTER : FEAT_FLOOR);
                    cave_grid[y][x].info |= CAVE_ROOM;
                }
        }
        dig_tunnel(8, 12, 22, 49, false);
        std::set<std::pair<int, int>> pierced;
        for (const auto& r : rooms)
            for (int y = r.y1; y <= r.y2; y++)
                for (int x = r.x1; x <= r.x2; x++) {
                    bool edge = y == r.y1 || y == r.y2 || x == r.x1 || x == r.x2;
                    int f = cave_grid[y][x].feat;
                    // An outline grid counts as standing while it is FEAT_WALL_OUTER or
                    // FEAT_WALL_SOLID. Any other feature means the tunnel went through it.
                    if (edge && f != FEAT_WALL_OUTER && f != FEAT_WALL_SOLID) pierced.insert({y, x});
                }
        // The first eight offsets lead to the neighbours, diagonals included, and leave out the
        // grid itself. Were it included, each pierced grid would find itself in the set and fail.
        for (auto [y, x] : pierced)
            for (int i = 0; i < 8; i++)
                EXPECT_EQ(pierced.count({y + ddy_ddd[i], x + ddx_ddd[i]}), 0u) << y << "," << x;
        room_plan_end();
    }
}

TEST(GenHelpers, DoorwaySpots) {
    helper_world w;
    open_level(11, 11, FEAT_WALL_EXTRA);
    // A corridor running left to right through (5, 5), walls above and below.
    for (int x = 1; x <= 9; x++)
        cave_set_feat(5, x, FEAT_FLOOR);
    EXPECT_TRUE(is_doorway_spot(5, 5));
    EXPECT_EQ(count_corridor_neighbours(5, 5), 2);
    EXPECT_FALSE(is_doorway_spot(5, 1)); // one corridor neighbour
    cave_set_feat(4, 5, FEAT_FLOOR);
    cave_set_feat(6, 5, FEAT_FLOOR);
    EXPECT_FALSE(is_doorway_spot(5, 5)); // a crossing has no wall pair
    EXPECT_EQ(count_corridor_neighbours(5, 5), 4);
    // Floor belonging to a room is no corridor, so marking the left neighbour takes the count from
    // 4 to 3.
    cave_grid[5][4].info |= CAVE_ROOM;
    EXPECT_EQ(count_corridor_neighbours(5, 5), 3);
}

TEST(GenHelpers, JunctionDoorsAreNeverPlacedOnDoorlessLevels) {
    helper_world w;
    open_level(11, 11, FEAT_WALL_EXTRA);
    for (int x = 1; x <= 9; x++)
        cave_set_feat(5, x, FEAT_FLOOR);
    // The column crosses the corridor at (5, 3). The grid (5, 4) to its right has walls above and
    // below and floor on both sides, which makes it a spot where a door can stand.
    for (int y = 1; y <= 9; y++)
        cave_set_feat(y, 3, FEAT_FLOOR);
    level_flags1 = DF1_NO_DOORS;
    place_junction_doors(5, 3);
    EXPECT_EQ(cave_grid[5][4].feat, FEAT_FLOOR);
    level_flags1 = 0;
    int doors = 0;
    for (unsigned s = 1; s <= 50; s++) {
        seed(s);
        // Cleared before each try so that a door from an earlier round is not counted twice.
        cave_set_feat(5, 4, FEAT_FLOOR);
        place_junction_doors(5, 3);
        // Whatever replaced the floor counts as a door, without regard to its kind. More than 20
        // in 50 tries are expected, as placement is left to chance.
        doors += cave_grid[5][4].feat != FEAT_FLOOR;
    }
    EXPECT_GT(doors, 20);
}

TEST(GenHelpers, FeatureMixSharesAreHeldToTheTable) {
    helper_world w;
    dungeon_info_type& d = w.dungeons[LF_CLASSIC];
    struct {
        // Requested percentages, then the entries expected for each type. The first share is
        // capped at 100 and the second gets at most what remains: 80 and 50 become 80 and 20 with
        // nothing left for the third type, and 250 becomes 100.
        int p1, p2, n1, n2, n3;
    } cases[] = {{60, 30, 60, 30, 10}, {80, 50, 80, 20, 0}, {250, 0, 100, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p1);
        // Both entries of each pair get the same value, so the share does not depend on how
        // set_feature_mix weighs one against the other.
        d.fill_percent1[0] = d.fill_percent1[1] = static_cast<byte>(c.p1);
        d.fill_percent2[0] = d.fill_percent2[1] = static_cast<byte>(c.p2);
        set_feature_mix();
        // Slot 0 counts entries of the first fill type, slot 1 those of the second, and slot 2
        // everything else.
        int n[3] = {0, 0, 0};
        for (int i = 0; i < MIX_SIZE; i++)
            n[filler_mix[i] == d.fill_type1 ? 0 : filler_mix[i] == d.fill_type2 ? 1 : 2]++;
        EXPECT_EQ(n[0], c.n1);
        EXPECT_EQ(n[1], c.n2);
        EXPECT_EQ(n[2], c.n3);
    }
}

TEST(GenHelpers, LatticeFillUsesOnlyTheMix) {
    helper_world w;
    for (int method : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(method);
        open_level(22, 66);
        fill_level(false, method);
        // The scan includes row 0 and column 0, so the permanent ring made by open_level must have
        // been filled over too. Method 0 has to give the first fill type everywhere; the others
        // may use any of the three.
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                int f = cave_grid[y][x].feat;
                if (method == 0)
                    ASSERT_EQ(f, w.dungeons[LF_CLASSIC].fill_type1);
                else
                    ASSERT_TRUE(f == FEAT_WALL_EXTRA || f == FEAT_MAGMA || f == FEAT_QUARTZ) << f;
            }
    }
}

TEST(GenHelpers, RectangleOutline) {
    helper_world w;
    open_level(22, 66);
    place_rect_outline(3, 4, 7, 10, FEAT_WALL_OUTER, CAVE_ROOM);
    // Looks one grid beyond the rectangle on each side, so a write outside it is caught as well as
    // one in its interior. Both corners are inclusive: (3, 4) and (7, 10) belong to the outline,
    // (5, 5) does not.
    for (int y = 2; y <= 8; y++)
        for (int x = 3; x <= 11; x++) {
            bool edge = (y == 3 || y == 7) && x >= 4 && x <= 10;
            edge = edge || ((x == 4 || x == 10) && y >= 3 && y <= 7);
            EXPECT_EQ(cave_grid[y][x].feat == FEAT_WALL_OUTER, edge) << y << "," << x;
            EXPECT_EQ((cave_grid[y][x].info & CAVE_ROOM) != 0, edge) << y << "," << x;
        }
}
