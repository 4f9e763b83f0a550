// The artifact-power rows: choice states, costs from old to new pval, weights and the naming rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_power_costs.h"
#include "objects/object_type.h"
#include "support/consumable_world.h"

namespace {

constexpr s32 STAT_FLAG = 0, PLAIN_FLAG = 40, HARD_FLAG = 41, UNKNOWN_FLAG = 42;

struct alchemist_power_costs_test : testing::Test {
    consumable_world world;
    std::vector<art_power_type> rows;
    char* saved_text = al_text;
    u32 saved_size = al_head.text_size;
    object_type item{};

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
        row(3, 200, 1, 90); // past the flag words
        row(ALCHEMY_GROUP_ACTIVATION, -7, 1, 500);
        rows.push_back(art_power_type{});
        al_text = reinterpret_cast<char*>(rows.data());
        al_head.text_size = u32(rows.size() * sizeof(art_power_type));
        alchemist_knowledge_reset();
        for (s32 f : {STAT_FLAG, PLAIN_FLAG, HARD_FLAG})
            alchemist_known_flags[f / 32] |= 1u << (f % 32);
        alchemy_chosen_activation = 0;
    }
    void TearDown() override {
        al_text = saved_text;
        al_head.text_size = saved_size;
        alchemy_flag_state.clear();
    }
};

TEST_F(alchemist_power_costs_test, states_follow_what_the_object_has_and_the_alchemist_knows) {
    item.art_flags2 = 1u << (HARD_FLAG - 32);
    EXPECT_TRUE(alchemist_setup_flag_states(&item, 20)); // a known flag held above the skill locks the pval
    std::vector<s32> want = {ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_HAS, ALCHEMY_UNKNOWN, ALCHEMY_UNKNOWN,
                             ALCHEMY_UNKNOWN};
    EXPECT_EQ(alchemy_flag_state, want);

    object_type bare{};
    EXPECT_FALSE(alchemist_setup_flag_states(&bare, 20));
    EXPECT_EQ(alchemy_flag_state[2], ALCHEMY_TOO_HARD);

    object_type unknown_pval{};
    unknown_pval.art_flags2 = 1u << (UNKNOWN_FLAG - 32);
    alchemist_known_flags[0] = 0;
    unknown_pval.art_flags1 = 1u << STAT_FLAG;
    EXPECT_TRUE(alchemist_setup_flag_states(&unknown_pval, 50)); // an unknown pval flag held locks it
    EXPECT_EQ(alchemy_flag_state[0], ALCHEMY_HAS_UNKNOWN);
    EXPECT_EQ(alchemy_flag_state[3], ALCHEMY_HAS_UNKNOWN);
}

TEST_F(alchemist_power_costs_test, costs_and_weights_from_old_to_new_pval) {
    struct cost_case {
        const char* what;
        s32 stat_state, plain_state, activation;
        s32 new_pval, old_pval;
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
        EXPECT_EQ(alchemist_flag_weight(5, c.new_pval, c.old_pval), c.activation == 7 ? 1 : 0);
    }
}

TEST_F(alchemist_power_costs_test, a_row_of_no_experience_ends_the_cost_sum) {
    rows[1].exp = 0;
    alchemy_flag_state = {ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE, ALCHEMY_FREE};
    alchemy_chosen_activation = 7;
    EXPECT_EQ(alchemist_flags_cost(1, 1), 0);
}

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
