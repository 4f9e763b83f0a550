// Corruptions: the sample module's scripts give and take them, the engine asks and writes them out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/random.h"
#include "foundation/script_host.h"
#include "player/corruptions.h"
#include "player/player_type.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"
#include "support/temp_lib.h"

namespace {

// Runs the corruption scripts against a temporary library. The script is loaded before the
// player's array is sized, because the size is the script's own __corruptions_max.
struct corruptions : testing::Test {
    temp_lib lib;
    void SetUp() override {
        shown_start();
        lib.use();
        ASSERT_TRUE(vyre_dofile("corruptions.lua"));
        alloc_corruptions(s16(exec_lua("return __corruptions_max")));
        // With quick mode off the rolls draw from the state table, which the new-level test
        // rewinds and seeds to get a repeatable sequence.
        Rand_quick = FALSE;
    }
    void TearDown() override {
        Rand_quick = TRUE;
        // Lua globals outlast the fixture, so the count and the list are emptied here.
        exec_lua("__corruptions_max = 0 __corruptions = {}");
        alloc_corruptions(0);
        shown_stop();
    }
    // Goes through a real file because the dump writes to a FILE. The first handle is closed
    // before the second opens, which flushes what was written.
    static std::string dumped(bool colour) {
        temp_dir dir;
        std::string path = dir.file("dump.txt");
        FILE* f = std::fopen(path.c_str(), "w");
        dump_corruptions(f, colour);
        std::fclose(f);
        f = std::fopen(path.c_str(), "r");
        std::string text;
        for (int c; (c = std::fgetc(f)) != EOF;)
            text.push_back(char(c));
        std::fclose(f);
        return text;
    }
};

TEST_F(corruptions, the_scripts_give_and_take_them_one_at_a_time) {
    ASSERT_EQ(max_corruptions, 3);
    EXPECT_FALSE(has_any_corruption());
    // The result is false although a corruption is gained, so the array shows what happened: two
    // calls fill entries 0 and 1.
    EXPECT_FALSE(gain_corruption());
    EXPECT_FALSE(gain_corruption());
    EXPECT_TRUE(has_any_corruption());
    EXPECT_EQ(player->corruptions_aux[0], 1);
    EXPECT_EQ(player->corruptions_aux[1], 1);
    EXPECT_EQ(player->corruptions_aux[2], 0);
    EXPECT_FALSE(lose_corruption());
    EXPECT_EQ(player->corruptions_aux[1], 0);
    EXPECT_FALSE(lose_all_corruptions());
    EXPECT_FALSE(has_any_corruption());
}

TEST_F(corruptions, the_dump_names_each_one_held_with_or_without_colour) {
    EXPECT_EQ(dumped(true), "");
    player->corruptions_aux[0] = 1;
    player->corruptions_aux[2] = 1;
    EXPECT_EQ(dumped(true), "#####RBalrog Aura:\nA corona of flames surrounds you.\n"
                            "#####vGrave Chill:\nThe cold of the grave clings to your bones.\n");
    EXPECT_EQ(dumped(false), "Balrog Aura:\nA corona of flames surrounds you.\n"
                             "Grave Chill:\nThe cold of the grave clings to your bones.\n");
    // A null file must be accepted; the check is that the call returns.
    dump_corruptions(nullptr, true);
}

TEST_F(corruptions, a_corrupted_character_mostly_gains_on_a_new_level) {
    rand_state_table.index = 0;
    rand_seed_state(3);
    int gains = 0;
    const int rolls = 4000;
    for (int i = 0; i < rolls; i++) {
        // Each roll starts again with only entry 1 held, so a gain lands in entry 0 and can be
        // summed. Of 4000 rolls 2200 are expected, give or take 160, about five standard
        // deviations.
        lose_all_corruptions();
        player->corruptions_aux[1] = 1;
        roll_corruption_change();
        gains += player->corruptions_aux[0];
    }
    EXPECT_NEAR(gains, rolls * 55 / 100, rolls / 25);
}

// A module whose corruption count fails, or whose test fails, gives a character without corruptions.
TEST_F(corruptions, failing_scripts_count_as_none) {
    exec_lua("function test_depend_corrupt(i) error('broken') end");
    player->corruptions_aux[0] = 1;
    EXPECT_FALSE(has_any_corruption());
    EXPECT_EQ(dumped(false), "");
    // A count that is not a number is read as no corruptions.
    exec_lua("__corruptions_max = 'many'");
    EXPECT_FALSE(has_any_corruption());
}

} // namespace
