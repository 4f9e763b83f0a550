// Breeding: the chance by the crowd around a breeder, the anti-breeding aura, clones and mutations, a
// breeder on the edge of an unframed level, and the limit of 100 breeders in the monster pass.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_status.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_view.h"
#include "player/player_type.h"
#include "player/timed_effects.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

struct breeding : testing::Test {
    monster_fixture world;
    int spider = monster_fixture::race("Grey spider swarm");
    int mould = monster_fixture::race("Blue mould");
    void SetUp() override {
        world.floor(1, 1, 30, 60);
        player->py = 28;
        player->px = 58;
        dun_level = 1;
        no_breeds = 0;
        kept_quick = Rand_quick;
        Rand_quick = FALSE;
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        no_breeds = 0;
        summon_kin_type = 0;
        Rand_quick = kept_quick;
    }
    byte kept_quick = TRUE;
    // Removes every monster but the one at (y, x).
    void keep_only(int y, int x) {
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx && !(m_list[i].fy == y && m_list[i].fx == x)) delete_monster_idx(i);
    }
};

// Whether the next draw of the main generator, rand_div_int(m), would be 0; the state is left as it was.
bool next_draw_is_zero(int m) {
    rand_state_type kept = rand_state_table;
    bool zero = rand_div_int(m) == 0;
    rand_state_table = kept;
    return zero;
}

TEST_F(breeding, the_chance_falls_with_the_monsters_around) {
    struct row {
        int neighbours;
        int one_in; // 0: never
    } rows[] = {{0, 10}, {1, 20}, {2, 30}, {3, 0}};
    const int around[3][2] = {{9, 10}, {11, 10}, {10, 9}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.neighbours);
        s16 parent = world.add(spider, 10, 10);
        for (int n = 0; n < r.neighbours; n++)
            world.add(mould, around[n][0], around[n][1]);
        bool bred_once = false, failed_once = false;
        for (unsigned seed = 1; seed <= 300; seed++) {
            rand_seed_state(seed);
            rand_state_type before = rand_state_table;
            bool expected = r.one_in && next_draw_is_zero(r.one_in);
            bool bred = multiply_monster(parent);
            ASSERT_EQ(bred, expected) << seed;
            if (!r.one_in) {
                ASSERT_EQ(rand_state_table.index, before.index) << "four in the square draw nothing";
            }
            bred_once |= bred;
            failed_once |= !bred;
            if (bred) keep_only(10, 10);
            for (int n = 0; n < r.neighbours; n++)
                if (!cave_grid[around[n][0]][around[n][1]].m_idx)
                    world.add(mould, around[n][0], around[n][1]);
        }
        EXPECT_TRUE(failed_once);
        EXPECT_EQ(bred_once, r.one_in != 0);
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) delete_monster_idx(i);
    }
}

TEST_F(breeding, the_anti_breeding_aura_stops_every_attempt) {
    s16 parent = world.add(spider, 10, 10);
    no_breeds = 5;
    for (bool clone : {false, true}) {
        shown_clear();
        EXPECT_FALSE(breed_monster(parent, false, clone));
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], "It tries to breed but he fails!");
    }
    EXPECT_EQ(m_cnt, 1);
}

// Breeding copies the parent's race, now and then a kin race of its symbol; a clone never changes and
// carries the clone mark. The symbol a kin summon left behind must not steer a mutation: a table prepared
// before the parent's symbol was set drew nothing and the breeding failed.
TEST_F(breeding, clones_are_marked_and_never_mutate) {
    s16 parent = world.add(spider, 10, 10);
    summon_kin_type = 'r';
    m_list[parent].ml = TRUE;
    for (bool clone : {false, true}) {
        SCOPED_TRACE(clone);
        int mutated = 0;
        for (unsigned seed = 1; seed <= 300; seed++) {
            rand_seed_state(seed);
            ASSERT_TRUE(breed_monster(parent, clone, clone));
            int child = 0;
            for (int i = 1; i < m_max; i++)
                if (m_list[i].r_idx && i != parent) child = i;
            ASSERT_NE(child, 0);
            const monster_type& c = m_list[child];
            EXPECT_EQ((c.smart & SM_CLONED) != 0, clone);
            EXPECT_EQ(c.status, clone ? MSTATUS_PET : MSTATUS_ENEMY);
            if (c.r_idx != spider) {
                EXPECT_EQ(r_info[c.r_idx].d_char, 'S');
                mutated++;
            }
            delete_monster_idx(child);
        }
        if (clone)
            EXPECT_EQ(mutated, 0);
        else
            EXPECT_GT(mutated, 0) << "a cave spider now and then";
        // The mutation filter goes with the draw, whatever it drew.
        EXPECT_EQ(mon_num_filter, nullptr);
    }
}

// The square around a breeder in the corner of a level without a frame reaches past the level's edge.
TEST_F(breeding, a_breeder_in_the_corner_of_an_unframed_level) {
    cur_hgt = 6;
    cur_wid = 6;
    world.floor(0, 0, 5, 5);
    player->py = 5;
    player->px = 5;
    s16 parent = world.add(spider, 0, 0);
    for (unsigned seed = 1; seed <= 60; seed++) {
        rand_seed_state(seed);
        multiply_monster(parent);
    }
    EXPECT_GT(m_cnt, 1);
}

// The pass lets breeders breed only while fewer than 100 live; it stops there.
TEST_F(breeding, the_monster_pass_holds_the_limit_of_100_breeders) {
    panel_row_min = 0;
    panel_row_max = 65;
    panel_col_min = 0;
    panel_col_max = 197;
    player->mhp = player->chp = 30000;
    player->skill_stl = 5;
    // Breeders that wander spread out, so no crowd stops them; the player sits walled in, out of reach.
    r_info[spider].flags1 |= RF1_RAND_25 | RF1_RAND_50;
    r_info[spider].aaf = 255;
    for (int y = 26; y <= 30; y++)
        for (int x = 56; x <= 60; x++)
            if (y != 28 || x != 58) cave_set_feat(y, x, FEAT_WALL_EXTRA);
    bool8 kept_in_progress = game_in_progress;
    game_in_progress = TRUE; // else the pass ends after the first monster's turn
    for (int i = 0; i < 4; i++) {
        s16 m = world.add(spider, 5 + 5 * i, 10);
        m_list[m].csleep = 0;
        m_list[m].status = MSTATUS_ENEMY;
        update_monster_view(m, true);
    }
    rand_seed_state(9);
    int most = 0;
    for (int pass = 0; pass < 3000 && breeder_count < 100; pass++) {
        run_all_monster_turns();
        most = std::max<int>(most, breeder_count);
    }
    for (int pass = 0; pass < 200; pass++) {
        run_all_monster_turns();
        most = std::max<int>(most, breeder_count);
    }
    int live = 0;
    for (int i = 1; i < m_max; i++)
        live += m_list[i].r_idx && (monster_effective_race(&m_list[i])->flags4 & RF4_MULTIPLY);
    EXPECT_EQ(breeder_count, live);
    game_in_progress = kept_in_progress;
    EXPECT_EQ(most, 100);
}

} // namespace
