// Trap placement: which kinds land where, at which depths, with what frequency.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/random.h"
#include "cave/dungeon_flags.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "support/level_fixture.h"
#include "support/shown_messages.h"

namespace {

// Trap kinds of the statistics: where each may go, from which depth, how likely.
struct trap_kinds {
    std::vector<trap_type> table;
    trap_kinds() : table(40) {
        set(1, 100, 1, TRAP_FLOOR);
        set(2, 100, 1, TRAP_DOOR);
        set(3, 100, 1, TRAP_CHEST);
        set(4, 50, 5, TRAP_FLOOR | TRAP_DOOR);
        set(5, 0, 1, TRAP_FLOOR | TRAP_DOOR | TRAP_CHEST);
        set(6, 100, 30, TRAP_FLOOR);
        set(TRAP_OF_TRAP_DOOR, 100, 1, TRAP_FLOOR);
        tr_info = table.data();
        max_t_idx = static_cast<u16>(table.size());
    }
    void set(int t, int prob, int minlevel, u32 flags) {
        table[t].probability = static_cast<s16>(prob);
        table[t].minlevel = static_cast<byte>(minlevel);
        table[t].flags = flags;
    }
};

// How often each kind lands on a grid of the feature over many placements.
std::map<int, int> count_traps(int feat, int n) {
    std::map<int, int> counts;
    for (int i = 0; i < n; i++) {
        cave_set_feat(5, 5, feat);
        cave_grid[5][5].t_idx = 0;
        place_trap(5, 5);
        counts[cave_grid[5][5].t_idx]++;
    }
    return counts;
}

} // namespace

TEST(TrapPlace, KindsLandOnlyWhereTheirFlagsAllow) {
    level_fixture fx;
    trap_kinds kinds;
    rand_state_table.index = 0;
    rand_seed_state(31);
    current_dungeon_idx = LF_CLASSIC;
    dun_level = 10;
    std::map<int, int> floor = count_traps(FEAT_FLOOR, 10000);
    std::map<int, int> door = count_traps(FEAT_DOOR_HEAD, 10000);
    for (auto [t, n] : floor) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(t == 0 || (kinds.table[t].flags & TRAP_FLOOR));
    }
    for (auto [t, n] : door) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(t == 0 || (kinds.table[t].flags & TRAP_DOOR));
    }
    // Probability 0 never lands; a kind deeper than the level never lands.
    EXPECT_EQ(floor.count(5) + door.count(5), 0u);
    EXPECT_EQ(floor.count(6), 0u);
    // Floor kinds 1 and 39 are always accepted when drawn, kind 4 half the time: 1 : 1 : 1/2 of the hits.
    double hits = floor[1] + floor[4] + floor[TRAP_OF_TRAP_DOOR];
    EXPECT_NEAR(floor[1] / hits, 0.4, 0.03);
    EXPECT_NEAR(floor[4] / hits, 0.2, 0.03);
    EXPECT_NEAR(door[4] / double(door[2] + door[4]), 1.0 / 3, 0.03);
    // Most of the 39 kinds fit no grid, so about 13 in 10,000 placements find none in 100 draws.
    EXPECT_LT(floor[0], 40);
}

TEST(TrapPlace, TheTrapDoorStaysOffTheLastLevelAndFlatLevels) {
    level_fixture fx;
    trap_kinds kinds;
    current_dungeon_idx = LF_CLASSIC;
    struct {
        const char* what;
        int depth;
        u32 flags1;
        bool trap_door;
    } cases[] = {
        {"ordinary", 10, 0, true},
        {"deepest", 50, 0, false},
        {"flat", 10, DF1_FLAT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dun_level = static_cast<s16>(c.depth);
        level_flags1 = c.flags1;
        std::map<int, int> floor = count_traps(FEAT_FLOOR, 3000);
        EXPECT_EQ(floor.count(TRAP_OF_TRAP_DOOR) > 0, c.trap_door);
        EXPECT_GT(floor[1], 0);
    }
    level_flags1 = 0;
}

TEST(TrapPlace, GridsThatTakeNoTrap) {
    level_fixture fx;
    trap_kinds kinds;
    current_dungeon_idx = LF_CLASSIC;
    dun_level = 10;
    for (int feat : {FEAT_OPEN, FEAT_BROKEN, FEAT_MON_TRAP, FEAT_WALL_EXTRA, FEAT_PERM_SOLID, FEAT_LESS}) {
        SCOPED_TRACE(feat);
        std::map<int, int> counts = count_traps(feat, 200);
        EXPECT_EQ(counts[0], 200);
    }
    // An open or broken door given FLOOR by its module (walkable, as it is) was trapped like a floor.
    for (u32 flags : {FF1_FLOOR, FF1_FLOOR | FF1_DOOR, FF1_FLOOR | FF1_CAN_RUN})
        for (int feat : {FEAT_OPEN, FEAT_BROKEN}) {
            SCOPED_TRACE(testing::Message() << "feature " << feat << " flags " << flags);
            fx.cave.set_flags(feat, flags);
            EXPECT_EQ(count_traps(feat, 200)[0], 200);
            set_grid_trap(5, 5, 1);
            EXPECT_EQ(cave_grid[5][5].t_idx, 0);
        }
    // Near the surface nothing is trapped at all.
    for (int depth : {0, 1}) {
        dun_level = static_cast<s16>(depth);
        EXPECT_EQ(count_traps(FEAT_FLOOR, 200)[0], 200);
    }
}

TEST(TrapPlace, AllKindsTooDeepLeaveTheGridUntrapped) {
    level_fixture fx;
    trap_kinds kinds;
    for (auto& t : kinds.table)
        t.minlevel = 60;
    current_dungeon_idx = LF_CLASSIC;
    dun_level = 10;
    EXPECT_EQ(count_traps(FEAT_FLOOR, 100)[0], 100);
}

// A table with no kind beside index 0 drew index 1, past its end.
TEST(TrapPlace, AnEmptyTrapTablePlacesNothing) {
    level_fixture fx;
    std::vector<trap_type> one(1);
    tr_info = one.data();
    max_t_idx = 1;
    current_dungeon_idx = LF_CLASSIC;
    dun_level = 10;
    EXPECT_EQ(count_traps(FEAT_FLOOR, 10)[0], 10);
    object_type chest{};
    place_chest_trap(&chest);
    EXPECT_EQ(chest.pval, 0);
}

TEST(TrapPlace, ChestTraps) {
    level_fixture fx;
    trap_kinds kinds;
    current_dungeon_idx = LF_CLASSIC;
    dun_level = 1;
    object_type chest{};
    place_chest_trap(&chest);
    EXPECT_EQ(chest.pval, 0);
    EXPECT_TRUE(chest.ident & IDENT_KNOWN);
    dun_level = 40;
    for (int i = 0; i < 200; i++) {
        object_type c{};
        place_chest_trap(&c);
        EXPECT_TRUE(c.pval == 0 || (kinds.table[c.pval].flags & TRAP_CHEST)) << c.pval;
        EXPECT_FALSE(c.ident & IDENT_KNOWN);
    }
}

TEST(TrapPlace, SetGridTrapAndDoorTriggers) {
    level_fixture fx;
    trap_kinds kinds;
    set_grid_trap(3, 3, 2);
    EXPECT_EQ(cave_grid[3][3].t_idx, 0); // a wall takes no trap
    cave_set_feat(3, 3, FEAT_DOOR_HEAD);
    set_grid_trap(3, 3, 2);
    EXPECT_EQ(cave_grid[3][3].t_idx, 2);
    set_grid_trap(3, 3, 400);
    EXPECT_EQ(cave_grid[3][3].t_idx, 2);

    shown_start();
    trigger_door_trap(3, 3);
    EXPECT_EQ(shown(), std::vector<std::string>{"You found a trap!"});
    EXPECT_TRUE(cave_grid[3][3].info & CAVE_TRDT);
    shown_clear();
    cave_set_feat(4, 4, FEAT_FLOOR);
    cave_grid[4][4].t_idx = 1;
    trigger_door_trap(4, 4); // not a door: nothing
    EXPECT_TRUE(shown().empty());
    shown_stop();
}

TEST(TrapPlace, LoadFilters) {
    struct {
        int tval;
        bool device, potion;
    } cases[] = {{TV_ROD, true, false},    {TV_STAFF, true, false},   {TV_WAND, true, false},
                 {TV_POTION, false, true}, {TV_POTION2, false, true}, {TV_CORPSE, false, false}};
    for (const auto& c : cases) {
        object_type o{};
        o.tval = static_cast<byte>(c.tval);
        EXPECT_EQ(is_device_load(&o), c.device) << c.tval;
        EXPECT_EQ(is_potion_load(&o), c.potion) << c.tval;
    }
}
