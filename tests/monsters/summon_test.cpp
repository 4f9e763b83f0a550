// Summoning: the summon filter by type, the grid search, the level a summon may be raised to, the
// dungeon's rules for hostile summons and pets, and races chosen by a script.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"
#include "script/summon_test.h"
#include "support/monster_fixture.h"

namespace {

// Checks which races a summon may choose, where the monster may stand and what state the summon
// leaves behind. The tests lay out some floor, call summon_filter, summon_specific or
// summon_specific_friendly, and read the outcome from m_list and cave_grid. Part of the request
// travels in globals: summon_type and summon_kin_type steer the filter, and summon_specific_level
// waits for the next successful summon. These outlive a test, so TearDown clears them.
struct summoning : testing::Test {
    // Stays ahead of the race numbers: members are built in the order declared, and the lookups by
    // name run right after it.
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int spider = monster_fixture::race("Grey spider swarm");
    int imp = monster_fixture::race("Cinder imp");
    int warden = monster_fixture::race("Warden of the Cold Stair");
    int mould = monster_fixture::race("Blue mould");
    int crier = monster_fixture::race("Market crier");
    void SetUp() override {
        // Making these three count as floor means that a refusal comes from the summon's own rule
        // for the feature, not from a grid that is no floor.
        world.cave.set_flags(FEAT_BETWEEN, FF1_FLOOR);
        world.cave.set_flags(FEAT_GLYPH, FF1_FLOOR);
        world.cave.set_flags(FEAT_PATTERN_1, FF1_FLOOR);
        // Far from the grids summoned at below, so the player blocks none of them unless a test
        // moves him there.
        player->py = 40;
        player->px = 100;
        dun_level = 5;
        summon_specific_level = 0;
        summon_type = 0;
    }
    void TearDown() override {
        summon_specific_level = 0;
        summon_type = 0;
        summon_kin_type = 0;
    }
    int live_monsters() {
        int n = 0;
        // Counts from 1 because index 0 stands for no monster; an entry with r_idx 0 is a free
        // slot.
        for (int i = 1; i < m_max; i++)
            n += m_list[i].r_idx != 0;
        return n;
    }
};

TEST_F(summoning, the_filter_by_type) {
    struct row {
        const char* what;
        int type;
        int race;
        bool passes;
    } rows[] = {
        {"any type takes a dungeon race", 0, rat, true},
        {"never a race of the surface only", 0, crier, false},
        {"spiders", SUMMON_SPIDER, spider, true},
        {"not a rat for spiders", SUMMON_SPIDER, rat, false},
        {"demons", SUMMON_DEMON, imp, true},
        {"animals", SUMMON_ANIMAL, rat, true},
        {"a ranger's animal: the rat", SUMMON_ANIMAL_RANGER, rat, true},
        {"a ranger's animal never breeds", SUMMON_ANIMAL_RANGER, spider, false},
        {"uniques only", SUMMON_UNIQUE, warden, true},
        {"no unique among humans", SUMMON_HUMAN, warden, false},
        {"no uniques", SUMMON_NO_UNIQUES, warden, false},
        {"a mine never moves", SUMMON_MINE, mould, true},
        {"kin of the symbol", SUMMON_KIN, rat, true},
        {"kin of another symbol", SUMMON_KIN, spider, false},
        {"a name part", SUMMON_DAWN, rat, false},
        {"an unused value", 19, rat, false},
        {"past the last type", 59, rat, false},
    };
    // Matches the rat's symbol and not the spider's, which gives the two kin rows opposite
    // answers.
    summon_kin_type = 'r';
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The filter takes just the race as argument and reads the type from this global, so it
        // must be set before the call.
        summon_type = r.type;
        EXPECT_EQ(summon_filter(r.race), r.passes);
    }
}

// Only (5, 6) next to the caster at (5, 5) can take a monster; what stands there decides.
TEST_F(summoning, the_grid_search_and_a_void_gate_beside_the_caster) {
    struct row {
        const char* what;
        int feat;
        bool player_there;
        bool summoned;
    } rows[] = {
        {"floor", FEAT_FLOOR, false, true},
        {"a void gate refuses the summon", FEAT_BETWEEN, false, false},
        {"a glyph", FEAT_GLYPH, false, false},
        {"the pattern", FEAT_PATTERN_1, false, false},
        {"the player", FEAT_FLOOR, true, false},
    };
    cave_grid[5][5].feat = FEAT_FLOOR;
    // Occupies the caster's own grid, which leaves (5, 6) as the one place for the summoned
    // monster.
    world.add(mould, 5, 5);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The same seed for every row, so that the rows differ in the grid and not in the dice.
        rand_seed_state(3);
        cave_grid[5][6].feat = static_cast<byte>(r.feat);
        player->py = r.player_there ? 5 : 40;
        player->px = r.player_there ? 6 : 100;
        EXPECT_EQ(summon_specific(5, 5, 0, SUMMON_SPIDER), r.summoned);
        EXPECT_EQ(cave_grid[5][6].m_idx != 0, r.summoned);
        if (cave_grid[5][6].m_idx) {
            EXPECT_EQ(m_list[cave_grid[5][6].m_idx].r_idx, spider);
            EXPECT_EQ(m_list[cave_grid[5][6].m_idx].status, MSTATUS_ENEMY);
            // Empties the grid for the next row; a spider left there would make the later refusals
            // pass for the wrong reason.
            delete_monster_at(5, 6);
        }
    }
}

// The level goes to the monster the summon put on its grid, once: not to the last of its pack.
TEST_F(summoning, the_raised_level_goes_to_one_summoned_monster) {
    // Leaves room for the whole pack: with a single monster the test could not tell who received
    // the level.
    world.floor(1, 1, 30, 60);
    rand_seed_state(11);
    summon_kin_type = 'r';
    summon_specific_level = 30;
    ASSERT_TRUE(summon_specific(15, 30, 0, SUMMON_KIN));
    // A successful summon uses the level up, so the one after it is not raised.
    EXPECT_EQ(summon_specific_level, 0);
    ASSERT_GT(live_monsters(), 1) << "the rat came with its pack";
    int raised = 0;
    // Goes over the whole list, pack included; a level handed to every member would give more than
    // 1.
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && m_list[i].level >= 30) raised++;
    EXPECT_EQ(raised, 1);

    // A summon with no room for the monster leaves the level for the next one.
    world.floor(1, 1, 30, 60);
    // The first summon set it back to 0, so it is asked for again.
    summon_specific_level = 30;
    // The centre is the one grid opened here, and that is not enough for the summon to succeed.
    cave_grid[50][50].feat = FEAT_FLOOR;
    EXPECT_FALSE(summon_specific(50, 50, 0, SUMMON_KIN));
    EXPECT_EQ(summon_specific_level, 30);
}

// Dungeon 1 admits only races that are both demons and dragons: none of the sample's.
TEST_F(summoning, hostile_summons_ignore_the_dungeons_rules_and_pets_obey_them) {
    world.floor(1, 1, 30, 60);
    current_dungeon_idx = 1;
    // With this mode a race must have all the flags given, so demon and dragon together shut out
    // the whole sample.
    world.dungeons[1].rules[0].mode = 1;
    world.dungeons[1].rules[0].mflags3 = RF3_DEMON | RF3_DRAGON;
    for (unsigned seed = 1; seed <= 5; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        // Succeeds although no race meets the rules, which shows that a hostile summon does not
        // consult them.
        EXPECT_TRUE(summon_specific(15, 30, 0, 0));
        EXPECT_FALSE(summon_specific_friendly(15, 30, 0, 0, false));
    }
    // Left set, it would let later draws pass over the dungeon's rules too.
    EXPECT_FALSE(summon_bypass_rules);
    EXPECT_EQ(mon_num_filter, nullptr) << "the summon filter goes with the draw";
    // Now being a demon is enough, which the imp is, so a pet can be found.
    world.dungeons[1].rules[0].mflags3 = RF3_DEMON;
    rand_seed_state(2);
    ASSERT_TRUE(summon_specific_friendly(15, 30, 10, 0, false));
    for (int i = 1; i < m_max; i++) {
        // Skips the hostile monsters from the loop above, which are still in the list and were not
        // held to the rules.
        if (m_list[i].status != MSTATUS_PET) continue;
        EXPECT_TRUE(monster_effective_race(&m_list[i])->flags3 & RF3_DEMON);
    }
}

// A missing script test is looked up once per summon: no race pays for a failed call.
TEST_F(summoning, a_script_chooses_the_races) {
    world.floor(1, 1, 30, 60);
    char text[200];
    // Lua reports errors through _ALERT, so replacing it with a counter makes a failed call
    // visible. The spider's number is written into the script, which then accepts that race alone.
    format_into(text, sizeof text,
                "alerts = 0 function _ALERT(t) alerts = alerts + 1 end "
                "function summon_test_spiders(r) return r == %d end",
                spider);
    exec_lua(text);
    summon_lua_set_function("summon_test_spiders");
    rand_seed_state(5);
    ASSERT_TRUE(summon_specific(15, 30, 0, SUMMON_LUA));
    // Looks at all live monsters, so companions that came with the first one must be the chosen
    // race too.
    for (int i = 1; i < m_max; i++) {
        if (!m_list[i].r_idx) continue;
        EXPECT_EQ(m_list[i].r_idx, spider);
    }

    summon_lua_set_function("summon_test_missing");
    EXPECT_FALSE(summon_specific(15, 30, 0, SUMMON_LUA));
    // Zero means that the missing function was noticed without being called; a call for each race
    // would have raised the count.
    EXPECT_EQ(exec_lua("return alerts"), 0);
    EXPECT_FALSE(summon_lua_ready);
    summon_lua_set_function("");
}

} // namespace
