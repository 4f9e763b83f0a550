// The artifact-power rows: choice states, costs from old to new pval, weights and the naming rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_power_costs.h"
#include "foundation/quarks.h"
#include "foundation/term.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/object_type.h"
#include "player/skills.h"
#include "magic/alchemist_artifacts.h"
#include "support/consumable_world.h"
#include "support/golden_picture.h"

namespace {

// A flag number is 32 times the flag word plus the bit. Flag 0 is bit 0 of art_flags1, while 40,
// 41 and 42 are bits 8, 9 and 10 of art_flags2, hence the shifts by flag - 32 below.
constexpr s32 STAT_FLAG = 0, PLAIN_FLAG = 40, HARD_FLAG = 41, UNKNOWN_FLAG = 42;

// The power table is a plain array of rows that the game reads through al_text, with its length in
// bytes in al_head. The fixture keeps the rows in a vector and lends that memory to the globals.
// States in alchemy_flag_state go by row index, so the order of the row() calls in SetUp() is part
// of every expectation below.
struct alchemist_power_costs_test : testing::Test {
    consumable_world world;
    std::vector<art_power_type> rows;
    char* saved_text = al_text;
    u32 saved_size = al_head.text_size;
    object_type item{};
    alchemist_recipe* saved_al = al_info;
    u16 saved_max_al = max_al_idx;

    // A non-zero rqty marks a flag whose cost grows with the pval; the other rows cost their exp
    // once.
    void row(byte group, s32 flag, byte level, s32 exp, byte takes_pval = 0) {
        art_power_type a{};
        a.group = group, a.flag = flag, a.level = level, a.exp = exp, a.rqty = takes_pval;
        rows.push_back(a);
    }
    void SetUp() override {
        row(1, STAT_FLAG, 1, 100, 1);
        row(2, PLAIN_FLAG, 1, 300);
        row(2, HARD_FLAG, 40, 50);
        row(3, UNKNOWN_FLAG, 1, 70);
        // Flag 200 would fall in word 200 / 32 = 6, beyond the flag fields, so nothing may index
        // with it.
        row(3, 200, 1, 90); // past the flag words
        // An activation is stored as a negative flag, so this row is chosen when
        // alchemy_chosen_activation is 7.
        row(ALCHEMY_GROUP_ACTIVATION, -7, 1, 500);
        // An all-zero row closes the table. It gets no state of its own, which is why the state
        // lists below have six entries for seven rows.
        rows.push_back(art_power_type{});
        // Taken after the last row is added, because adding rows can move the vector's storage.
        al_text = reinterpret_cast<char*>(rows.data());
        al_head.text_size = u32(rows.size() * sizeof(art_power_type));
        alchemist_knowledge_reset();
        // The reset comes first, then three flags are made known; UNKNOWN_FLAG is left out so that
        // its row can show the unknown states.
        for (s32 f : {STAT_FLAG, PLAIN_FLAG, HARD_FLAG})
            alchemist_known_flags[f / 32] |= 1u << (f % 32);
        alchemy_chosen_activation = 0;
        // Without recipe rows no flag asks for essences, so tests that leave this alone pay in
        // experience only.
        al_info = nullptr, max_al_idx = 0;
        // Skill 30 lies between the rows of level 1 and the HARD_FLAG row of level 40, so the
        // screen has both reachable and refused choices.
        world.skills[SKILL_ALCHEMY].value = 30 * SKILL_STEP;
    }
    // A growing sword with experience to spend, in the pack.
    object_type* growing_sword(s32 exp) {
        object_type* o = world.carry(CK_SWORD);
        o->art_flags4 |= TR4_ART_EXP;
        o->exp = exp;
        o->pval = 1;
        return o;
    }
    // The globals go back before the rows vector is destroyed, so al_text is not left pointing at
    // freed memory.
    void TearDown() override {
        al_info = saved_al, max_al_idx = saved_max_al;
        al_text = saved_text;
        al_head.text_size = saved_size;
        alchemy_flag_state.clear();
    }
};

TEST_F(alchemist_power_costs_test, states_follow_what_the_object_has_and_the_alchemist_knows) {
    item.art_flags2 = 1u << (HARD_FLAG - 32);
    // Having a flag takes precedence over its level: row 2 becomes ALCHEMY_HAS although 40 is
    // above the skill of 20.
    EXPECT_TRUE(alchemist_setup_flag_states(&item, 20)); // a known flag held above the skill locks the pval
    std::vector<s32> want = {ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_HAS, ALCHEMY_UNKNOWN, ALCHEMY_UNKNOWN,
                             ALCHEMY_UNKNOWN};
    EXPECT_EQ(alchemy_flag_state, want);

    object_type bare{};
    // The same row on an object without the flag is merely too hard, and as nothing held is out of
    // reach the pval stays free.
    EXPECT_FALSE(alchemist_setup_flag_states(&bare, 20));
    EXPECT_EQ(alchemy_flag_state[2], ALCHEMY_TOO_HARD);

    object_type unknown_pval{};
    unknown_pval.art_flags2 = 1u << (UNKNOWN_FLAG - 32);
    // Clearing word 0 makes STAT_FLAG unknown too. With skill 50 no row is too hard, so the lock
    // below can only come from missing knowledge.
    alchemist_known_flags[0] = 0;
    unknown_pval.art_flags1 = 1u << STAT_FLAG;
    EXPECT_TRUE(alchemist_setup_flag_states(&unknown_pval, 50)); // an unknown pval flag held locks it
    EXPECT_EQ(alchemy_flag_state[0], ALCHEMY_HAS_UNKNOWN);
    EXPECT_EQ(alchemy_flag_state[3], ALCHEMY_HAS_UNKNOWN);
}

// A pval p is priced at exp × (p + p × p / 4) in whole numbers, so 3 comes to 3 + 2 = 5 and costs
// 500. A newly chosen flag pays that in full, whatever the old pval. A flag already held pays only
// the difference: from 1 to 3 that is 5 - 1 = 4, or 400. The weight follows the same split, 3 when
// chosen and 3 - 1 = 2 when held.
TEST_F(alchemist_power_costs_test, costs_and_weights_from_old_to_new_pval) {
    struct cost_case {
        const char* what;
        s32 stat_state, plain_state, activation;
        s32 new_pval, old_pval;
        // The cost is 64 bits wide because the largest pval is squared and then multiplied by the
        // row's experience.
        s64 cost;
        int stat_weight;
    } cases[] = {
        {"nothing chosen", ALCHEMY_FREE, ALCHEMY_FREE, 0, 3, 3, 0, 0},
        {"a pval flag chosen at 3", ALCHEMY_CHOSEN, ALCHEMY_FREE, 0, 3, 1, 100 * (3 + 9 / 4), 3},
        {"a pval flag held, 1 to 3", ALCHEMY_HAS, ALCHEMY_FREE, 0, 3, 1, 100 * ((3 + 2) - (1 + 0)), 2},
        {"a pval flag held, unchanged", ALCHEMY_HAS, ALCHEMY_FREE, 0, 2, 2, 0, 0},
        {"a plain flag chosen", ALCHEMY_FREE, ALCHEMY_CHOSEN, 0, 4, 1, 300, 0},
        {"a plain flag held costs nothing", ALCHEMY_FREE, ALCHEMY_HAS, 0, 4, 1, 0, 0},
        {"the chosen activation", ALCHEMY_FREE, ALCHEMY_FREE, 7, 1, 1, 500, 0},
        {"another activation", ALCHEMY_FREE, ALCHEMY_FREE, 8, 1, 1, 0, 0},
        // The held pval is bounded so its square times the experience stays in 64 bits.
        {"the largest pval", ALCHEMY_CHOSEN, ALCHEMY_FREE, 0, ALCHEMY_PVAL_MAX, 1,
         100 * (s64(ALCHEMY_PVAL_MAX) + s64(ALCHEMY_PVAL_MAX) * ALCHEMY_PVAL_MAX / 4), ALCHEMY_PVAL_MAX},
    };
    for (const cost_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A flag number past the flag words is ignored even when marked chosen.
        alchemy_flag_state = {c.stat_state, c.plain_state, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_CHOSEN,
                              ALCHEMY_FREE};
        alchemy_chosen_activation = c.activation;
        EXPECT_EQ(alchemist_flags_cost(c.new_pval, c.old_pval), c.cost);
        EXPECT_EQ(alchemist_flag_weight(0, c.new_pval, c.old_pval), c.stat_weight);
        // Row 5 stays ALCHEMY_FREE in all these cases; an activation counts as chosen through
        // alchemy_chosen_activation alone, and then weighs 1.
        EXPECT_EQ(alchemist_flag_weight(5, c.new_pval, c.old_pval), c.activation == 7 ? 1 : 0);
    }
}

// Activation 7 is chosen and would cost 500, but its row comes after row 1, where the sum now
// stops, so the result is 0.
TEST_F(alchemist_power_costs_test, a_row_of_no_experience_ends_the_cost_sum) {
    rows[1].exp = 0;
    alchemy_flag_state = {ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE};
    alchemy_chosen_activation = 7;
    EXPECT_EQ(alchemist_flags_cost(1, 1), 0);
}

// An unknown flag has colour 0 unless unknown ones are to be shown. Colours 11 and 8 are checked
// again on the drawn screen in the flag group test.
TEST_F(alchemist_power_costs_test, menu_colours_by_state) {
    struct colour_case {
        s32 state;
        bool show_unknown;
        byte colour;
    } cases[] = {
        {ALCHEMY_CHOSEN, false, 11}, {ALCHEMY_FREE, false, 1},       {ALCHEMY_HAS, false, 13},
        {ALCHEMY_UNKNOWN, false, 0}, {ALCHEMY_UNKNOWN, true, 6},     {ALCHEMY_HAS_UNKNOWN, false, 4},
        {ALCHEMY_TOO_HARD, false, 8},
    };
    for (const colour_case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(alchemy_state_colour(c.state, c.show_unknown), c.colour);
    }
}

// Choosing PLAIN_FLAG costs 300 of the 1000. Answering n at the end stops the growth, and the
// other 700 are given up as well, so exp ends at 0.
TEST_F(alchemist_power_costs_test, the_screen_spends_experience_on_a_chosen_flag_and_names_the_artifact) {
    object_type* sword = growing_sword(1000);
    // group b, its first row, back to the menu, done; the description's key; a name; stop growing.
    world.keys("ba\ri Glimmer\rn");
    alchemist_artifact_powers(sword);
    EXPECT_TRUE(sword->art_flags2 & (1u << (PLAIN_FLAG - 32)));
    EXPECT_FALSE(sword->art_flags4 & TR4_ART_EXP);
    EXPECT_TRUE(sword->art_flags3 & TR3_IGNORE_FIRE);
    EXPECT_EQ(sword->exp, 0);
    EXPECT_STREQ(quark_str(sword->art_name), "called 'Glimmer'");
}

// The artifact scans stopped before the pack's overflow slot: the essences or the item a chosen flag
// needs were not found there, and a stack emptied there was left behind.
TEST_F(alchemist_power_costs_test, the_overflow_slot_pays_for_a_chosen_flag) {
    constexpr int FIRE_ESSENCE_KIND = CK_MAP_PARCHMENT, FIRE_ESSENCE = 5; // a kind the test does not use
    world.objects.kinds[FIRE_ESSENCE_KIND].tval = TV_BATERIE;
    world.objects.kinds[FIRE_ESSENCE_KIND].sval = FIRE_ESSENCE;
    // In a row with tval 0, sval is a flag number, and the row says which essence that flag needs
    // and how many.
    alchemist_recipe fire_for_plain{.essence = FIRE_ESSENCE, .tval = 0, .sval = PLAIN_FLAG, .qty = 2};
    struct overflow_case {
        const char* what;
        int kind, number;
        bool needs_essences;
    } cases[] = {
        {"two fire essences", FIRE_ESSENCE_KIND, 2, true},
        {"the item the flag needs", CK_RATION, 1, false},
    };
    for (const overflow_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        // Each case leaves just one price in force: either the essence recipe, or the item named
        // in the power row, where an rtval of 0 asks for none.
        al_info = c.needs_essences ? &fire_for_plain : nullptr, max_al_idx = c.needs_essences ? 1 : 0;
        rows[1].rtval = c.needs_essences ? 0 : world.objects.kinds[CK_RATION].tval, rows[1].rsval = 255;
        object_type* sword = growing_sword(1000);
        // Filled directly after the sword is carried, so the payment lies outside the normal pack
        // slots and can be found only by a scan that includes this one.
        object_type& overflow = player->inventory_real[INVEN_PACK];
        object_prep(&overflow, c.kind);
        overflow.number = byte(c.number);
        object_known(&overflow);
        world.keys("ba\ri Glimmer\rn");
        alchemist_artifact_powers(sword);
        EXPECT_TRUE(sword->art_flags2 & (1u << (PLAIN_FLAG - 32)));
        // Both cases hold exactly what is needed, so payment must empty the slot completely, not
        // just lower the number.
        EXPECT_EQ(overflow.k_idx, 0);
    }
    rows[1].rtval = 0, rows[1].rsval = 0;
}

TEST_F(alchemist_power_costs_test, the_screen_raises_the_pval_and_keeps_growing_on_what_is_left) {
    object_type* sword = growing_sword(1000);
    // 'I' twice on group a's pval flag: 100 * (3 + 9 / 4) = 500.
    world.keys("aaII\ri of Light\ry");
    alchemist_artifact_powers(sword);
    EXPECT_EQ(sword->pval, 3);
    EXPECT_TRUE(sword->art_flags1 & 1u);
    // Raising the pval from 1 to 3 used 500 of 1000. Answering y keeps the remainder for further
    // growth, unlike the n in the first screen test.
    EXPECT_EQ(sword->exp, 500);
    EXPECT_STREQ(quark_str(sword->art_name), "of Light");
    // The pack has no magic essences, so the shortage is reported, yet the flag, the pval and the
    // name checked above are still applied.
    EXPECT_TRUE(world.said("Oh, NO! You don't have enough magic essences. You needed 30."));
}

// The three ways to be turned back are 300 needed with only 200 to spend, a row of level 40 at
// skill 30, and leaving without a choice. In none of them may the sword change or lose experience.
TEST_F(alchemist_power_costs_test, the_screen_refuses_what_cannot_be_paid) {
    struct refusal {
        const char* what;
        const char* keys;
        const char* message; // null: left silently
    } cases[] = {
        {"more than the experience", "ba\ri\x1b", "Not enough experience for the flags you've selected."},
        {"a row above the skill", "bb\r\x1b", "You need at least 40 skill in alchemy."},
        {"nothing chosen", "i", nullptr},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        object_type* sword = growing_sword(200);
        world.keys(c.keys);
        alchemist_artifact_powers(sword);
        EXPECT_EQ(sword->exp, 200);
        EXPECT_TRUE(sword->art_flags4 & TR4_ART_EXP);
        // Both flags tried here, PLAIN_FLAG and HARD_FLAG, are in this word, so one comparison
        // covers both cases.
        EXPECT_EQ(sword->art_flags2, 0u);
        if (c.message) {
            EXPECT_TRUE(world.said(c.message));
        }
    }
}

TEST_F(alchemist_power_costs_test, a_temporary_power_needs_only_its_item) {
    art_power_type temporary{};
    // Flag 128 is bit 0 of word 4, the bit made known through alchemist_known_flags[4] below.
    temporary.group = 5, temporary.flag = 128, temporary.level = 1, temporary.exp = 10;
    temporary.rtval = world.objects.kinds[CK_RATION].tval, temporary.rsval = 255;
    // Inserted in front of the closing row, which must stay last. The insertion may move the
    // storage and does lengthen the table, so al_text and the size are set again.
    rows.insert(rows.end() - 1, temporary);
    al_text = reinterpret_cast<char*>(rows.data());
    al_head.text_size = u32(rows.size() * sizeof(art_power_type));
    alchemist_known_flags[4] |= 1u;
    // The pack never holds these two essences, so choosing PLAIN_FLAG alone must fail; adding the
    // temporary power lifts that demand and leaves the ration as the only price.
    alchemist_recipe fire_for_plain{.essence = 5, .tval = 0, .sval = PLAIN_FLAG, .qty = 2};
    al_info = &fire_for_plain, max_al_idx = 1;
    struct temporary_case {
        const char* what;
        const char* keys;
        bool paid;
    } cases[] = {
        {"the plain flag lacks its essences", "ba\ri\x1b\x1b", false},
        {"with the temporary power only the ration is taken", "ba\rea\ri of Now\rn", true},
    };
    for (const temporary_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        // The ration goes in before the sword and so takes slot 0 with the sword in slot 1, which
        // the slot checks after the call depend on.
        world.carry(CK_RATION);
        object_type* sword = growing_sword(1000);
        world.keys(c.keys);
        alchemist_artifact_powers(sword);
        // Taking the ration closes the pack up under the sword.
        sword = &player->inventory_real[0];
        ASSERT_EQ(sword->k_idx, c.paid ? CK_SWORD : CK_RATION);
        if (!c.paid) sword = &player->inventory_real[1];
        EXPECT_EQ(world.pack_count(world.objects.kinds[CK_RATION].tval), c.paid ? 0 : 1);
        // A paid temporary artifact gets a timeout of 3 × 30 × 30 = 2700; a refused one keeps 0.
        EXPECT_EQ(sword->timeout, c.paid ? 3 * 30 * 30 : 0);
        EXPECT_EQ((sword->art_flags2 & (1u << (PLAIN_FLAG - 32))) != 0, c.paid);
    }
}

TEST_F(alchemist_power_costs_test, a_flag_group_is_drawn_in_its_state_colours) {
    rows[1].desc = 1, rows[2].desc = 1; // both rows named by the test's name block
    // Offset 0 is an empty name and offset 1 starts "power", which is why both rows have desc 1.
    char names[] = "\0power";
    char* saved_names = al_name;
    al_name = names;
    alchemy_flag_state = {ALCHEMY_FREE, ALCHEMY_CHOSEN, ALCHEMY_TOO_HARD, ALCHEMY_FREE, ALCHEMY_FREE,
                          ALCHEMY_FREE};
    // The result is the number of rows drawn, here rows 1 and 2, the two in group 2.
    EXPECT_EQ(alchemist_show_flag_group(1, 1), 2);
    // Drawing must be flushed to the backend before its cells can be read. The name block is a
    // local array, so al_name is put back before the checks.
    Term_refresh();
    al_name = saved_names;
    check_golden_in("alchemy", "artifact_flag_group", screen_text(world.session.backend) + "\n");
    EXPECT_EQ(world.session.backend.cell(0, 5, 5).attr, 11);
    EXPECT_EQ(world.session.backend.cell(0, 5, 6).attr, 8);
}

// A name stands as typed if it starts with "of" and a space, with either case of the o, or has
// both an opening and a closing quote. "office" lacks the space, and a lone quote cannot serve as
// both ends, so these two are wrapped.
TEST(alchemist_artifact_name, of_and_quoted_names_stand_others_are_called) {
    struct name_case {
        const char* typed;
        const char* name;
    } cases[] = {
        {"of an Alchemist", "of an Alchemist"},
        {"Of Fire", "Of Fire"},
        {"'Glimmer'", "'Glimmer'"},
        {"Glimmer", "called 'Glimmer'"},
        {"'", "called '''"},
        {"office", "called 'office'"},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(alchemist_artifact_name(c.typed), c.name);
    }
}

} // namespace
