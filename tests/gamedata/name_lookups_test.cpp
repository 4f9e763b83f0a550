// Look-ups by name over loaded arrays, the combined race name, and the built-in powers and gods.
#include <gtest/gtest.h>

#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"

namespace {

// Names at offsets 1, 7, 13 and 19 of one block.
char names[] = "\0Troll\0troll\0Wolf\0\0Orc";

// These tests check look-ups that walk the loaded arrays and return an index, along with the race
// name builder and the built-in power and god tables. The fixture points the global arrays at its
// own small ones and their names at one shared block, where offset 0 is an empty string. Because
// the globals refer to members of the fixture, they have to be detached before it is destroyed.
struct name_lookup_arrays : testing::Test {
    monster_race races[5] = {};
    monster_ego egos[3] = {};
    object_kind kinds[4] = {};
    void SetUp() override {
        // Wolf is also at index 4, so a search that wrongly began at 0 would return 0 for it
        // instead of 4.
        races[0].name = 13; // index 0 never matches
        races[2].name = 1;
        races[3].name = 7;
        races[4].name = 13;
        egos[1].name = 19;
        egos[2].name = 1;
        kinds[3].name = 7;
        r_info = races;
        r_name = names;
        // Each limit equals its array's length; a larger one would send the search past the end.
        max_r_idx = 5;
        re_info = egos;
        re_name = names;
        max_re_idx = 3;
        k_info = kinds;
        k_name = names;
        max_k_idx = 4;
    }
    // With null pointers and limits of 0 the globals look unloaded again, which
    // nothing_loaded_finds_nothing also expects.
    void TearDown() override {
        r_info = nullptr;
        re_info = nullptr;
        k_info = nullptr;
        max_r_idx = max_re_idx = max_k_idx = 0;
    }
};

TEST_F(name_lookup_arrays, first_case_insensitive_match_or_zero) {
    struct lookup_case {
        int (*lookup)(const char*);
        const char* name;
        int expected;
    };
    // races[1] keeps name offset 0, so the empty name would match it unless records without a name
    // were passed over. "Trol" shows that a prefix is not enough.
    const lookup_case cases[] = {
        {test_monster_name, "TROLL", 2}, // the first of two equal names
        {test_monster_name, "troll", 2},
        {test_monster_name, "wolf", 4}, // index 0 is never searched
        {test_monster_name, "Trol", 0},
        {test_monster_name, "", 0}, // a record without a name has offset 0
        {test_monster_ego_name, "orc", 1},
        {test_monster_ego_name, "TROLL", 2},
        {test_monster_ego_name, "Wolf", 0},
        {test_item_name, "Troll", 3},
        {test_item_name, "Orc", 0},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(c.name), c.expected);
    }
}

TEST(name_lookups, nothing_loaded_finds_nothing) {
    EXPECT_EQ(test_monster_name("Troll"), 0);
    EXPECT_EQ(test_item_name("Troll"), 0);
}

TEST(name_lookups, race_name_with_its_subrace_in_either_order) {
    char race_names[] = "\0Elf";
    char sub_names[] = "\0High\0Wood";
    // The trailing parentheses zero every field, so subs[0] has title 0 and adds nothing to the
    // race name.
    player_race* races = new player_race[1]();
    player_race_mod* subs = new player_race_mod[3]();
    races[0].title = 1;
    subs[1].title = 1;
    subs[1].place = 0;
    // "High" takes offsets 1 to 4 and its closing zero 5, so "Wood" starts at 6.
    subs[2].title = 6;
    // Place 0 puts the subrace before the race name, and place 1 puts it after.
    subs[2].place = 1;
    race_info = races;
    race_mod_info = subs;
    const u16 saved_subraces = max_rmp_idx;
    max_rmp_idx = 3;
    rp_name = race_names;
    rmp_name = sub_names;
    EXPECT_STREQ(get_player_race_name(0, 0), "Elf");
    EXPECT_STREQ(get_player_race_name(0, 1), "High Elf");
    EXPECT_STREQ(get_player_race_name(0, 2), "Elf Wood");
    // The limit is restored and the pointers are cleared before the arrays are deleted, so no
    // global is left pointing at freed memory.
    max_rmp_idx = saved_subraces;
    race_info = nullptr;
    race_mod_info = nullptr;
    delete[] races;
    delete[] subs;
}

TEST(startup_tables, built_in_powers_found_without_regard_to_case) {
    init_power_table();
    EXPECT_EQ(power_max, 62);
    EXPECT_EQ(find_power("spit acid"), 0);
    EXPECT_EQ(find_power("ROHAN KNIGHT'S POWERS"), 49);
    // Index 61 is the last of the 62 powers, so the search covers the whole table. Index 0 is a
    // valid power, which is why a miss gives -1.
    EXPECT_EQ(find_power("turn into a balrog"), 61);
    EXPECT_EQ(find_power("fly"), -1);
    for (int i = 0; i < power_max; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(power_table[i].name && power_table[i].desc && power_table[i].gain_text &&
                    power_table[i].lose_text);
        EXPECT_LE(power_table[i].stat, 5);
    }
}

TEST(startup_tables, built_in_gods_found_by_exact_name) {
    init_god_table();
    EXPECT_EQ(max_gods, 6);
    // "Nobody" is an ordinary entry of the table and can be found by name, so having no god is not
    // the same as the -1 of a failed search.
    EXPECT_EQ(find_god("Nobody"), GOD_NONE);
    EXPECT_STREQ(deity_info[GOD_NONE].desc[0], "Atheist");
    EXPECT_EQ(find_god("Melkor Bauglir"), GOD_MELKOR);
    EXPECT_EQ(find_god("Yavanna Kementari"), GOD_YAVANNA);
    EXPECT_EQ(find_god("tulkas"), -1);
}

} // namespace
