// Stealing from monsters: the roll against a sleeping or awake monster, what a failure angers, and
// where the loot goes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cave/cave_grid.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "player/stealing.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Plays thefts through the real command, with queued keys and a seeded generator. The player
// stands at 10,10 and victim() puts a monster with one object on the grid to the east, so the keys
// "6a" mean that direction and the first object offered. steal() clears the remembered command and
// direction, queues the keys and runs do_cmd_steal. Tests that need a certain outcome seed the
// generator first, which works because SetUp turns the quick generator off. Monsters, objects and
// the pack are global, so a test that loops has to clear them between rounds.
struct stealing : testing::Test {
    monster_fixture f;
    headless_session session;
    int race = 0;
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
        race = f.race("Cave rat");
        energy_use = 0;
        Rand_quick = FALSE;
    }
    void TearDown() override {
        Rand_quick = TRUE;
        shown_stop();
    }
    // A monster east of the player carrying one object of the weight; its index.
    s16 victim(bool asleep, s32 weight) {
        s16 m = f.add(race, 10, 11);
        m_list[m].csleep = asleep ? 50 : 0;
        m_list[m].level = 5;
        s16 o = f.give(m);
        // Overwrites the weight because it enters the roll range directly.
        o_list[o].weight = weight;
        return m;
    }
    // One theft with the keys, as a fresh command: no direction left from the last one.
    void steal(const char* keys) {
        repeat_reset();
        command_dir = 0;
        // The keys must be waiting before the command starts, since it reads them as it runs.
        test_keys::type_each(session.backend, keys);
        do_cmd_steal();
    }
    bool said(const std::string& text) {
        // Looks through all the messages, as a theft may show others besides the one asked for.
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

// The range is worked out from the object and the monster alone, so no theft is needed: 86 for the
// awake one and 76 for the sleeper.
TEST_F(stealing, a_sleeping_monster_is_ten_points_easier) {
    s16 awake = victim(false, 40);
    s16 asleep = victim(true, 40);
    const object_type* o = &o_list[m_list[awake].hold_o_idx];
    EXPECT_EQ(steal_roll_range(o, &m_list[awake]) - steal_roll_range(o, &m_list[asleep]), 10);
    // Without the skill: 40 pounds' tenths + 10 awake + level 5 - dexterity index 0 + 31.
    EXPECT_EQ(steal_roll_range(o, &m_list[awake]), 86);
}

// Each round first makes the deciding roll itself, then rewinds the generator and lets the command
// make the same roll. The prediction holds only while that roll is the command's first draw.
TEST_F(stealing, the_roll_decides_and_a_failure_angers_the_monster) {
    bool seen_success = false, seen_failure = false;
    // Success is the rare outcome, so seeds are tried until both outcomes have been seen; the two
    // checks at the end fail if the seeds run out first.
    for (u32 seed = 1; seed < 400 && !(seen_success && seen_failure); seed++) {
        SCOPED_TRACE(seed);
        shown_clear();
        for (bool asleep : {true, false}) {
            // With no weight the range is 36 for a sleeper and 46 for an awake monster, small
            // enough for a success to turn up.
            s16 m = victim(asleep, 0);
            s16 o = m_list[m].hold_o_idx;
            // Both the index and the seed are set, here and again before the theft, so that the
            // two runs start from the same state.
            rand_state_table.index = 0;
            rand_seed_state(seed);
            // Only a roll of at most 1 succeeds, so a larger range means a harder theft.
            bool succeeds = rand_div_int(steal_roll_range(&o_list[o], &m_list[m])) <= 1;
            rand_state_table.index = 0;
            rand_seed_state(seed);
            byte speed = m_list[m].mspeed;
            steal("6a");
            // The turn is spent whether or not the theft succeeds.
            EXPECT_EQ(energy_use, 100);
            if (succeeds) {
                seen_success = true;
                EXPECT_EQ(m_list[m].hold_o_idx, 0);
                EXPECT_EQ(o_list[o].k_idx, 0);
                EXPECT_EQ(player->inventory_real[0].k_idx, 1);
                EXPECT_EQ(m_list[m].mspeed, speed);
            } else {
                seen_failure = true;
                EXPECT_EQ(m_list[m].hold_o_idx, o);
                EXPECT_EQ(m_list[m].csleep, 0);
                EXPECT_EQ(m_list[m].mspeed, speed + 5);
                EXPECT_TRUE(said("Oops ! The monster is now really *ANGRY*."));
            }
            // Empties the first pack slot so that the next stolen object lands there again. After
            // a failure the number is 0 and nothing is taken away.
            inven_item_increase(0, -player->inventory_real[0].number);
            inven_item_optimize(0);
            // Frees the grid to the east for the next victim.
            delete_monster_idx(m);
            energy_use = 0;
        }
    }
    EXPECT_TRUE(seen_success);
    EXPECT_TRUE(seen_failure);
}

// A refusal before the list of objects opens leaves the energy at 0. Escape at the list itself
// costs the full 100, because by then the attempt has begun.
TEST_F(stealing, refusals_cost_nothing) {
    struct {
        const char* what;
        bool monster, carries, guarded;
        const char* keys;
        int energy;
        const char* said;
    } cases[] = {
        {"no monster", false, false, false, "6", 0, "There is no monster there!"},
        {"nothing carried", true, false, false, "6", 0, "That monster has no objects!"},
        {"a guarded hoard", true, true, true, "6", 0, "The monster is guarding the treasures."},
        {"escape at the list", true, true, false, "6{Escape}", 100, nullptr},
        {"escape at the direction", true, true, false, "{Escape}", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_clear();
        energy_use = 0;
        s16 m = 0;
        if (c.monster) {
            m = f.add(race, 10, 11);
            if (c.carries) f.give(m);
            // The race record is shared by all rows, so each row with a monster writes the flags
            // anew and the guarded row cannot affect the next.
            r_info[race].flags7 = c.guarded ? RF7_NO_THEFT : 0;
        }
        steal(c.keys);
        EXPECT_EQ(energy_use, c.energy);
        if (c.said) {
            EXPECT_TRUE(said(c.said));
        }
        if (m) delete_monster_idx(m);
    }
}

// Stolen gold saturated the purse instead of wrapping it, and loot for a full pack was lost.
TEST_F(stealing, gold_saturates_and_a_full_pack_leaves_the_loot_at_the_feet) {
    // Adding the 100 in pval would pass INT_MAX by 95, so the sum has to stop at the limit.
    player->au = INT_MAX - 5;
    s16 m = victim(true, 0);
    object_type& gold = o_list[m_list[m].hold_o_idx];
    gold.tval = TV_GOLD;
    gold.pval = 100;
    // Repeats the theft under new seeds until the monster holds nothing, as most attempts fail.
    for (u32 seed = 1; seed < 400 && m_list[m].hold_o_idx; seed++) {
        rand_state_table.index = 0;
        rand_seed_state(seed);
        steal("6a");
    }
    EXPECT_EQ(player->au, INT_MAX);

    for (int i = 0; i < INVEN_PACK; i++) {
        object_type o{};
        // The pack is filled with kind 2 while the loot is of kind 1, so the loot cannot join an
        // existing stack and take no slot.
        object_prep(&o, 2);
        o.pval = s16(i + 1); // no two alike, so nothing merges
        inven_carry(&o, false);
    }
    // The same monster is used again, as the first theft left it with nothing.
    f.give(m);
    for (u32 seed = 1; seed < 400 && m_list[m].hold_o_idx; seed++) {
        rand_state_table.index = 0;
        rand_seed_state(seed);
        steal("6a");
    }
    // Shows that the loop ended with a theft and not by running out of seeds.
    EXPECT_EQ(m_list[m].hold_o_idx, 0);
    s16 here = cave_grid[10][10].o_idx;
    ASSERT_NE(here, 0);
    EXPECT_EQ(o_list[here].k_idx, 1);
}

} // namespace
