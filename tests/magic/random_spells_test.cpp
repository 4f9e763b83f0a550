// The thaumaturgy spell generator: dice, sides, mana, radius and name against the level and the power
// each spell records, the Part's level-30 ball, the full list, and the element words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/projection_path.h"
#include "magic/random_spells.h"

namespace {

// The list counts as empty before and after each test because its counter is zeroed, so no spell
// gained in one test is counted in another.
struct random_spell_list : testing::Test {
    void SetUp() override { random_spell_num = 0; }
    void TearDown() override { random_spell_num = 0; }
    // Returns the newest slot by reference, which needs a count of at least one after the gain.
    // The reference is to the live list entry, so zeroing the counter and gaining again reuses the
    // same slot.
    static const random_spell_type& gain(int level) {
        gain_random_spell(level);
        return random_spells[random_spell_num - 1];
    }
    // Recovers the power from the spell's own description, since the expected numbers depend on
    // it: "Damage: 8d67, Power: 14" gives 14.
    static int power_of(const random_spell_type& s) {
        int d, n, p;
        EXPECT_EQ(std::sscanf(s.damage_text, "Damage: %dd%d, Power: %d", &d, &n, &p), 3) << s.damage_text;
        return p;
    }
};

TEST_F(random_spell_list, dice_mana_and_shape_follow_the_level_and_power) {
    rand_seed_state(11);
    for (int level : {1, 2, 5, 17, 30, 49, 50}) {
        for (int i = 0; i < 40; i++) {
            // Starting from an empty list each round keeps these 280 gains clear of the list's
            // limit.
            random_spell_num = 0;
            const random_spell_type& s = gain(level);
            SCOPED_TRACE(std::to_string(level) + ": " + s.name + ", " + s.damage_text);
            const int p = power_of(s);
            ASSERT_GE(p, 0);
            ASSERT_LT(p, 15);
            // Each division truncates on its own before the sum: level 30 with power 14 gives 6 +
            // 2 = 8 dice and 60 + 7 = 67 sides. The clamps show at the ends: level 1 with power 0
            // is raised to 1 die of 5 sides, and level 50 is held to 100 sides.
            const int dice = std::clamp(level / 5 + p / 5, 1, 10);
            const int sides = std::clamp(2 * level + p / 2, 5, 100);
            // The product is taken before the division, so level 30 with power 14 costs 30 + 420 /
            // 8 = 82.
            EXPECT_EQ(s.mana, std::max(1, level + level * p / 8));
            EXPECT_EQ(s.level, level);
            EXPECT_TRUE(s.untried);
            // The mask leaves room for the flags that give each spell its shape.
            EXPECT_EQ(s.flags & (PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL),
                      PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
            const std::string name = s.name;
            const std::string shape = name.substr(0, name.find(" - "));
            if (level == 1) {
                EXPECT_EQ(shape, "Bolt");
            }
            // A ball trades its dice for reach: the sides become one-sided dice, making the damage
            // a fixed number, and the dice count becomes the radius.
            if (shape == "Ball") {
                EXPECT_EQ(s.dice_count, sides);
                EXPECT_EQ(s.dice_sides, 1);
                EXPECT_EQ(s.radius, dice);
            } else {
                EXPECT_EQ(s.dice_count, dice);
                EXPECT_EQ(s.dice_sides, sides);
            }
            if (shape == "Blast") {
                EXPECT_EQ(s.radius, sides / 3);
                EXPECT_TRUE(s.effect == GF_KILL_WALL || s.effect == GF_STONE_WALL ||
                            s.effect == GF_DESTRUCTION);
            }
            if (shape == "Area") {
                // The minimum matters at low levels: 5 sides would give a radius of only 1.
                EXPECT_EQ(s.radius, std::max(4, sides / 3));
            }
            if (shape == "Bolt" || shape == "Beam" || shape == "View") {
                EXPECT_EQ(s.radius, 0);
            }
            EXPECT_NE(shape, "???");
            EXPECT_EQ(name.substr(name.find(" - ") + 3), random_spell_element(s.effect));
        }
    }
}

// Shape and power are random, so seeds are tried until a ball of power 14 turns up; the final
// check keeps the test from passing if none does.
TEST_F(random_spell_list, the_level_thirty_ball_of_power_fourteen) {
    bool met = false;
    for (u32 seed = 1; seed < 3000 && !met; seed++) {
        rand_seed_state(seed);
        random_spell_num = 0;
        const random_spell_type& s = gain(30);
        if (power_of(s) != 14 || std::string(s.name).rfind("Ball", 0) != 0) continue;
        met = true;
        EXPECT_EQ(s.dice_count, 67);
        EXPECT_EQ(s.dice_sides, 1);
        EXPECT_EQ(s.radius, 8);
        EXPECT_EQ(s.mana, 82);
        // The text keeps the dice as rolled, 8d67, although the stored fields hold 67d1 and radius
        // 8.
        EXPECT_STREQ(s.damage_text, "Damage: 8d67, Power: 14");
    }
    EXPECT_TRUE(met);
}

TEST_F(random_spell_list, the_hundred_and_first_gain_does_nothing) {
    rand_seed_state(5);
    for (int i = 0; i < MAX_RANDOM_SPELLS; i++)
        gain_random_spell(10);
    EXPECT_EQ(random_spell_num, MAX_RANDOM_SPELLS);
    // This must be a copy, as a reference would compare the slot with itself.
    const random_spell_type last = random_spells[MAX_RANDOM_SPELLS - 1];
    gain_random_spell(40);
    EXPECT_EQ(random_spell_num, MAX_RANDOM_SPELLS);
    EXPECT_STREQ(random_spells[MAX_RANDOM_SPELLS - 1].name, last.name);
}

TEST_F(random_spell_list, names_and_element_words) {
    struct naming_case {
        u32 flags;
        int radius, effect;
        const char* name;
    };
    // The first two rows share a flag, so only the radius tells a bolt from a ball; the last row
    // reaches both fallback words.
    const naming_case cases[] = {
        {PROJECT_STOP, 0, GF_FIRE, "Bolt - flames"},
        {PROJECT_STOP, 3, GF_ELEC, "Ball - lightning"},
        {PROJECT_BEAM, 0, GF_TIME, "Beam - pure time"},
        {PROJECT_BLAST, 5, GF_STONE_WALL, "Blast - wall creation"},
        {PROJECT_METEOR_SHOWER, 4, GF_DISENCHANT, "Area - disenchantment"},
        {PROJECT_VIEWABLE, 0, GF_LITE_WEAK, "View - light"},
        {PROJECT_GRID, 0, 250, "??? - something unknown"},
    };
    for (const naming_case& c : cases) {
        SCOPED_TRACE(c.name);
        random_spell_type s{};
        s.flags = c.flags;
        s.radius = byte(c.radius);
        s.effect = byte(c.effect);
        random_spell_name(&s);
        EXPECT_STREQ(s.name, c.name);
    }
}

} // namespace
