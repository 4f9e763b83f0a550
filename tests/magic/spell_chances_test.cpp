// The spell and school table rows scripts reach, the spell level a caster reaches, and the failure
// chances of spells cast and cast from devices, as tables from their edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/memory.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "magic/spell_chances.h"
#include "magic/spell_tables.h"
#include "player/abilities.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/stat_tables.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// A stat index whose table entries the tests set: a spell stat bonus of 2 and a least failure of 8.
const int test_index = 20;

// Replaces the global spell and school tables with small ones of 3 and 2 rows and patches one row
// of the two stat tables. The members remember the old values at construction, before SetUp
// overwrites them.
struct spell_numbers : testing::Test {
    std::vector<spell_type> spells = std::vector<spell_type>(3);
    std::vector<school_type> schools = std::vector<school_type>(2);
    spell_type* saved_spells = spell_info;
    s16 saved_spell_count = max_spells;
    school_type* saved_schools = school_info;
    s16 saved_school_count = max_schools;
    byte saved_stat = adj_mag_stat[test_index];
    byte saved_fail = adj_mag_fail[test_index];

    void SetUp() override {
        player_world_start();
        // Spell 0 can be learnt from level 1 and spell 1 from level 11, so the same skill value
        // gives them levels 10 apart.
        spells[0].skill_level = 1;
        spells[1].skill_level = 11;
        spell_info = spells.data(), max_spells = 3;
        school_info = schools.data(), max_schools = 2;
        adj_mag_stat[test_index] = 2;
        adj_mag_fail[test_index] = 8;
        // Points the player's intelligence at the patched row, so lookups for A_INT give the
        // test's own bonus and least failure.
        player->stat_ind[A_INT] = test_index;
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        // Names given by new_spell and new_school are released while the test's rows still exist;
        // the vectors themselves know nothing of that memory.
        for (spell_type& s : spells)
            string_release(s.name);
        for (school_type& s : schools)
            string_release(s.name);
        // The globals must stop pointing at the fixture's vectors before these are destroyed.
        spell_info = saved_spells, max_spells = saved_spell_count;
        school_info = saved_schools, max_schools = saved_school_count;
        adj_mag_stat[test_index] = saved_stat;
        adj_mag_fail[test_index] = saved_fail;
        player_world_stop();
    }
};

TEST_F(spell_numbers, rows_are_reached_only_inside_the_tables) {
    EXPECT_EQ(new_school(1, "Fire", SKILL_MAGIC), 1);
    EXPECT_STREQ(school(1)->name, "Fire");
    EXPECT_EQ(school(1)->skill, SKILL_MAGIC);
    // Both fields are filled before the naming, to show which of them it resets.
    spells[2].mana = 7, spells[2].level = 4;
    EXPECT_EQ(new_spell(2, "Spark"), 2);
    EXPECT_EQ(spell(2), &spells[2]);
    EXPECT_STREQ(spells[2].name, "Spark");
    EXPECT_EQ(spells[2].level, 0); // naming a spell starts its level again and keeps the other fields
    EXPECT_EQ(spells[2].mana, 7);
    EXPECT_EQ(spell(0), &spells[0]);     // rows count from 0
    EXPECT_EQ(spell(65536), &spells[0]); // the index is taken as 16 bits
    EXPECT_TRUE(shown().empty());
    // Rows outside the tables were left open: each is refused with a message, never reached.
    struct row {
        int index;
        std::string message;
    } rows[] = {
        {3, "There is no row 3 in the spell table (3 rows)."},
        {-1, "There is no row -1 in the spell table (3 rows)."},
        {32768, "There is no row -32768 in the spell table (3 rows)."},
    };
    // The index is cut to 16 signed bits before the check: 65536 became row 0 above, while 32768
    // turns into -32768 and is reported under that number.
    for (const row& r : rows) {
        SCOPED_TRACE(r.index);
        shown_clear();
        EXPECT_EQ(spell(r.index), nullptr);
        EXPECT_EQ(new_spell(r.index, "Lost"), -1);
        // The message appears twice because the lookup and the naming each report the refusal.
        EXPECT_EQ(shown(), (std::vector<std::string>{r.message, r.message}));
    }
    shown_clear();
    EXPECT_EQ(school(2), nullptr);
    EXPECT_EQ(new_school(2, "Lost", 0), -1);
    // Looks at the first message, the one from the lookup.
    EXPECT_EQ(shown().front(), "There is no row 2 in the school table (2 rows).");
}

TEST_F(spell_numbers, levels_round_down_below_zero_and_take_the_bonus_past_100) {
    // With the scale of 50 used in these rows, 100 points of value make one level, counted from
    // the spell's first level. Spell 1 starts at 11, which takes off 10 * 100 points: 900 becomes
    // -100 and so level -1, and 950 becomes -50, which also rounds down to -1.
    struct row {
        const char* what;
        // The bonus is added to the value before the division, and not below 100: 150 + 60 = 210
        // gives level 2, 150 + 30 = 180 stays at 1, and 99 gets nothing even from a bonus of 1000.
        s32 spell, value, scale, minimum, bonus, level;
    } rows[] = {
        {"full skill", 0, 1000, 50, 1, 0, 10},
        {"below the spell's first level, minimum 1", 1, 900, 50, 1, 0, 1},
        {"below the spell's first level rounds down", 1, 900, 50, -5, 0, -1},
        {"half a level below rounds down too", 1, 950, 50, -5, 0, -1},
        {"at the spell's first level", 1, 1000, 50, -5, 0, 0},
        {"the bonus past 100", 0, 150, 50, 1, 30, 1},
        {"the bonus makes a level", 0, 150, 50, 0, 60, 2},
        {"no bonus below 100", 0, 99, 50, 0, 1000, 0},
        {"a spell outside the table gives the minimum", 3, 5000, 50, 4, 0, 4},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The minimum is applied last, so the -1 of spell 1 is raised to 1 when the minimum is 1
        // but stays when it is -5.
        EXPECT_EQ(lua_get_level(r.spell, r.value, r.scale, r.minimum, r.bonus), r.level);
    }
}

TEST_F(spell_numbers, cast_chances_from_mana_stun_the_minimum_and_eru) {
    // The basic case is a chance of 30 at level 1, less 3 for the stat bonus of 2, which is 27.
    // Each missing point of mana adds 15, so 2 missing give 57, and 10 missing are held to 95.
    struct row {
        const char* what;
        // Mana is the spell's cost and at_hand what the caster has; the penalty comes from the
        // difference.
        s32 chance, level, mana, at_hand;
        // A stun up to 50 adds 15 and a stronger one 25: 27 becomes 42 at 50 and 52 at 51. It
        // comes after the minimum, so a chance raised to 8 ends at 23.
        s16 stun;
        // Eru's penalty of 25 needs both the god and the unsuitable weapon, 27 + 25 = 52; either
        // one alone leaves 27.
        bool eru, icky, perfect;
        // The least failure from the stat table. A value of 2 is lifted to 5 unless the caster has
        // perfect casting.
        byte least;
        s32 result;
    } rows[] = {
        {"enough mana", 30, 1, 5, 10, 0, false, false, false, 8, 27},
        {"2 mana missing", 30, 1, 5, 3, 0, false, false, false, 8, 57},
        {"held to 95", 30, 1, 20, 10, 0, false, false, false, 8, 95},
        {"below 0 is 0 before the mana", 10, 30, 5, 3, 0, false, false, false, 8, 30},
        {"raised to the least chance", 10, 30, 5, 10, 0, false, false, false, 8, 8},
        {"the least chance is at least 5", 10, 30, 5, 10, 0, false, false, false, 2, 5},
        {"unless casting is perfect", 10, 30, 5, 10, 0, false, false, true, 2, 2},
        {"a light stun after the minimum", 10, 30, 5, 10, 10, false, false, false, 8, 23},
        {"a heavy stun", 30, 1, 5, 10, 51, false, false, false, 8, 52},
        {"a stun of 50 is light", 30, 1, 5, 10, 50, false, false, false, 8, 42},
        {"Eru frowns on the blade", 30, 1, 5, 10, 0, true, true, false, 8, 52},
        {"Eru with a weapon he allows", 30, 1, 5, 10, 0, true, false, false, 8, 27},
        {"an unsuitable weapon without Eru", 30, 1, 5, 10, 0, false, true, false, 8, 27},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Sets all the state the chance depends on in each row, so nothing is left over from the
        // row before.
        player->stun = r.stun;
        player->pgod = r.eru ? GOD_ERU : 0;
        player->icky_wield = r.icky;
        ab_info[AB_PERFECT_CASTING].acquired = r.perfect;
        adj_mag_fail[test_index] = r.least;
        EXPECT_EQ(lua_spell_chance(r.chance, r.level, 0, r.mana, r.at_hand, A_INT), r.result);
    }
    EXPECT_TRUE(shown().empty());
}

// The stat index comes from the scripts: one outside the six stats read past stat_ind.
TEST_F(spell_numbers, a_stat_outside_the_six_is_refused) {
    // Tries the values just outside both ends of the range and one far beyond it.
    for (s32 stat : {-1, STAT_COUNT, 1000}) {
        SCOPED_TRACE(stat);
        shown_clear();
        // A refused stat gives 95, the highest chance of failure, in place of the 27 that the same
        // numbers give with A_INT.
        EXPECT_EQ(lua_spell_chance(30, 1, 0, 5, 10, stat), 95);
        EXPECT_EQ(shown(), (std::vector<std::string>{"lua_spell_chance: there is no stat " +
                                                     std::to_string(stat) + "."}));
    }
}

TEST_F(spell_numbers, device_chances_from_the_device_skill_and_stun) {
    // Devices have a minimum of 15, which the device skill lowers: 20 points bring it to 5, and 50
    // points stop at 0. The stun adds the same amounts as for casting, so 50 becomes 65, and 90 +
    // 25 is held to 95.
    struct row {
        const char* what;
        s32 chance, level, device_points;
        s16 stun;
        s32 result;
    } rows[] = {
        {"raised to the device minimum", 20, 30, 0, 0, 15},
        {"a device skill lowers the minimum", 20, 30, 20, 0, 5},
        {"the minimum is never below 0", 20, 30, 50, 0, 0},
        {"level 1 takes nothing off", 50, 1, 0, 0, 50},
        {"a light stun", 50, 1, 0, 1, 65},
        {"a heavy stun, held to 95", 90, 1, 0, 60, 95},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Skill and stun are both set again for each row, so the order of the rows does not
        // matter.
        world_set_skill(SKILL_DEVICE, r.device_points);
        player->stun = r.stun;
        EXPECT_EQ(lua_spell_device_chance(r.chance, r.level, 0), r.result);
    }
}

} // namespace
