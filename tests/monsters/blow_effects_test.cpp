// Blow effects on the player: one row per effect with what it does to a fixture player, then the thefts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"

#include "gamedata/game_modules.h"
#include "support/shown_messages.h"

namespace {

// Runs apply_blow_effect on a fixture player and checks what the blow costs in hit points, sanity,
// experience, gold, items and light. SetUp stands the player at (5, 5) with a cave rat beside it
// at (5, 6), and hit() packs that rat and the player's current armour into the blow_hit handed to
// the effect. The tests then read the results from the player, the monster and object lists, and
// the recorded messages. The player, max_plev and the recorder are globals, so tests set what they
// depend on beforehand, and TearDown puts max_plev back.
struct blow_effects : testing::Test {
    monster_fixture world;
    s16 m = 0;
    void SetUp() override {
        shown_start();
        // A fixed seed makes the random part of an effect, such as the length of a poisoning,
        // repeat from run to run.
        rand_seed_state(5);
        player_dead = FALSE;
        world.floor(1, 1, 10, 10);
        player->py = player->px = 5;
        // The pool is far larger than the damage of the blows here, so the player survives them
        // and a loss can be read as 1000 minus what is left.
        player->mhp = player->chp = 1000;
        player->msane = player->csane = 1000;
        player->lev = player->max_plv = 10;
        // The rows look at hit points alone: no drain or gain of experience may move the level (and with it
        // the hit points), so every level costs nothing and none lies above the tenth.
        player->expfact = 0;
        // max_plev outlives the fixture, so its value is kept before the test's ceiling of 10
        // replaces it.
        saved_max_plev = max_plev;
        max_plev = 10;
        for (int s = 0; s < STAT_COUNT; s++) player->stat_cur[s] = player->stat_max[s] = 15;
        m = world.add(monster_fixture::race("Cave rat"), 5, 6);
    }
    s32 saved_max_plev = 0;
    void TearDown() override {
        max_plev = saved_max_plev;
        player_dead = FALSE;
        shown_stop();
    }
    // Armour is read when the blow is built, so a test that changes ac or to_a has to do so before
    // calling this.
    blow_hit hit(int damage) {
        return blow_hit{m, m_list[m].r_idx, damage, 10, player->ac + player->to_a, "a cave rat", 5, 6, false, true, false};
    }
    // Matches a part of a line, so "coins were stolen!" is also found inside "All of your coins
    // were stolen!".
    bool shown_text(const std::string& text) {
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Writes straight into the slot and sets three fields; the rest of the slot, such as pval or
    // name1, keeps what it had until the caller sets it.
    object_type* carry(int slot, int tval, int number) {
        object_type* o = &player->inventory_real[slot];
        o->k_idx = 1;
        o->tval = (byte)tval;
        o->number = (byte)number;
        return o;
    }
};

// One blow and its outcome. The before step runs on a freshly reset player, and after is asked
// once the effect has been applied.
struct effect_row {
    const char* name;
    int effect;
    int damage;
    std::function<void()> before;
    int hp_lost;
    const char* message; // nullptr: none expected
    std::function<bool()> after;
};

TEST_F(blow_effects, each_effect_on_a_fixture_player) {
    // Some rows pin a reduction: armour of 100 turns 100 damage into 60, and fire resistance turns
    // 9 into 3. Timers and experience losses are rolled, so those rows give bounds instead of
    // exact values.
    const effect_row rows[] = {
        {"none", RBE_NONE, 10, [] {}, 0, nullptr, [] { return true; }},
        {"hurt through armour", RBE_HURT, 100, [] { player->ac = 100; }, 60, nullptr, [] { return true; }},
        {"poison", RBE_POISON, 5, [] {}, 5, nullptr, [] { return player->poisoned >= 6; }},
        {"poison resisted", RBE_POISON, 5, [] { player->resist_pois = 1; }, 5, nullptr,
         [] { return player->poisoned == 0; }},
        {"acid", RBE_ACID, 9, [] {}, 9, "You are covered in acid!", [] { return true; }},
        {"fire resisted", RBE_FIRE, 9, [] { player->resist_fire = 1; }, 3, "You are enveloped in flames!",
         [] { return true; }},
        {"cold", RBE_COLD, 9, [] {}, 9, "You are covered with frost!", [] { return true; }},
        {"elec", RBE_ELEC, 9, [] {}, 9, "You are struck by electricity!", [] { return true; }},
        {"blind", RBE_BLIND, 2, [] {}, 2, nullptr, [] { return player->blind >= 11; }},
        {"blind resisted", RBE_BLIND, 2, [] { player->resist_blind = 1; }, 2, nullptr,
         [] { return player->blind == 0; }},
        {"confuse", RBE_CONFUSE, 2, [] {}, 2, nullptr, [] { return player->confused >= 4; }},
        {"terrify resisted", RBE_TERRIFY, 2, [] { player->resist_fear = 1; }, 2, "You stand your ground!",
         [] { return player->afraid == 0; }},
        {"paralyze with free action", RBE_PARALYZE, 2, [] { player->free_act = 1; }, 2, "You are unaffected!",
         [] { return player->paralyzed == 0; }},
        {"paralyze at 0 damage while paralyzed", RBE_PARALYZE, 0,
         [] { player->paralyzed = 3; player->free_act = 1; }, 1, nullptr, [] { return true; }},
        {"hold life keeps experience", RBE_EXP_10, 1,
         [] { player->hold_life = 1; player->exp = 5000; }, 1, nullptr, [] { return player->exp >= 4980; }},
        {"experience drained", RBE_EXP_80, 1, [] { player->exp = 100000; }, 1, "You feel your life draining away!",
         [] { return player->exp < 100000 - 2000; }},
        {"insanity hurts the mind", RBE_INSANITY, 7, [] {}, 0, nullptr, [] { return player->csane == 993; }},
        {"hallucination", RBE_HALLU, 1, [] {}, 1, nullptr, [] { return player->image >= 4; }},
        {"parasite", RBE_PARASITE, 6, [] {}, 0, nullptr, [] { return player->parasite == 6; }},
        {"abomination without the form", RBE_ABOMINATION, 6, [] {}, 0, "they fail.",
         [] { return player->tim_mimic == 0; }},
        {"time", RBE_TIME, 3, [] { player->exp = 1000; }, 3, nullptr, [] { return true; }},
        {"shatter small", RBE_SHATTER, 10, [] {}, 10, nullptr, [] { return true; }},
        {"disease", RBE_DISEASE, 4, [] {}, 4, nullptr, [] { return player->poisoned >= 6; }},
    };
    for (const effect_row& r : rows) {
        SCOPED_TRACE(r.name);
        // The wipe keeps one row's resistances and timers from reaching the next, but it also
        // takes away what SetUp gave, so level, position, pools and stats are set again below.
        player_record_wipe();
        player->lev = player->max_plv = 10;
        player->expfact = 0;
        player->py = player->px = 5;
        player->mhp = player->chp = 1000;
        player->msane = player->csane = 1000;
        for (int s = 0; s < STAT_COUNT; s++) player->stat_cur[s] = player->stat_max[s] = 15;
        // With no saving skill, a row does not depend on a lucky saving throw.
        player->skill_sav = 0;
        shown_clear();
        r.before();
        // Built after the row's preparation because hit() copies the armour: the armour row would
        // otherwise strike a player with none.
        blow_hit h = hit(r.damage);
        apply_blow_effect(r.effect, &h);
        EXPECT_EQ(1000 - player->chp, r.hp_lost);
        // A row without a message leaves the recorded lines unchecked.
        if (r.message) {
            EXPECT_TRUE(shown_text(r.message));
        }
        EXPECT_TRUE(r.after());
    }
}

TEST_F(blow_effects, time_lowers_stats_to_three_quarters_but_never_below_3) {
    for (u32 seed = 1; seed < 60; seed++) {
        rand_seed_state(seed);
        // At 3, three quarters would round down to 2, so a stat that is hit shows whether the
        // floor holds. 59 seeds vary what the effect does.
        for (int s = 0; s < STAT_COUNT; s++) player->stat_cur[s] = 3;
        blow_hit h = hit(0);
        apply_blow_effect(RBE_TIME, &h);
        for (int s = 0; s < STAT_COUNT; s++) EXPECT_GE(player->stat_cur[s], 3);
    }
    player->stat_cur[A_STR] = 100;
    // Stops at the first drop so that strength is lowered just once: 100 becomes 75, while a
    // second hit would make it 56. If no seed touches strength, the check below fails at 100.
    for (u32 seed = 1; seed < 60 && player->stat_cur[A_STR] == 100; seed++) {
        rand_seed_state(seed);
        blow_hit h = hit(0);
        apply_blow_effect(RBE_TIME, &h);
    }
    EXPECT_EQ(player->stat_cur[A_STR], 75);
}

TEST_F(blow_effects, gold_theft_amounts) {
    // The amount is rolled, so a row bounds what is left: from 200000 between 10001 and 13001 may
    // go, leaving 186999 to 189999. A purse of 30 loses at least 2.
    struct row { s32 au; s32 least_left; s32 most_left; const char* message; };
    const row rows[] = {
        {0, 0, 0, "Nothing was stolen."},
        {30, 0, 28, "coins were stolen!"},
        {1, 0, 0, "All of your coins were stolen!"},
        {200000, 200000 - 3000 - 10001, 200000 - 10001, "coins were stolen!"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.au);
        // Without this, a message from the previous row could satisfy the check.
        shown_clear();
        player->paralyzed = 1; // no dexterity save
        player->au = r.au;
        blow_hit h = hit(0);
        apply_blow_effect(RBE_EAT_GOLD, &h);
        // Holds for the empty purse too: the monster counts as a thief even when nothing was
        // stolen.
        EXPECT_TRUE(h.thief);
        EXPECT_GE(player->au, r.least_left);
        EXPECT_LE(player->au, r.most_left);
        EXPECT_TRUE(shown_text(r.message));
    }
}

TEST_F(blow_effects, stolen_gold_without_a_coin_kind_leaves_the_hoard_empty) {
    // The fixture's kind table has no treasure kinds at all.
    player->paralyzed = 1;
    player->au = 500;
    blow_hit h = hit(0);
    apply_blow_effect(RBE_EAT_GOLD, &h);
    // The gold is lost to the player all the same; only the object for the monster to carry is
    // missing.
    EXPECT_LT(player->au, 500);
    EXPECT_EQ(m_list[m].hold_o_idx, 0);
}

TEST_F(blow_effects, a_stolen_wand_takes_its_share_of_the_charges) {
    object_type* wands = carry(0, TV_WAND, 3);
    wands->pval = 9;
    // Empties the pack slots after the first, so the wands are the only thing there to steal.
    for (int i = 1; i < INVEN_PACK; i++) player->inventory_real[i] = object_type{};
    player->paralyzed = 1;
    testing_carry = TRUE;
    // The draw of the slot is random: keep trying until slot 0 is drawn.
    for (u32 seed = 1; seed < 200 && wands->number == 3; seed++) {
        rand_seed_state(seed);
        blow_hit h = hit(0);
        apply_blow_effect(RBE_EAT_ITEM, &h);
    }
    // Also fails if none of the 199 seeds led to a theft. One wand of three takes 9 / 3 = 3
    // charges and leaves 6.
    ASSERT_EQ(wands->number, 2);
    EXPECT_EQ(wands->pval, 6);
    // The index must be non-zero before it is used to look into o_list.
    ASSERT_NE(m_list[m].hold_o_idx, 0);
    EXPECT_EQ(o_list[m_list[m].hold_o_idx].pval, 3);
    EXPECT_EQ(o_list[m_list[m].hold_o_idx].number, 1);
}

TEST_F(blow_effects, a_light_is_never_dimmed_below_one_turn_and_artifacts_are_left_alone) {
    object_type* light = carry(INVEN_LITE, TV_LITE, 1);
    // Fewer turns than the blow drains, so the result shows the floor of 1.
    light->pval = 100;
    blow_hit h = hit(0);
    apply_blow_effect(RBE_EAT_LITE, &h);
    EXPECT_EQ(light->pval, 1);
    EXPECT_TRUE(shown_text("Your light dims."));
    // Well above the floor, so an unchanged value can only mean that the artifact was passed over.
    light->pval = 5000;
    light->name1 = 1;
    apply_blow_effect(RBE_EAT_LITE, &h);
    EXPECT_EQ(light->pval, 5000);
}

TEST_F(blow_effects, a_symbiote_only_deals_the_damage_of_its_thefts) {
    player->paralyzed = 1;
    player->au = 500;
    blow_hit h = hit(4);
    // Set after hit(), which fills in a real monster and no symbiote. The paralysis that lets the
    // other thefts succeed makes no difference here: the gold stays and only the 4 damage lands.
    h.symbiote = true;
    h.m_idx = 0;
    apply_blow_effect(RBE_EAT_GOLD, &h);
    EXPECT_EQ(player->au, 500);
    EXPECT_EQ(player->chp, 996);
    EXPECT_FALSE(h.thief);
}

} // namespace
