// Missiles on corridor levels: breakage, the launcher's multiplier, range and shots, piercing, thrown
// potions, the boomerang, and a flight off a level without a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "gamedata/skill_info.h"
#include "magic/projection.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/missiles.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Fires and throws missiles along small drawn levels, then checks where they land, whom they hurt,
// whether they break and what energy they cost. The fixture points the global object and skill
// tables at small ones of its own and puts the old pointers back in TearDown. A test fills an
// equipment slot, queues the keys for the command's prompts, runs the command, and reads the
// result from the floor piles, hit points, messages and energy_use. Seeds fix the random rolls;
// where a single roll could still miss, the test tries several shots or seeds.
enum { K_ARROW = 1, K_BOLT, K_BOW, K_POTION, K_BOOMERANG, K_COUNT };

const std::string wall(42, '#');
// The player stands at column 1 of row 1, with floor from column 2 to 40 and wall at 41.
const std::vector<std::string> corridor = {wall, "#@" + std::string(39, '.') + "#", wall};

struct missile_world : testing::Test {
    headless_session session;
    spell_level level;
    // Entry 0 stays blank, since a k_idx of 0 marks an empty slot.
    std::vector<object_kind> kinds = std::vector<object_kind>(K_COUNT);
    // Starts with a NUL so that name offset 0 is an empty string.
    std::string names = std::string(1, '\0');
    std::vector<skill_type> skills = std::vector<skill_type>(60);
    // These initialisers run before SetUp replaces the tables, so they hold the pointers TearDown
    // must restore.
    object_kind* saved_kinds = k_info;
    u16 saved_max_k = max_k_idx;
    char* saved_k_name = k_name;
    skill_type* saved_skills = s_info;
    u16 saved_max_s = max_s_idx;
    int rat = monster_fixture::race("Cave rat");

    explicit missile_world(const std::vector<std::string>& picture = corridor) : level(picture) {}

    void SetUp() override {
        shown_start();
        rand_seed_state(5);
        delay_factor = 0;
        kind(K_ARROW, "& Arrow~", TV_ARROW, 1);
        kind(K_BOLT, "& Bolt~", TV_BOLT, 1);
        kind(K_BOW, "& Long Bow~", TV_BOW, SV_LONG_BOW);
        kind(K_POTION, "Poison", TV_POTION, 6);
        kind(K_BOOMERANG, "& Boomerang~", TV_BOOMERANG, 1);
        k_info = kinds.data();
        max_k_idx = K_COUNT;
        // Taken only after the last kind is added, because appending to the string may move its
        // buffer.
        k_name = names.data();
        s_info = skills.data();
        max_s_idx = static_cast<u16>(skills.size());
        player->lev = 20;
        player->mhp = player->chp = 500;
        player->skill_thb = player->skill_tht = 2000;
        player->num_fire = 1;
        player->to_h = player->to_h_ranged = player->to_d_ranged = 0;
        player->throw_might = 1;
        player->ammo_tval = TV_ARROW;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 15;
        r_info[rat].ac = 0; // every hit test passes but the one roll in twenty that misses alone
    }
    void TearDown() override {
        k_info = saved_kinds, max_k_idx = saved_max_k, k_name = saved_k_name;
        s_info = saved_skills, max_s_idx = saved_max_s;
        shown_stop();
    }
    // Records the name as an offset into names, which stays valid when the string grows. The dice
    // are 1d1, so a hit's damage shows the multiplier directly.
    void kind(int k, const char* name, byte tval, byte sval) {
        kinds[k].name = static_cast<u32>(names.size());
        names += name;
        names += '\0';
        kinds[k].tval = tval;
        kinds[k].sval = sval;
        kinds[k].dd = 1;
        kinds[k].ds = 1;
        kinds[k].weight = 4;
        kinds[k].power = -1;
        kinds[k].aware = TRUE;
        kinds[k].easy_know = TRUE;
    }
    void skill(int s, int points) { skills[s].value = points * SKILL_STEP; }
    // Overwrites whatever the slot held and returns a pointer to the slot itself, so a test can
    // add flags to the worn item afterwards.
    object_type* hold(int slot, int k_idx, int number = 1) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        o->number = static_cast<byte>(number);
        return o;
    }
    // With 30000 hit points no missile here kills it, so maxhp less hp is the damage taken.
    s16 tough_monster(int y, int x) {
        s16 m = level.monster(rat, y, x);
        m_list[m].hp = m_list[m].maxhp = 30000;
        return m;
    }
    // The grid where the objects of the kind lie, by column on the corridor row; -1 when none.
    int landed_at(int k_idx, int y = 1) {
        for (int x = 0; x < cur_wid; x++)
            for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
                if (o_list[o].k_idx == k_idx) return x;
        return -1;
    }
    // Adds up the pieces in each pile, not the piles, so arrows that landed together are still
    // counted singly.
    int items(int k_idx) {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
                    if (o_list[o].k_idx == k_idx) n += o_list[o].number;
        return n;
    }
    void fire_east() {
        // The key must be queued before the command runs, as the command asks for a direction.
        test_keys::type_each(session.backend, "6");
        do_cmd_fire();
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

TEST_F(missile_world, breakage_by_kind_and_archery) {
    // Archery lowers the chance for arrows and bolts, from 50 to 4 and from 25 to 2, but a potion
    // stays at 100 even with 50 points.
    struct row {
        int k_idx, archery, chance;
    } cases[] = {{K_ARROW, 0, 50},    {K_ARROW, 50, 4},    {K_BOLT, 0, 25}, {K_BOLT, 50, 2},
                 {K_POTION, 50, 100}, {K_BOOMERANG, 0, 1}, {K_BOW, 0, 10}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.k_idx);
        SCOPED_TRACE(c.archery);
        skill(SKILL_ARCHERY, c.archery);
        object_type o;
        object_prep(&o, c.k_idx);
        EXPECT_EQ(breakage_chance(&o), c.chance);
    }
}

TEST_F(missile_world, a_long_bow_with_extra_might_multiplies_by_four_and_reaches_thirty) {
    object_type* bow = hold(INVEN_BOW, K_BOW);
    bow->art_flags3 = TR3_XTRA_MIGHT;
    bow->pval = 1;
    hold(INVEN_AMMO, K_ARROW, 5);
    // The bow's extra might reaches player->xtra_might only when the bonuses are recalculated, so
    // this has to follow the change to the bow and come before the shot.
    player->update |= PU_BONUS;
    process_pending_flags();
    ASSERT_EQ(player->xtra_might, 1);
    fire_east();
    // Range 10 + 5 × 4: the flight steps while it has gone no further than that.
    EXPECT_EQ(landed_at(K_ARROW), 1 + 31);
    EXPECT_EQ(energy_use, 100);
    s16 m = tough_monster(1, 10);
    hold(INVEN_AMMO, K_ARROW, 20);
    // 1d1 × 4, the first arrow that hits (the hit test may miss a few).
    for (int i = 0; i < 20 && m_list[m].hp == m_list[m].maxhp; i++)
        fire_east();
    EXPECT_EQ(m_list[m].maxhp - m_list[m].hp, 4);
}

TEST_F(missile_world, shots_set_the_energy_of_one_shot) {
    hold(INVEN_BOW, K_BOW);
    hold(INVEN_AMMO, K_ARROW, 5);
    // A character left with no shots still pays a whole turn, never a division by zero.
    for (auto [shots, energy] : {std::pair{1, 100}, {2, 50}, {4, 25}, {0, 100}}) {
        SCOPED_TRACE(shots);
        // Set directly, with no bonus recalculation after it that could replace the value. The
        // energy is 100 divided by the shots, so 4 shots give 25.
        player->num_fire = static_cast<s16>(shots);
        fire_east();
        EXPECT_EQ(energy_use, energy);
    }
}

TEST_F(missile_world, a_missile_that_reaches_no_monster_never_breaks) {
    object_type* bow = hold(INVEN_BOW, K_BOW);
    bow->art_flags3 = TR3_XTRA_MIGHT;
    bow->pval = 3; // range 40: every arrow flies to the corridor's end
    hold(INVEN_AMMO, K_ARROW, 30);
    player->update |= PU_BONUS;
    process_pending_flags();
    for (int i = 0; i < 30; i++)
        fire_east();
    // At no archery skill an arrow breaks half the time when the roll is made, so thirty whole
    // arrows mean that no roll was made.
    EXPECT_EQ(items(K_ARROW), 30);
}

TEST_F(missile_world, a_piercing_arrow_keeps_its_line_range_and_damage) {
    hold(INVEN_BOW, K_BOW);
    skill(SKILL_BOW, 30);
    skill(SKILL_COMBAT, 50);
    skill(SKILL_ARCHERY, 50);
    player->pierce_shots = 1;
    bool pierced = false;
    for (unsigned seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        // A single arrow, so wounds on both rats must come from the same flight.
        hold(INVEN_AMMO, K_ARROW, 1);
        // The rats stand 4 and 29 steps east of the player, so the arrow must keep to its row and
        // fly 25 steps past the first one.
        s16 near = tough_monster(1, 5), far = tough_monster(1, 30);
        shown_clear();
        fire_east();
        int first = m_list[near].maxhp - m_list[near].hp, second = m_list[far].maxhp - m_list[far].hp;
        // Seeds in which the arrow missed a rat or did not pierce prove nothing and are passed
        // over; the check after the loop makes sure that at least one counted.
        if (said("The Arrow (1d1) (+0,+0) pierces through!") && first && second) {
            pierced = true;
            EXPECT_EQ(first, second);
        }
        // Both grids must be free again before the next seed places its rats.
        delete_monster_idx(near);
        delete_monster_idx(far);
    }
    EXPECT_TRUE(pierced);
}

// Held shut: a flight toward a grid 99 steps away ran off a level whose edge is open floor.
struct unframed_world : missile_world {
    // Three rows of twenty floor grids, with the player at column 0 and no wall anywhere.
    unframed_world()
        : missile_world({std::string(20, '.'), "@" + std::string(19, '.'), std::string(20, '.')}) {}
};

TEST_F(unframed_world, a_flight_stops_at_the_edge_of_a_level_without_a_frame) {
    hold(INVEN_BOW, K_BOW);
    hold(INVEN_AMMO, K_ARROW, 2);
    // The bow's range is longer than the 19 steps to the last column, so only the edge can stop
    // the arrow.
    fire_east();
    EXPECT_EQ(items(K_ARROW), 1);
    EXPECT_GE(landed_at(K_ARROW), 16); // where it stopped, or a grid beside it
    EXPECT_EQ(player->inventory_real[INVEN_AMMO].number, 1);
}

struct open_world : missile_world {
    // The corridor with a second row of floor below it; the player still starts at row 1, column
    // 1.
    open_world()
        : missile_world({wall, "#@" + std::string(39, '.') + "#", "#" + std::string(40, '.') + "#", wall}) {}
};

TEST_F(missile_world, a_potion_shatters_at_the_end_of_a_corridor) {
    hold(0, K_POTION);
    player->throw_might = 3; // range 14
    // The picture and the cave grid are changed together so that they agree; the feature is copied
    // from the corner, which is wall. The potion now meets the wall after 6 steps, well short of
    // its range.
    level.rows[1][8] = '#';
    cave_set_feat(1, 8, cave_grid[0][0].feat);
    // The a picks the potion in slot 0 and the 6 throws it east.
    test_keys::type_each(session.backend, "a6");
    do_cmd_throw();
    EXPECT_TRUE(said("The Potion of Poison shatters!"));

    EXPECT_EQ(items(K_POTION), 0);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(open_world, a_potion_lands_whole_on_open_floor) {
    hold(0, K_POTION);
    test_keys::type_each(session.backend, "a6");
    do_cmd_throw();
    EXPECT_FALSE(said("The Potion of Poison shatters!"));
    // The potion's breakage chance is 100, yet it survives, because it struck neither a wall nor a
    // monster on the way.
    EXPECT_EQ(items(K_POTION), 1);
    EXPECT_EQ(landed_at(K_POTION), 1 + 11);
}

TEST_F(missile_world, a_boomerang_breaks_only_after_a_hit_and_comes_back) {
    // A bottle held as a boomerang always breaks when the roll is made.
    kinds[K_BOOMERANG].tval = TV_BOTTLE;
    skill(SKILL_BOOMERANG, 30000); // outweighs whatever throwing skill the bonus calculation gives
    struct row {
        const char* label;
        s16 ac;
    } cases[] = {{"mostly misses", 30000}, {"mostly hits", 0}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        int hits = 0, misses = 0;
        for (unsigned seed = 1; seed <= 20; seed++) {
            rand_seed_state(seed);
            // A fresh boomerang for each seed, since a hit destroys the one held.
            hold(INVEN_BOW, K_BOOMERANG);
            s16 m = tough_monster(1, 6);
            r_info[rat].ac = c.ac;
            shown_clear();
            test_keys::type_each(session.backend, "6");
            do_cmd_boomerang();
            bool hit = said("The Boomerang hits the Cave rat.");
            (hit ? hits : misses)++;
            // The slot is empty exactly when the boomerang hit: a hit always breaks it here, and a
            // miss brings it back to the hand.
            EXPECT_EQ(player->inventory_real[INVEN_BOW].k_idx != 0, !hit);
            EXPECT_EQ(items(K_BOOMERANG), 0); // the copy that flew never lands
            delete_monster_idx(m);
        }
        // Only a majority of the twenty is asked for, because some rolls hit or miss whatever the
        // armour. It still ensures that each row tests the outcome it is named for.
        EXPECT_GT(c.ac ? misses : hits, 10);
    }
}

} // namespace
