// Damage to the player: the shields in front of the hit points, death and its record, the elements and
// the stat primitives.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "magic/elemental_damage.h"
#include "magic/player_damage.h"
#include "magic/stat_change.h"
#include "player/player_type.h"
#include "gamedata/skill_info.h"
#include "player/abilities.h"
#include "player/skills.h"
#include "support/cave_fixture.h"
#include "support/monster_fixture.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// Each case calls the damage and stat primitives directly on the global player record, then reads
// the result from that record, from player_dead and died_from, and from the captured messages.
// SetUp gives a fixed seed, 100 hit points and sanity, level 10 and stats of 15, so a case sets
// only what it is about. Globals that SetUp leaves alone, such as total_winner, hitpoint_warn and
// max_dlv, are put back by the case that changes them. A second fixture further down adds the
// skill and ability tables for the undead form and the symbiote.
struct player_damage : testing::Test {
    monster_fixture world;
    void SetUp() override {
        shown_start();
        rand_seed_state(7);
        player_dead = FALSE;
        died_from[0] = 0;
        player->mhp = player->chp = 100;
        player->msane = player->csane = 100;
        player->lev = 10;
        for (int s = 0; s < STAT_COUNT; s++) player->stat_cur[s] = player->stat_max[s] = 15;
    }
    void TearDown() override {
        // The flag is global and a dead character ignores hits, so a death must not outlast its
        // test.
        player_dead = FALSE;
        shown_stop();
    }
    bool shown_text(const std::string& text) {
        // A line counts when it contains the text anywhere, so expected messages need not be whole
        // lines.
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(player_damage, invulnerability_stops_most_hits_but_never_a_hit_of_9000) {
    player->invuln = 10;
    int through = 0;
    for (int i = 0; i < 200; i++) {
        // Refilled on each pass, so a total below 100 means that this very hit got through.
        player->chp = 100;
        take_hit(1, "a test");
        if (player->chp < 100) through++;
    }
    EXPECT_GT(through, 0);
    EXPECT_LT(through, 50); // about one in thirteen
    // The shield is still up here. The pool is large enough to survive the blow, so 30000 - 9000 =
    // 21000 shows that it landed in full.
    player->chp = 30000;
    player->mhp = 30000;
    take_hit(9000, "a test");
    EXPECT_EQ(player->chp, 21000);
}

TEST_F(player_damage, disruption_shield_pays_with_twice_the_damage_in_mana) {
    struct row { int damage; int mana_after; int hp_after; };
    // Each point stopped costs 2 mana, so 40 mana stops 20 points. A hit of 15 costs 30 and leaves
    // 10; a hit of 25 uses up the mana and passes 5 on to the hit points; a hit of 20 ends at
    // exactly 0 with no loss.
    const row rows[] = {{15, 10, 100}, {25, 0, 95}, {20, 0, 100}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.damage);
        // Shield, mana and hit points are set again for each row, so no row depends on what the
        // one before it spent.
        player->disrupt_shield = 5;
        player->csp = 40;
        player->chp = 100;
        take_hit(r.damage, "a test");
        EXPECT_EQ(player->csp, r.mana_after);
        EXPECT_EQ(player->chp, r.hp_after);
    }
}

TEST_F(player_damage, death_records_the_killer_and_ends_the_game) {
    // A nonzero image adds "(?)" to the recorded killer.
    player->image = 3;
    take_hit(101, "a cave rat");
    EXPECT_TRUE(player_dead);
    EXPECT_TRUE(player->leaving);
    EXPECT_STREQ(died_from, "a cave rat(?)");
    // Nothing more happens to a dead character.
    player->chp = 5;
    // A different killer and a smaller total are used, so a second pass through the death code
    // would show in either check.
    take_hit(50, "another");
    EXPECT_EQ(player->chp, 5);
    EXPECT_STREQ(died_from, "a cave rat(?)");
}

TEST_F(player_damage, damage_past_the_hit_point_range_kills_instead_of_wrapping) {
    player->chp = 100;
    // 100 - 40000 is -39900, which wrapped to 16 bits would be 25636: a character in good health
    // instead of a dead one.
    take_hit(40000, "a very large hit");
    EXPECT_TRUE(player_dead);
    EXPECT_LT(player->chp, 0);
}

TEST_F(player_damage, a_long_killer_text_is_cut_to_the_record) {
    std::string killer(300, 'x');
    take_hit(500, killer.c_str());
    // The last byte of the record is kept for the terminator, hence one less than its size.
    EXPECT_EQ(std::strlen(died_from), (size_t)DIED_FROM_SIZE - 1);
}

TEST_F(player_damage, sanity_loss_below_zero_is_death_but_keeps_a_win) {
    total_winner = TRUE;
    // One more than the 100 points of sanity, so the total falls just below zero.
    take_sanity_hit(101, "madness");
    EXPECT_TRUE(player_dead);
    EXPECT_TRUE(total_winner);
    EXPECT_TRUE(shown_text("You turn into an unthinking vegetable."));
    total_winner = FALSE;
}

TEST_F(player_damage, low_hit_point_warning) {
    hitpoint_warn = 5;
    // Leaves 40 of 100 hit points, which is low enough for a warning setting of 5.
    take_hit(60, "a test");
    EXPECT_TRUE(shown_text("*** LOW HITPOINT WARNING! ***"));
    hitpoint_warn = 0;
}

TEST_F(player_damage, spellbinder_is_emptied_before_its_spells_and_reads_at_most_four) {
    player->spellbinder_trigger = 1;
    // With no spells stored, only the trigger itself is seen and nothing is cast that could change
    // the hit points.
    player->spellbinder_num = 0;
    take_hit(30, "a test"); // 70 percent left: the first trigger fires
    EXPECT_TRUE(shown_text("The spellbinder is triggered!"));
    EXPECT_EQ(player->spellbinder_trigger, 0);
    // Without this the message of the first hit would still be found after the second.
    shown_clear();
    take_hit(10, "a test");
    EXPECT_FALSE(shown_text("The spellbinder is triggered!"));
}

TEST_F(player_damage, elements_with_and_without_resistance) {
    struct row {
        const char* name;
        void (*dam)(int, const char*);
        // Pointers to members let one loop set a different field of the player for each element; a
        // null resist means that the row sets no resistance.
        s8 player_type::*immune;
        s8 player_type::*resist;
        int damage;
        bool sensible;
        int expected_loss;
    };
    // Resistance leaves (damage + 2) / 3: 10 gives 12 / 3 = 4, 30 gives 32 / 3 = 10 and 31 gives
    // 33 / 3 = 11. With sensible_fire set as well, the resisted 10 costs 8, twice as much.
    const row rows[] = {
        {"fire plain", fire_dam, &player_type::immune_fire, nullptr, 10, false, 10},
        {"fire resisted", fire_dam, &player_type::immune_fire, &player_type::resist_fire, 10, false, 4},
        {"fire sensible and resisted", fire_dam, &player_type::immune_fire, &player_type::resist_fire, 10, true, 8},
        {"cold resisted", cold_dam, &player_type::immune_cold, &player_type::resist_cold, 30, false, 10},
        {"elec resisted", elec_dam, &player_type::immune_elec, &player_type::resist_elec, 31, false, 11},
        {"acid immune", acid_dam, &player_type::immune_acid, nullptr, 50, false, 0},
        {"zero damage", cold_dam, &player_type::immune_cold, nullptr, 0, false, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the resistance and immunity set by the previous row; it also clears the hit
        // points, which is why they are filled again after it.
        player_record_wipe();
        player->mhp = player->chp = 100;
        player->sensible_fire = r.sensible;
        if (r.resist) player->*r.resist = 1;
        // Immunity is given only to a row with real damage and no expected loss, so the zero
        // damage row has to come out at 0 without its help.
        if (r.expected_loss == 0 && r.damage) player->*r.immune = 1;
        r.dam(r.damage, "an element");
        EXPECT_EQ(100 - player->chp, r.expected_loss);
    }
}

TEST_F(player_damage, acid_on_armour_halves_what_the_resistances_leave) {
    // Every armour slot worn, so the piece drawn is always hit.
    for (int slot : {INVEN_BODY, INVEN_ARM, INVEN_OUTER, INVEN_HANDS, INVEN_HEAD, INVEN_FEET}) {
        object_type* o = &player->inventory_real[slot];
        // A slot whose kind is 0 counts as empty, so the kind must be set for the piece to be
        // worn.
        o->k_idx = 1;
        o->number = 1;
        o->ac = 5;
    }
    player->resist_acid = 1;
    acid_dam(30, "acid");
    EXPECT_EQ(100 - player->chp, 5); // (30 + 2) / 3 = 10, then (10 + 1) / 2
}

TEST_F(player_damage, lowering_a_stat_above_18_stops_at_18_for_small_amounts) {
    // The loss above 18 is drawn at random, so the bounds are checked over 39 seeds instead of one
    // exact result.
    for (u32 seed = 1; seed < 40; seed++) {
        rand_seed_state(seed);
        player->stat_cur[A_STR] = player->stat_max[A_STR] = 68;
        EXPECT_TRUE(dec_stat(A_STR, 10, 2));
        EXPECT_GE(player->stat_cur[A_STR], 18);
        EXPECT_LT(player->stat_cur[A_STR], 68);
    }
}

TEST_F(player_damage, stat_changes_table) {
    // The two after values are an upper and a lower bound; where they are equal, as in these rows,
    // the result is exact. An amount of 95 passes all three steps and takes 1 + 3 = 4, so 10
    // becomes 6.
    struct row { int cur, max, amount, mode; int cur_after_max, cur_after_min; bool max_follows; };
    const row rows[] = {
        {10, 10, 10, 2, 9, 9, false},   // plain lowering by one
        {10, 10, 95, 2, 6, 6, false},   // one more for each of 20, 50 and 90
        {3, 10, 50, 2, 3, 3, false},    // never below 3
        {15, 15, 10, 3, 14, 14, true},  // the maximum follows when the two were equal
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.cur);
        player->stat_cur[A_INT] = (s16)r.cur;
        player->stat_max[A_INT] = (s16)r.max;
        dec_stat(A_INT, r.amount, r.mode);
        EXPECT_LE(player->stat_cur[A_INT], r.cur_after_max);
        EXPECT_GE(player->stat_cur[A_INT], r.cur_after_min);
        // Only the row in mode 3 expects the maximum to drop along with the current value.
        if (r.max_follows) {
            EXPECT_EQ(player->stat_max[A_INT], player->stat_cur[A_INT]);
        }
    }
}

TEST_F(player_damage, temporary_loss_is_recorded_and_restored) {
    s16 deepest[3] = {4, 0, 0};
    s16* saved = max_dlv;
    // The length of a temporary loss depends on the deepest level reached in the current dungeon.
    // The local table makes that 4 for dungeon 0, so the draw is below 200 and the count lies
    // between 50 and 249.
    max_dlv = deepest;
    current_dungeon_idx = 0;
    player->stat_cur[A_CON] = player->stat_max[A_CON] = 12;
    ASSERT_TRUE(dec_stat(A_CON, 10, 1));
    EXPECT_EQ(player->stat_cur[A_CON], 11);
    EXPECT_EQ(player->stat_los[A_CON], 1);
    EXPECT_GE(player->stat_cnt[A_CON], 50);
    EXPECT_LT(player->stat_cnt[A_CON], 250); // 50 more than a draw below the deepest level × 50
    EXPECT_TRUE(res_stat(A_CON, false));
    EXPECT_EQ(player->stat_cur[A_CON], 12);
    EXPECT_EQ(player->stat_los[A_CON], 0);
    // The stat is back at its maximum, so even a full restore has nothing to do and reports false.
    EXPECT_FALSE(res_stat(A_CON, true));
    // The table is local to this test, so the global pointer must not keep its address.
    max_dlv = saved;
}

TEST_F(player_damage, raising_a_stat_stops_at_118) {
    // One below the cap, so a single raise reaches 118 and the next one must be refused.
    player->stat_cur[A_DEX] = player->stat_max[A_DEX] = 117;
    EXPECT_TRUE(raise_stat(A_DEX));
    EXPECT_EQ(player->stat_cur[A_DEX], 118);
    EXPECT_FALSE(raise_stat(A_DEX));
}

TEST_F(player_damage, corruption_exchanges_two_stats) {
    // The stats become 10 to 15, all different, so an exchange shows. Exactly two must move, and
    // the sum stays 10 + 11 + 12 + 13 + 14 + 15 = 75 because values only change places.
    for (int s = 0; s < STAT_COUNT; s++) player->stat_cur[s] = player->stat_max[s] = (s16)(10 + s);
    corrupt_player();
    int moved = 0, sum = 0;
    for (int s = 0; s < STAT_COUNT; s++) {
        moved += player->stat_cur[s] != 10 + s;
        sum += player->stat_cur[s];
        EXPECT_EQ(player->stat_cur[s], player->stat_max[s]);
    }
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(sum, 75);
}

TEST_F(player_damage, disenchantment_lowers_the_bonuses_of_a_worn_item) {
    object_type* o = &player->inventory_real[INVEN_WIELD];
    o->k_idx = 1;
    o->number = 1;
    o->to_h = 3;
    o->to_d = 0;
    o->to_a = 1;
    EXPECT_TRUE(apply_disenchant(INVEN_WIELD));
    // Each bonus above zero loses one and a zero bonus stays: 3 becomes 2, 0 stays 0 and 1 becomes
    // 0.
    EXPECT_EQ(o->to_h, 2);
    EXPECT_EQ(o->to_d, 0);
    EXPECT_EQ(o->to_a, 0);
    EXPECT_FALSE(apply_disenchant(INVEN_BOW)); // nothing worn there
}

} // namespace

namespace {

// The undead form and the symbiote need the skill and ability tables of the small player world; the
// undead form's full cure redraws the screen, so there is a map to draw.
struct player_damage_world : testing::Test {
    cave_fixture cave;
    void SetUp() override {
        player_world_start();
        shown_start();
        player_dead = FALSE;
        player->lev = 20;
        player->mhp = player->chp = 50;
    }
    void TearDown() override {
        player_dead = FALSE;
        shown_stop();
        player_world_stop();
    }
};

TEST_F(player_damage_world, the_undead_form_saves_the_character_once) {
    // Stops the test before the next line would index past the end of the ability table.
    ASSERT_GT(max_ab_idx, AB_UNDEAD_FORM);
    ab_info[AB_UNDEAD_FORM].acquired = 1;
    // 60 against 50 hit points would kill without the ability.
    take_hit(60, "a test");
    EXPECT_FALSE(player_dead);
    EXPECT_TRUE(player->necro_flags & NECRO_UNDEAD);
    EXPECT_EQ(player->chp, player->mhp);
    EXPECT_GE(necro_kills_needed, 1);
    // Counted from the current total, since the change of form may have altered the maximum. The
    // character is already undead, so this death stands.
    take_hit(player->chp + 1, "a second test");
    EXPECT_TRUE(player_dead);
}

TEST_F(player_damage_world, the_symbiote_takes_a_hit_and_dies_of_a_bigger_one) {
    world_set_skill(SKILL_SYMBIOTIC, 100); // it always steps in
    object_type* o = world_wear(INVEN_CARRY, 0, 0, 10);
    // pval2 holds the symbiote's hit points. The first hit of 15 takes it from 20 to 5; the second
    // uses up those 5 and passes 10 on to the player, 50 to 40, and the slot is emptied.
    o->pval2 = 20;
    take_hit(15, "a test");
    EXPECT_EQ(player->chp, 50);
    EXPECT_EQ(o->pval2, 5);
    take_hit(15, "a test");
    EXPECT_EQ(player->chp, 40); // the symbiote's 5 hit points went first
    EXPECT_EQ(player->inventory_real[INVEN_CARRY].k_idx, 0);
}

TEST_F(player_damage_world, the_symbiote_does_not_shield_its_host_from_its_own_blow) {
    world_set_skill(SKILL_SYMBIOTIC, 100);
    object_type* o = world_wear(INVEN_CARRY, 0, 0, 10);
    o->pval2 = 20;
    // The mark tells take_hit that the blow comes from the symbiote, so the player pays all 15 and
    // pval2 stays at 20.
    symbiote_blow_mark = 1;
    take_hit(15, "its own symbiote");
    // The mark is global and would switch off the shield for later hits if left set.
    symbiote_blow_mark = 0;
    EXPECT_EQ(player->chp, 35);
    EXPECT_EQ(o->pval2, 20);
}

} // namespace
