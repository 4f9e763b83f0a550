// The classic generator's rooms: each kind drawn once as a golden picture, the shapes the kinds promise,
// the block reservations, the one nest or pit per level and the simple-room hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_border.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "cave/rooms.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/granite_level.h"
#include "support/level_fixture.h"

namespace {

// A level of granite of the size, with a fresh room plan, at depth 30 of the classic dungeon type.
struct room_world : level_fixture {
    explicit room_world(int hgt = 33, int wid = 66, unsigned seed = 5) {
        current_dungeon_idx = LF_DUNGEON;
        dun_level = 30;
        set_feature_mix();
        granite_level(hgt, wid);
        seal_level_border(false);
        level_rating = 0;
        room_plan_begin();
        rand_state_table.index = 0;
        rand_seed_state(seed);
    }
    ~room_world() { room_plan_end(); }
};

int room_grids() {
    int n = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            n += (cave_grid[y][x].info & CAVE_ROOM) != 0;
    return n;
}

bool hook_builds_the_room(const char*) {
    return true;
}

} // namespace

TEST(Rooms, EachKindKeepsItsPicture) {
    struct {
        int kind;
        unsigned seed;
    } cases[] = {{1, 3}, {2, 4}, {3, 6}, {4, 2}, {5, 1}, {6, 1}, {9, 8}, {12, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        room_world w(66, 132, c.seed);
        ASSERT_TRUE(build_room_of_kind(2, 6, c.kind));
        EXPECT_EQ(room_plan->centre_count, 1);
        check_golden("room_kind" + std::to_string(c.kind), level_picture());
    }
}

TEST(Rooms, RoomsStayInsideTheirBlocksAndMarkTheirGrids) {
    for (int kind : {1, 2, 3, 4, 9, 12}) {
        for (unsigned seed = 1; seed <= 40; seed++) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " seed " << seed);
            room_world w(66, 198, seed);
            build_room_of_kind(2, 8, kind);
            ASSERT_EQ(room_plan->centre_count, 1);
            int cy = room_plan->centres[0].y, cx = room_plan->centres[0].x;
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++) {
                    const cave_type& g = cave_grid[y][x];
                    bool changed = g.feat != FEAT_WALL_EXTRA && g.feat != FEAT_MAGMA &&
                                   g.feat != FEAT_QUARTZ && !(f_info[g.feat].flags1 & FF1_PERMANENT);
                    if (!changed) continue;
                    // 25 x 11 is the largest reservation of these kinds, two grids more for the crypt.
                    ASSERT_LE(std::abs(y - cy), 12) << y << "," << x;
                    ASSERT_LE(std::abs(x - cx), 13) << y << "," << x;
                    if (kind != 12) {
                        ASSERT_TRUE(g.info & CAVE_ROOM) << y << "," << x;
                    }
                }
        }
    }
}

TEST(Rooms, CircularRoomWallsLieAtItsRadius) {
    for (unsigned seed = 1; seed <= 30; seed++) {
        room_world w(66, 198, seed);
        build_circular_room(2, 8);
        ASSERT_EQ(room_plan->centre_count, 1);
        int cy = room_plan->centres[0].y, cx = room_plan->centres[0].x;
        int r = -1;
        for (int x = cx; x < cur_wid; x++)
            if (cave_grid[cy][x].feat == FEAT_WALL_OUTER) {
                r = x - cx;
                break;
            }
        ASSERT_GE(r, 2);
        for (int y = cy - r - 1; y <= cy + r + 1; y++)
            for (int x = cx - r - 1; x <= cx + r + 1; x++) {
                int d = distance(cy, cx, y, x), f = cave_grid[y][x].feat;
                if (d == r) {
                    EXPECT_EQ(f, FEAT_WALL_OUTER) << y << "," << x;
                }
                if (d < r) {
                    EXPECT_EQ(f, FEAT_FLOOR) << y << "," << x;
                }
                if (d > r) {
                    EXPECT_EQ(f == FEAT_WALL_OUTER || f == FEAT_FLOOR, false) << y << "," << x;
                }
            }
    }
}

TEST(Rooms, ReservationsNeverShareABlock) {
    room_world w(66, 198);
    int x, y;
    ASSERT_TRUE(alloc_room_space(25, 11, false, 2, 8, &x, &y));
    EXPECT_EQ(y, 27);
    EXPECT_EQ(x, 93);
    struct {
        int width, height, by, bx;
        bool fits;
    } cases[] = {
        {11, 11, 2, 8, false},  // the middle block again
        {11, 11, 2, 7, false},  // the first of the three
        {11, 11, 2, 10, true},  // beside them
        {11, 11, 5, 0, false},  // the last block row: a height-11 room reaches the edge
        {11, 11, -1, 3, false}, // off the block map
        {11, 11, 0, 18, false}, {60, 11, 0, 17, false}, // too wide for the map's right end
        // A room may start on the first block row or column: only the far edges need a margin.
        {11, 11, 0, 3, true}, {11, 11, 3, 0, true}, {22, 22, 0, 14, true}, {25, 11, 4, 1, true},
        {25, 11, 3, 0, false}, // three blocks around column 0 start left of the map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by << "," << c.bx);
        EXPECT_EQ(alloc_room_space(c.width, c.height, false, c.by, c.bx, &x, &y), c.fits);
    }
    // Outside level generation there is no plan and nothing is reserved.
    room_plan_end();
    EXPECT_FALSE(alloc_room_space(11, 11, false, 0, 0, &x, &y));
    room_plan_begin();
}

// Rooms were refused wherever the centre lay closer to the top or left edge than the room's whole size, so
// no room ever stood in block row 0 or column 0. Built there, none may write outside the level: a grid left
// of column 0 is the last one of the row above, beyond this level's width.
TEST(Rooms, EveryKindStandsAlongTheTopAndLeftEdgesAndStaysOnTheLevel) {
    static cave_type before[MAX_HGT][MAX_WID];
    for (int kind = 1; kind <= ROOM_KIND_MAX; kind++) {
        int edge_rooms = 0;
        for (unsigned seed = 1; seed <= 8; seed++)
            for (int by = 0; by < 3; by++)
                for (int bx = 0; bx < 6; bx++) {
                    if (by && bx) continue;
                    SCOPED_TRACE(testing::Message() << "kind " << kind << " seed " << seed << " block " << by
                                                    << "," << bx);
                    room_world w(33, 66, seed);
                    for (int y = 0; y < MAX_HGT; y++)
                        for (int x = 0; x < MAX_WID; x++)
                            before[y][x] = cave_grid[y][x];
                    ASSERT_TRUE(build_room_of_kind(by, bx, kind));
                    edge_rooms += room_plan->centre_count;
                    for (int y = 0; y < MAX_HGT; y++)
                        for (int x = 0; x < MAX_WID; x++) {
                            if (y < cur_hgt && x < cur_wid) continue;
                            const cave_type &now = cave_grid[y][x], &was = before[y][x];
                            ASSERT_EQ(now.feat, was.feat) << y << "," << x;
                            ASSERT_EQ(now.info, was.info) << y << "," << x;
                        }
                }
        EXPECT_GT(edge_rooms, 0) << "kind " << kind;
    }
}

// A level of one block row and six columns found no room anywhere, so the generator fell back on its fixed
// room at the centre (its only centre, at the level's middle) almost every time.
TEST(Rooms, ASmallDungeonLevelHoldsRooms) {
    int fallbacks = 0, several = 0;
    const int seeds = 40;
    for (unsigned seed = 1; seed <= seeds; seed++) {
        room_world w(22, 66, seed);
        dun_level = static_cast<s16>(1 + seed % 30);
        ASSERT_TRUE(build_dungeon_level(""));
        const room_plan_type* plan = room_plan;
        ASSERT_GE(plan->centre_count, 1);
        fallbacks += plan->centre_count == 1 && plan->centres[0].y == cur_hgt / 2 &&
                     plan->centres[0].x == cur_wid / 2;
        several += plan->centre_count >= 3;
    }
    EXPECT_LE(fallbacks, 2);
    EXPECT_GE(several, seeds / 2);
}

TEST(Rooms, OnlyOneNestOrPitALevel) {
    room_world w(66, 198);
    EXPECT_TRUE(build_room_of_kind(1, 4, 5));
    EXPECT_TRUE(room_plan->crowded);
    // With no race to draw the nest stays an empty dark room, adds no rating and still counts.
    EXPECT_EQ(level_rating, 0);
    EXPECT_FALSE(build_room_of_kind(3, 12, 5));
    EXPECT_FALSE(build_room_of_kind(3, 12, 6));
    EXPECT_TRUE(build_room_of_kind(3, 12, 3));
}

TEST(Rooms, KindsAreOfferedFromTheirDepth) {
    room_world w(66, 198);
    struct {
        int kind, shallowest;
    } cases[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 5}, {9, 1}, {12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        room_plan_begin();
        dun_level = static_cast<s16>(c.shallowest - 1);
        EXPECT_FALSE(build_room_of_kind(0, 0, c.kind));
        ironman_rooms = TRUE;
        EXPECT_TRUE(build_room_of_kind(0, 0, c.kind));
        ironman_rooms = FALSE;
        dun_level = static_cast<s16>(c.shallowest);
        EXPECT_TRUE(build_room_of_kind(0, 0, c.kind));
    }
    EXPECT_FALSE(build_room_of_kind(0, 0, 0));
    EXPECT_FALSE(build_room_of_kind(0, 0, 13));
}

TEST(Rooms, ASimpleRoomAnsweredByTheHookTouchesNothing) {
    room_world w(66, 198);
    add_hook(HOOK_BUILD_ROOM1, hook_builds_the_room, "script room");
    build_simple_room(2, 8);
    EXPECT_EQ(room_plan->centre_count, 0);
    EXPECT_EQ(room_grids(), 0);
    for (int r = 0; r < MAX_ROOM_BLOCK_ROWS; r++)
        for (int c = 0; c < MAX_ROOM_BLOCK_COLS; c++)
            EXPECT_FALSE(room_plan->block_used[r][c]);
}

// A script room that never reserves space would keep the first-room loop going for ever.
TEST(Rooms, ADungeonLevelStandsWhenEverySimpleRoomIsTakenByTheHook) {
    level_fixture fx;
    add_hook(HOOK_BUILD_ROOM1, hook_builds_the_room, "script room");
    fx.generate(LF_DUNGEON, 1, 4);
    EXPECT_TRUE(in_bounds_inner(player->py, player->px));
}

TEST(Rooms, DistortedDistance) {
    struct {
        int y2, x2, h1, h2, h3, h4, expected;
    } cases[] = {
        {6, 1, 4, 2, 1, 1, 8},  // tall: dy + dx * h1 / h2
        {1, 6, 4, 2, 1, 1, 8},  // wide: dx + dy * h1 / h2
        {3, 3, 1, 1, 2, 3, 10}, // diagonal: (9/6 + 9/6) * 3 + 6 * 128 / 181
        {0, 0, 5, 1, 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(distorted_distance(0, 0, c.y2, c.x2, c.h1, c.h2, c.h3, c.h4), c.expected)
            << c.y2 << "," << c.x2;
}

TEST(Rooms, ACryptWithAClosedCentreGetsNoInnerCell) {
    for (unsigned seed = 1; seed <= 60; seed++) {
        room_world w(66, 198, seed);
        build_crypt_room(2, 8);
        if (!room_plan->centre_count) continue;
        int cy = room_plan->centres[0].y, cx = room_plan->centres[0].x;
        // An inner cell leaves inner walls around the centre; it may only come where the 5 x 5 was open,
        // which a crypt of radius below 3 never is.
        bool cell = cave_grid[cy - 1][cx - 1].feat == FEAT_WALL_INNER;
        int r = 0;
        while (cx + r + 1 < cur_wid && cave_grid[cy][cx + r + 1].feat != FEAT_WALL_EXTRA &&
               cave_grid[cy][cx + r + 1].feat != FEAT_MAGMA && cave_grid[cy][cx + r + 1].feat != FEAT_QUARTZ)
            r++;
        if (r < 3) {
            EXPECT_FALSE(cell) << seed;
        }
    }
}

// With only unique races the clone theme's race pick never found a race and never ended.
TEST(Rooms, ANestWithOnlyUniqueRacesStillEnds) {
    std::vector<monster_race> races(4);
    for (auto& r : races) {
        r.flags1 = RF1_UNIQUE;
        r.d_char = 'p';
    }
    char names[] = "";
    monster_race* saved = r_info;
    u16 saved_max = max_r_idx;
    char* saved_names = r_name;
    r_info = races.data();
    max_r_idx = static_cast<u16>(races.size());
    r_name = names;
    for (unsigned seed = 1; seed <= 40; seed++) {
        room_world w(66, 198, seed);
        dun_level = 10;
        build_monster_nest(2, 8);
        EXPECT_TRUE(room_plan->crowded);
    }
    r_info = saved;
    max_r_idx = saved_max;
    r_name = saved_names;
}
