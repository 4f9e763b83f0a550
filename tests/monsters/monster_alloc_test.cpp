// Race allocation: the draw's weights and depth, the skip rules, the filters and the dungeon's rules.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"

namespace {

// Checks which races get_mon_num may draw, how often, and which terrain and place filters apply.
// Most draw tests put a short custom_table in place of the module's table, set globals such as
// dun_level or the current dungeon, seed the generator and compare the race drawn or its share of
// many draws. A draw of 0 means that no race qualified. A changed table or mon_num_filter takes
// effect through get_mon_num_prep, so that call has to come before the draw. The later tests call
// the terrain and filter functions directly.
struct race_allocation : testing::Test {
    monster_fixture world;
};

// A table of the test's own entries in place of the module's.
struct custom_table {
    // The member initializers run before the constructor's body, so they still see the module's
    // table and size.
    alloc_entry* saved = race_alloc_table;
    s16 saved_size = race_alloc_size;
    // Owns the memory race_alloc_table points to while this object lives.
    std::vector<alloc_entry> entries;
    // (race, rarity) rows in level order; the races' levels are set to the given ones.
    custom_table(std::initializer_list<std::pair<int, int>> rows, std::initializer_list<int> levels) {
        // Walks beside the rows, so the list of levels must be at least as long as the list of
        // races.
        auto level = levels.begin();
        for (auto [race, rarity] : rows) {
            r_info[race].level = static_cast<byte>(*level++);
            // Rarity 1, 2 and 4 give weights 100, 50 and 25. It must lie between 1 and 100: 0
            // would divide by zero, and more than 100 would give weight 0.
            byte p = static_cast<byte>(100 / rarity);
            // The same weight goes into the three probability fields, so at this point the entries
            // differ only by race, level and rarity.
            entries.push_back({static_cast<s16>(race), r_info[race].level, p, p, p});
        }
        // Taken only after the last push_back, since a growing vector moves its storage.
        race_alloc_table = entries.data();
        race_alloc_size = static_cast<s16>(entries.size());
        get_mon_num_prep();
    }
    // The globals must let go of the entries before the vector is destroyed. The levels written
    // into r_info are not put back here.
    ~custom_table() {
        race_alloc_table = saved;
        race_alloc_size = saved_size;
    }
};

// Counts by race index; draws that found nothing are counted under 0.
std::map<int, int> draw_counts(int level, int draws) {
    std::map<int, int> counts;
    for (int i = 0; i < draws; i++)
        counts[get_mon_num(level)]++;
    return counts;
}

// Two races of equal weight at levels 1 and 2: the deeper of two in 50 % of draws and of three in 10 %
// gives the deeper race 0.4 / 2 + 0.5 * 3 / 4 + 0.1 * 7 / 8 = 0.6625 of the time.
TEST_F(race_allocation, deeper_of_two_and_three) {
    int a = monster_fixture::race("Cave rat"), b = monster_fixture::race("Blue mould");
    custom_table table({{a, 1}, {b, 1}}, {1, 2});
    rand_seed_state(2024);
    auto counts = draw_counts(2, 100000);
    // The standard deviation of this share over 100000 draws is about 0.0015, so the tolerance
    // allows a little over three of them.
    EXPECT_NEAR(counts[b] / 100000.0, 0.6625, 0.005);
    // Shows that no draw came up empty or gave a third race.
    EXPECT_EQ(counts[a] + counts[b], 100000);
}

TEST_F(race_allocation, weights_follow_rarity) {
    int a = monster_fixture::race("Cave rat"), b = monster_fixture::race("Blue mould"),
        c = monster_fixture::race("Tunnel goblin");
    // Weights 100, 50 and 25 add up to 175, which gives shares of 4/7, 2/7 and 1/7. With the three
    // races at one level, taking the deeper of several draws cannot shift them.
    custom_table table({{a, 1}, {b, 2}, {c, 4}}, {0, 0, 0});
    rand_seed_state(77);
    auto counts = draw_counts(0, 70000);
    EXPECT_NEAR(counts[a] / 70000.0, 4.0 / 7, 0.01);
    EXPECT_NEAR(counts[b] / 70000.0, 2.0 / 7, 0.01);
    EXPECT_NEAR(counts[c] / 70000.0, 1.0 / 7, 0.01);
}

TEST_F(race_allocation, the_surface_draws_only_level_0_races_and_no_boost) {
    // This test keeps the module's own table, so a level boost on the surface would show up as a
    // race above level 0.
    rand_seed_state(5);
    for (auto [race, n] : draw_counts(0, 10000)) {
        ASSERT_NE(race, 0);
        EXPECT_EQ(r_info[race].level, 0) << r_name + r_info[race].name;
    }
}

TEST_F(race_allocation, a_filter_that_rejects_everything_draws_nothing) {
    mon_num_filter = [](int) { return false; };
    // The new filter has to be worked into the table first, and the same goes for its removal
    // below.
    get_mon_num_prep();
    EXPECT_EQ(get_mon_num(10), 0);
    mon_num_filter = nullptr;
    get_mon_num_prep();
    EXPECT_NE(get_mon_num(10), 0);
}

// A change made to the goblin's race record, the depth it is tried at, and whether it can still be
// drawn.
struct skip_case {
    const char* what;
    void (*set)(monster_race&);
    int dun_level;
    bool drawn;
};

TEST_F(race_allocation, races_the_draw_skips) {
    // The goblin is set to level 4 and draws are made for level 5, so level alone never rules it
    // out. Forced depth wants dun_level to be at least 4, so 5 passes and 3 fails; the only-depth
    // flag wants exactly 4, so 6 fails.
    const skip_case cases[] = {
        {"unique below its count",
         [](monster_race& r) { r.flags1 |= RF1_UNIQUE, r.max_num = 1, r.cur_num = 0; }, 5, true},
        {"unique at its count", [](monster_race& r) { r.flags1 |= RF1_UNIQUE, r.max_num = 1, r.cur_num = 1; },
         5, false},
        {"unique of count -1", [](monster_race& r) { r.flags1 |= RF1_UNIQUE, r.max_num = -1, r.cur_num = 0; },
         5, false},
        {"forced depth, deep enough", [](monster_race& r) { r.flags1 |= RF1_FORCE_DEPTH; }, 5, true},
        {"forced depth, too shallow", [](monster_race& r) { r.flags1 |= RF1_FORCE_DEPTH; }, 3, false},
        {"only its depth, elsewhere", [](monster_race& r) { r.flags9 |= RF9_ONLY_DEPTH; }, 6, false},
        {"only its depth, there", [](monster_race& r) { r.flags9 |= RF9_ONLY_DEPTH; }, 4, true},
        {"borrowed race, option off", [](monster_race& r) { r.flags8 |= RF8_PELLMOOR; }, 5, false},
        {"borrowed race, other origin", [](monster_race& r) { r.flags8 |= RF8_GRAVENHOLT; }, 5, false},
        {"borrowed race, third origin", [](monster_race& r) { r.flags8 |= RF8_LARKMOOR; }, 5, false},
        {"origin never tested", [](monster_race& r) { r.flags8 |= RF8_OSTVALE; }, 5, true},
    };
    int race = monster_fixture::race("Tunnel goblin");
    for (const skip_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied before custom_table overwrites the level, so the restore at the end of the round
        // brings back level and flags together.
        monster_race saved = r_info[race];
        custom_table table({{race, 1}}, {4});
        // Applied after the table was prepared, with no second preparation, so the draw itself has
        // to notice the change.
        c.set(r_info[race]);
        dun_level = static_cast<s16>(c.dun_level);
        rand_seed_state(1);
        // With one race in the table, a skipped goblin leaves nothing else to draw.
        EXPECT_EQ(get_mon_num(5) == race, c.drawn);
        r_info[race] = saved;
    }
    // With the option on, a borrowed race is drawn like any other.
    custom_table table({{race, 1}}, {4});
    r_info[race].flags8 |= RF8_PELLMOOR;
    // The same flag kept the race out in the cases above while the option was off. It is a global,
    // so it is switched off again afterwards.
    plmr_monsters = TRUE;
    EXPECT_EQ(get_mon_num(5), race);
    plmr_monsters = FALSE;
}

// One dungeon rule, reduced to its mode, one flag word and its symbols, and whether the goblin
// fits it.
struct rule_case {
    const char* what;
    byte mode;
    u32 flags3;
    const char* chars;
    bool matches;
};

TEST_F(race_allocation, rule_matching) {
    // The goblin: 'o', ORC | EVIL in word 3.
    int goblin = monster_fixture::race("Tunnel goblin");
    // Empty symbols put no demand on an all-of rule and give no match to an any-of rule. A race
    // has a single symbol, so "op" can never be met in full under all-of but is enough under
    // any-of.
    const rule_case cases[] = {
        {"mode 0 matches anything", 0, RF3_DEMON, "", true},
        {"all-of, every bit", 1, RF3_ORC | RF3_EVIL, "", true},
        {"all-of, one bit missing", 1, RF3_ORC | RF3_DEMON, "", false},
        {"all-of, the symbol", 1, RF3_ORC, "o", true},
        {"all-of, another symbol", 1, RF3_ORC, "p", false},
        {"all-of, two symbols never both", 1, 0, "op", false},
        {"any-of, one bit", 3, RF3_DEMON | RF3_EVIL, "", true},
        {"any-of, no bit but the empty symbols", 3, RF3_DEMON, "", false},
        {"any-of, a symbol", 3, RF3_DEMON, "po", true},
        {"unknown mode", 7, 0, "", false},
    };
    for (const rule_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from zeros, so the flag words a case does not set ask for nothing.
        rule_type rule{};
        rule.mode = c.mode;
        rule.mflags3 = c.flags3;
        // strncpy fills the rest of the field with zeros after a short string.
        std::strncpy(rule.r_char, c.chars, DUNGEON_RULE_CHARS);
        EXPECT_EQ(race_matches_rule(&rule, &r_info[goblin]), c.matches);
    }
}

TEST_F(race_allocation, dungeon_rules_apply_only_below_the_surface_without_the_summoning_bypass) {
    int goblin = monster_fixture::race("Tunnel goblin");
    custom_table table({{goblin, 1}}, {4});
    // Dungeon 1 admits only what has every bit of a word the goblin lacks.
    current_dungeon_idx = 1;
    world.dungeons[1].rules[0].mode = 1;
    world.dungeons[1].rules[0].mflags3 = RF3_DEMON;
    dun_level = 5;
    // Word 3 of the goblin has no demon bit, so the all-of rule turns away the only race in the
    // table.
    EXPECT_EQ(get_mon_num(5), 0);
    EXPECT_FALSE(race_allowed_by_rules(goblin));
    // The bypass skips the dungeon's rule while the table, level and seed state carry on as
    // before.
    summon_bypass_rules = true;
    EXPECT_EQ(get_mon_num(5), goblin);
    summon_bypass_rules = false;
    dun_level = 0;
    EXPECT_EQ(get_mon_num(5), goblin);

    // Not-all-of turns it round; the percent slots pick the rule (a damaged slot reads as rule 0).
    dun_level = 5;
    // The goblin lacks the demon bit, so the rule that shut it out now lets it in.
    world.dungeons[1].rules[0].mode = 2;
    EXPECT_TRUE(race_allowed_by_rules(goblin));
    std::memset(world.dungeons[1].rule_percents, 9, sizeof world.dungeons[1].rule_percents);
    EXPECT_TRUE(race_allowed_by_rules(goblin));
    current_dungeon_idx = 99; // a damaged dungeon number reads as dungeon 0, which has no rule
    EXPECT_TRUE(race_allowed_by_rules(goblin));
}

TEST_F(race_allocation, terrain_each_race_may_stand_on) {
    struct row {
        const char* what;
        u32 flags2, flags3, flags7;
        bool deep_water, shallow_water, lava, floor;
    };
    // Swimming opens deep water and flying opens lava as well. The fish is confined to water, and
    // the fire aura with fire immunity opens lava but closes both depths of water.
    const row rows[] = {
        {"walker", 0, 0, 0, false, true, false, true},
        {"swimmer", 0, 0, RF7_CAN_SWIM, true, true, false, true},
        {"flyer", 0, 0, RF7_CAN_FLY, true, true, true, true},
        {"fish", 0, 0, RF7_AQUATIC, true, true, false, false},
        {"fire aura", RF2_AURA_FIRE, RF3_IM_FIRE, 0, false, false, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A blank race instead of one from r_info, so nothing but the row's flags can sway the
        // answer.
        monster_race race{};
        race.flags2 = r.flags2;
        race.flags3 = r.flags3;
        race.flags7 = r.flags7;
        EXPECT_EQ(monster_can_cross_terrain(FEAT_DEEP_WATER, &race), r.deep_water);
        EXPECT_EQ(monster_can_cross_terrain(FEAT_SHAL_WATER, &race), r.shallow_water);
        EXPECT_EQ(monster_can_cross_terrain(FEAT_SHAL_LAVA, &race), r.lava);
        EXPECT_EQ(monster_can_cross_terrain(FEAT_DEEP_LAVA, &race), r.lava);
        EXPECT_EQ(monster_can_cross_terrain(FEAT_FLOOR, &race), r.floor);
    }
}

TEST_F(race_allocation, grid_filters) {
    struct row {
        int feat;
        race_filter filter;
    };
    const row rows[] = {
        {FEAT_SHAL_WATER, race_ok_shallow_water},
        {FEAT_DEEP_LAVA, race_ok_lava},
        {FEAT_SHAL_LAVA, race_ok_lava},
        {FEAT_DEEP_WATER, race_ok_deep_water},
        {FEAT_FLOOR, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.feat);
        // The filter is chosen from the terrain of this one grid, and both depths of lava share a
        // filter.
        cave_grid[3][3].feat = static_cast<s16>(r.feat);
        choose_mon_num_filter2(3, 3);
        EXPECT_EQ(mon_num_filter2, r.filter);
    }
    // The position has to be rejected before the grid is read, as these indexes lie outside it.
    choose_mon_num_filter2(-1, 400); // off the level: no filter
    EXPECT_EQ(mon_num_filter2, nullptr);
}

// The surface filter follows the wilderness under the player; a position or type outside the map
// falls back to the dungeon's.
TEST_F(race_allocation, place_filter_by_level) {
    dun_level = 3;
    choose_mon_num_filter();
    EXPECT_EQ(mon_num_filter, race_ok_dungeon);
    dun_level = 0;
    // A negative row is off the wilderness map, so the lookup has to fall back before using it as
    // an index.
    player->wilderness_y = -4;
    choose_mon_num_filter();
    EXPECT_EQ(mon_num_filter, race_ok_dungeon);
    // The fallback mask has its lowest bit set and no other.
    EXPECT_EQ(current_terrain_mask(), 1u);
}

TEST_F(race_allocation, place_filters_of_the_sample_races) {
    int rat = monster_fixture::race("Cave rat"), crier = monster_fixture::race("Market crier");
    EXPECT_TRUE(race_ok_dungeon(rat));
    // The two filters part the sample races: the crier is refused in the dungeon and accepted in
    // town.
    EXPECT_FALSE(race_ok_dungeon(crier));
    EXPECT_TRUE(race_ok_town(crier));
    EXPECT_TRUE(race_ok_for_random_quest(rat));
    EXPECT_FALSE(race_ok_for_random_quest(monster_fixture::race("Grey spider swarm"))); // a breeder
}

} // namespace
