// The feelings about items: the four sense functions and the choice of feeling, as tables.
#include <gtest/gtest.h>

#include <vector>

#include "game/sensing.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"

namespace {

// A few kinds whose cost and flags the functions read: 1 a sword, 2 a potion of cost c, 3 food.
struct sense_functions : testing::Test {
    std::vector<object_kind> kinds = std::vector<object_kind>(8);
    object_kind* saved = nullptr;
    u16 saved_max = 0;
    void SetUp() override {
        // The item code reads the global kind table, so the test swaps in its own and keeps the
        // old pointer and count. TearDown must put both back, or later tests would read a vector
        // that dies with this fixture.
        saved = k_info;
        saved_max = max_k_idx;
        k_info = kinds.data();
        max_k_idx = 8;
        kinds[1].tval = 23;
        kinds[4].tval = 23;
        // Kind 4 differs from kind 1 only by this flag, so a combat item of it can be told from a
        // plain one though its name1 stays 0.
        kinds[4].flags3 = TR3_NORM_ART;
    }
    void TearDown() override {
        k_info = saved;
        max_k_idx = saved_max;
    }
    // The cost goes into the shared kind, not the item, so a later call with the same k_idx also
    // changes what earlier items are worth, and leaving cost out resets it to 0. The tval goes
    // into the item alone; the kind keeps its own.
    object_type item(int k_idx, int tval, s32 cost = 0) {
        kinds[k_idx].cost = cost;
        object_type o{};
        o.k_idx = s16(k_idx);
        o.tval = byte(tval);
        o.number = 1;
        return o;
    }
};

TEST_F(sense_functions, combat_feelings) {
    enum kind { plain, cursed, good, ego, cursed_ego, artifact, cursed_artifact, normal_artifact };
    struct sense_case {
        kind what;
        int heavy, light;
    } cases[] = {
        {plain, SENSE_AVERAGE, SENSE_NONE},
        {cursed, SENSE_CURSED, SENSE_CURSED},
        {good, SENSE_GOOD_HEAVY, SENSE_GOOD_LIGHT},
        {ego, SENSE_EXCELLENT, SENSE_GOOD_LIGHT},
        {cursed_ego, SENSE_WORTHLESS, SENSE_CURSED},
        {artifact, SENSE_SPECIAL, SENSE_GOOD_LIGHT},
        {cursed_artifact, SENSE_TERRIBLE, SENSE_CURSED},
        {normal_artifact, SENSE_SPECIAL, SENSE_GOOD_LIGHT},
    };
    for (const sense_case& c : cases) {
        object_type o = item(c.what == normal_artifact ? 4 : 1, 23);
        // The combined cases pass two of these tests: cursed_ego gets both the curse flag and
        // name2, so the heavy check expects SENSE_WORTHLESS while the light one sees just the
        // curse.
        if (c.what == cursed || c.what == cursed_ego || c.what == cursed_artifact) o.ident |= IDENT_CURSED;
        if (c.what == good) o.to_h = 3;
        if (c.what == ego || c.what == cursed_ego) o.name2 = 5;
        if (c.what == artifact || c.what == cursed_artifact) o.name1 = 2;
        EXPECT_EQ(value_check_aux1(&o), c.heavy) << c.what;
        EXPECT_EQ(value_check_aux2(&o), c.light) << c.what;
    }
    object_type even = item(1, 23);
    // 3 + -3 is 0, so the item must rate as average, although the same to_h alone makes the good
    // case above.
    even.to_h = 3;
    even.to_d = -3;
    EXPECT_EQ(value_check_aux1(&even), SENSE_AVERAGE) << "to-hit and to-dam are summed";
}

TEST_F(sense_functions, magic_feelings_by_cost) {
    struct cost_case {
        int tval;
        s32 cost;
        int heavy, light;
    } cases[] = {
        {TV_POTION, 0, SENSE_TERRIBLE, SENSE_CURSED},   {TV_POTION, 2, SENSE_WORTHLESS, SENSE_AVERAGE},
        {TV_POTION, 50, SENSE_AVERAGE, SENSE_AVERAGE},  {TV_WAND, 500, SENSE_GOOD_HEAVY, SENSE_GOOD_LIGHT},
        {TV_STAFF, 20000, SENSE_EXCELLENT, SENSE_GOOD_LIGHT}, {TV_FOOD, 0, SENSE_TERRIBLE, SENSE_CURSED},
        {TV_FOOD, 10, SENSE_AVERAGE, SENSE_AVERAGE},    {TV_FOOD, 11, SENSE_GOOD_HEAVY, SENSE_GOOD_LIGHT},
        {23, 500, SENSE_NONE, SENSE_NONE},
    };
    for (const cost_case& c : cases) {
        // Each row rewrites the cost of kind 2, so both checks have to run before the next item is
        // made. Food at 10 and 11 pins the step from average to good.
        object_type o = item(2, c.tval, c.cost);
        EXPECT_EQ(value_check_aux1_magic(&o), c.heavy) << c.tval << " " << c.cost;
        EXPECT_EQ(value_check_aux2_magic(&o), c.light) << c.tval << " " << c.cost;
    }
}

TEST_F(sense_functions, which_feeling_applies) {
    struct select_case {
        int tval;
        bool combat, magic;
        int chosen;
    } cases[] = {
        {23, true, false, 1}, {23, false, true, 0}, {36, true, true, 1}, {46, true, false, 1},
        {TV_POTION, false, true, 2}, {TV_ROD, true, false, 0}, {115, false, true, 1}, {115, false, false, 0},
        {TV_FOOD, true, true, 0}, {40, true, true, 0},
    };
    for (const select_case& c : cases) {
        // Kind 1 serves every row, so the differing answers rest on the item's own tval: with
        // magic alone, 23 gives 0, a potion 2 and 115 gives 1.
        object_type o = item(1, c.tval);
        EXPECT_EQ(select_sense(&o, c.combat, c.magic), c.chosen) << c.tval;
    }
}

} // namespace
