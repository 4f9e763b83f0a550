// Maximum hit points, mana and sanity, the light radius, the carrying limit and the innate powers,
// against hand-computed values.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>
#include <vector>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/derived_pools.h"
#include "player/innate_powers.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/running.h"
#include "player/skills.h"

namespace {

// Each test gets a fresh player world with empty hook lists, sets the few fields its formula
// reads, calls one calculation and compares the result. Hooks are cleared on both sides of a test
// because a leftover script would replace computed values.
class derived_pools : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
    }
    void TearDown() override {
        clear_hook_lists();
        player_world_stop();
        shown_stop();
    }
    // Compares whole messages, so a changed full stop or an added count makes it fail.
    static bool was_shown(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

// One row of the hit point table. The setup function is a plain pointer, so its lambdas capture
// nothing and work on the global player; it runs after the level, Constitution and table entry are
// set and before calc_hp.
struct hp_case {
    const char* name;
    int lev, con_index;
    s16 table_entry; // player_hp_table[lev - 1]
    void (*setup)();
    int expected;
};

TEST_F(derived_pools, MaximumHitPointsByLevelConstitutionAndState) {
    // Most rows share one base: level 10 with a table entry of 60 and 50 from Constitution makes
    // 110. Heroism then adds 10, berserk 30, a life bonus of 5 doubles it, and three sacrifices
    // take 30. The undead row divides 100 by 20 / 4 and gets 20.
    const hp_case cases[] = {
        {"level 1, CON index 0: -5 / 2 rounds toward zero", 1, 0, 10, [] {}, 8},
        {"never below level + 1", 1, 0, 1, [] {}, 2},
        {"level 10, CON 18/100", 10, 25, 60, [] {}, 110},
        {"heroism", 10, 25, 60, [] { player->hero = 5; }, 120},
        {"berserk strength", 10, 25, 60, [] { player->shero = 5; }, 140},
        {"life bonus", 10, 25, 60, [] { player->to_l = 5; }, 220},
        {"a lowering modifier stops at 1", 1, 7, 10, [] { player->hp_mod = -50; }, 1},
        {"Melkor takes ten per sacrifice", 10, 25, 60,
         [] { player->pgod = GOD_MELKOR, player->melkor_sacrifice = 3; }, 80},
        {"sorcery halves at full skill", 10, 25, 60, [] { world_set_skill(SKILL_SORCERY, 50); }, 55},
        {"disembodied", 10, 25, 60, [] { player->disembodied = 1; }, 1},
        {"undead form divides by level / 4", 20, 7, 100, [] { player->necro_flags = NECRO_UNDEAD; }, 20},
        // A 10d10 body with no possession skill counts 20: (isqrt 4 + 20 + 110) / 3.
        {"monster body", 10, 25, 60,
         [] {
             r_info[WORLD_RACE_PLAIN].hdice = 10, r_info[WORLD_RACE_PLAIN].hside = 10;
             player->body_monster = WORLD_RACE_PLAIN;
         },
         44},
        {"a huge product is held to the field", 50, 37, 30000, [] { player->to_l = 100; }, 32767},
    };
    for (const hp_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is rebuilt for each row, so a state such as heroism or a chosen god does not
        // leak into the next one.
        player_world_stop();
        player_world_start();
        player->lev = s16(c.lev);
        player->stat_ind[A_CON] = s16(c.con_index);
        player_hp_table[c.lev - 1] = c.table_entry;
        c.setup();
        calc_hp();
        EXPECT_EQ(player->mhp, c.expected);
    }
}

TEST_F(derived_pools, CurrentHitPointsFollowAFallingMaximumOnly) {
    player->lev = 10;
    player->stat_ind[A_CON] = 25;
    player_hp_table[9] = 60;
    // Current points start above the coming maximum of 110, so they are cut to it and the fraction
    // is cleared.
    player->mhp = 200, player->chp = 200, player->chp_frac = 99;
    calc_hp();
    EXPECT_EQ(player->chp, 110);
    EXPECT_EQ(player->chp_frac, 0);
    EXPECT_TRUE(player->redraw & PR_HP);
    EXPECT_TRUE(player->window & PW_PLAYER);
    // Heroism lifts the maximum from 110 to 120, but current points below it stay at 50: a higher
    // maximum heals nothing.
    player->chp = 50;
    player->hero = 1;
    calc_hp();
    EXPECT_EQ(player->mhp, 120);
    EXPECT_EQ(player->chp, 50);
}

TEST_F(derived_pools, HooksReplaceTheComputedValuesButNeverLeaveAZeroMaximum) {
    // Each script returns 1 and then the value that replaces the computed one. Here 110 becomes
    // 135.
    exec_lua("function hp_plus(v) return 1, v + 25 end");
    exec_lua("function hp_none(v) return 1, 0 end");
    exec_lua("function weight_none(v) return 1, 0 end");
    player->lev = 10;
    player->stat_ind[A_CON] = 25;
    player_hp_table[9] = 60;
    add_hook_script(HOOK_CALC_HP, "hp_plus", "plus");
    calc_hp();
    EXPECT_EQ(player->mhp, 135);
    clear_hook_lists();
    add_hook_script(HOOK_CALC_HP, "hp_none", "none");
    calc_hp();
    // A hook's zero is raised to 1 for hit points, while the carrying limit below accepts zero as
    // it is.
    EXPECT_EQ(player->mhp, 1);
    add_hook_script(HOOK_CALC_WEIGHT, "weight_none", "none");
    EXPECT_EQ(weight_limit(), 0);
}

TEST_F(derived_pools, CarryingLimitByStrength) {
    player->stat_ind[A_STR] = 0;
    EXPECT_EQ(weight_limit(), 500);
    player->stat_ind[A_STR] = 37;
    EXPECT_EQ(weight_limit(), 3900);
}

TEST_F(derived_pools, MaximumManaFromMagicSkillWisdomOrIntelligenceAndClass) {
    player->lev = 10;
    world_set_skill(SKILL_MAGIC, 10);
    player->stat_ind[A_INT] = 20;
    player->stat_ind[A_WIS] = 3;
    calc_mana();
    // 200 × 10000 / 50000 = 40, 4 × 10 / 4 = 10, and one more for any mana at all.
    EXPECT_EQ(player->msp, 51);
    // The class figure works as a percentage added on top: 51 plus 100 percent of 51 is 102.
    cp_ptr->mana = 100;
    calc_mana();
    EXPECT_EQ(player->msp, 102);
    EXPECT_TRUE(player->redraw & PR_MANA);
}

// The extra point in the sum above is given only when there is some mana already, so a total of
// zero stays zero.
TEST_F(derived_pools, NoManaStaysNone) {
    player->lev = 0;
    calc_mana();
    EXPECT_EQ(player->msp, 0);
}

TEST_F(derived_pools, GlovesAndHeavyArmourCostManaAndSaySoOncePerChange) {
    player->lev = 10;
    world_set_skill(SKILL_MAGIC, 10);
    world_set_skill(SKILL_FIRE, 1);
    player->stat_ind[A_INT] = 20;
    world_wear(INVEN_HANDS, 31, 1, 10);
    calc_mana();
    EXPECT_EQ(player->cumber_glove, 1);
    EXPECT_EQ(player->msp, 38); // 51 × 3 / 4
    EXPECT_TRUE(was_shown("Your covered hands feel unsuitable for spellcasting."));
    // Nothing has changed since the last call, so the second one must be silent: the message
    // belongs to the change, not to the state.
    shown_clear();
    calc_mana();
    EXPECT_TRUE(shown().empty());
    // Gloves of free action hinder nothing; 410 worn against the limit of 200 costs 21.
    player->inventory_real[INVEN_HANDS].art_flags2 = TR2_FREE_ACT;
    // The gloves still weigh 10, so the total worn is 410. That is 210 over the limit, and a tenth
    // of the excess, 21, comes off the 51 that the gloves no longer reduce.
    world_wear(INVEN_BODY, 37, 1, 400);
    calc_mana();
    EXPECT_EQ(player->msp, 30);
    EXPECT_TRUE(was_shown("Your hands feel more suitable for spellcasting."));
    EXPECT_TRUE(was_shown("The weight of your armor encumbers your movement."));
}

TEST_F(derived_pools, TheFirstRecalculationOfALevelSaysNothing) {
    world_set_skill(SKILL_FIRE, 1);
    world_wear(INVEN_HANDS, 31, 1, 10);
    // The quiet flag holds back the message but not the penalty. Once it is lifted the message
    // still comes, although cumber_glove was already 1, so what has been announced is remembered
    // apart from that field.
    quiet_update = true;
    calc_mana();
    EXPECT_EQ(player->cumber_glove, 1);
    EXPECT_TRUE(shown().empty());
    quiet_update = false;
    calc_mana();
    EXPECT_TRUE(was_shown("Your covered hands feel unsuitable for spellcasting."));
}

TEST_F(derived_pools, MeditationRaisesCurrentManaAtEveryRecalculation) {
    player->meditation = 10;
    player->lev = 10;
    player->stat_ind[A_INT] = player->stat_ind[A_WIS] = 0;
    calc_mana();
    EXPECT_EQ(player->msp, 50);
    EXPECT_EQ(player->csp, 50);
    // Each call adds another 50, and current mana is not cut to the maximum of 50 while
    // meditating.
    calc_mana();
    EXPECT_EQ(player->csp, 100);
    // Held to the field's range however long it goes on.
    player->csp = 32760;
    calc_mana();
    EXPECT_EQ(player->csp, 32767);
}

TEST_F(derived_pools, SanityByLevelAndWisdomMovesCurrentSanityWithIt) {
    player->lev = 10;
    player->stat_ind[A_WIS] = 25;
    // The maximum rises from 100 to 105, and current sanity moves by the same 5, from 60 to 65. It
    // is shifted by the difference, not clamped, which is why it may also end below zero.
    player->msane = 100, player->csane = 60;
    calc_sanity();
    EXPECT_EQ(player->msane, 105);
    EXPECT_EQ(player->csane, 65);
    EXPECT_TRUE(player->redraw & PR_SANITY);
    player->stat_ind[A_WIS] = 0;
    calc_sanity();
    // 5 × 11 − 25 = 30 is above the floor of 11; the current value moves by the same −75.
    EXPECT_EQ(player->msane, 30);
    EXPECT_EQ(player->csane, -10);
}

TEST_F(derived_pools, SanityIsNeverZeroEvenBelowLevelOne) {
    // At level -3 the usual floor of level + 1 is itself negative, so a last limit of 1 is needed.
    player->lev = -3;
    calc_sanity();
    EXPECT_GE(player->msane, 1);
}

TEST_F(derived_pools, LightRadiusAddsUpWithinItsLimits) {
    object_type* torch = world_wear(INVEN_LITE, 39, 1, 30);
    // The torch gives 1 and 2 from separate flag words and the ring gives 3, so the sum is 6
    // before the limit.
    torch->art_flags3 = TR3_LITE1;
    torch->art_flags4 = TR4_LITE2;
    object_type* ring = world_wear(INVEN_RING, 45, 1, 1);
    ring->art_flags4 = TR4_LITE3;
    calc_torch();
    EXPECT_EQ(player->cur_lite, 5); // 6 held to 5
    // A changed radius must ask for both the view and the monsters to be worked out again.
    EXPECT_EQ(player->update & (PU_VIEW | PU_MONSTERS), u32(PU_VIEW | PU_MONSTERS));
    player->wild_mode = 1;
    calc_torch();
    EXPECT_EQ(player->cur_lite, 3);
    player->wild_mode = 0;
    running = 1;
    // The radius drops to 1 while running with this option on; both are put back afterwards
    // because they are globals.
    view_reduce_lite = TRUE;
    calc_torch();
    EXPECT_EQ(player->cur_lite, 1);
    running = 0;
    view_reduce_lite = FALSE;
    // A fuelled light without fuel gives nothing; the lite flag still gives 1.
    *ring = object_type{};
    // The first-level light flag is still set on the torch, yet the result is 0: an empty fuelled
    // light loses all its radius, not just the part from this word.
    torch->art_flags4 = TR4_LITE2 | TR4_FUEL_LITE;
    torch->timeout = 0;
    calc_torch();
    EXPECT_EQ(player->cur_lite, 0);
    player->lite = 1;
    player->update = 0;
    calc_torch();
    EXPECT_EQ(player->cur_lite, 1);
    EXPECT_TRUE(player->update & PU_VIEW);
    // The radius is still 1, so no update may be requested.
    player->update = 0;
    calc_torch();
    EXPECT_EQ(player->update, 0u);
}

TEST_F(derived_pools, PowersGainedAndLostAreAnnouncedUnlessQuiet) {
    init_power_table();
    // The power table must be filled first, since power_max sizes this array. The player only
    // borrows it, so the pointer is cleared at the end, before the vector is destroyed.
    std::vector<s8> powers(static_cast<size_t>(power_max));
    player->powers = powers.data();
    race_ptr->powers[0] = 10;
    calc_powers();
    EXPECT_EQ(powers[10], 1);
    ASSERT_TRUE(power_table[10].gain_text);
    EXPECT_TRUE(was_shown(power_table[10].gain_text));
    // Entry -1 stands for no power. Power 10 loses its only source while power 12 arrives through
    // powers_mod, so one call announces a loss and a gain.
    race_ptr->powers[0] = -1;
    player->powers_mod[12] = 1;
    shown_clear();
    calc_powers();
    EXPECT_EQ(powers[10], 0);
    EXPECT_TRUE(was_shown(power_table[10].lose_text));
    EXPECT_TRUE(was_shown(power_table[12].gain_text));
    // The quiet flag lasts for one recalculation: calc_powers clears it itself.
    quiet_powers = true;
    player->disembodied = 1;
    shown_clear();
    calc_powers();
    EXPECT_EQ(powers[54], 1);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(quiet_powers);
    player->powers = nullptr;
}

} // namespace
