// Cleaning the savefile's base name.
#include <gtest/gtest.h>

#include <string>

#include "interface/savefile_names.h"

namespace {

// The name cleaning is checked by itself through a table, then through the global savefile_base,
// and last with a name that ends the program.
TEST(savefile_base, cleaning_table) {
    struct row { const char* in; const char* out; };
    // Dot, blank and '@' become '_', '!', '-' and '+' are dropped, eight characters are kept and
    // an empty result becomes PLAYER.
    const row rows[] = {
        {"my.hero 1", "my_hero_"},
        {"!!!", "PLAYER"},
        {"abcdefghij", "abcdefgh"},
        {"Bob@home", "Bob_home"},
        {"", "PLAYER"},
        {"a-b+c", "abc"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.in);
        char out[16];
        clean_savefile_base(r.in, out);
        EXPECT_STREQ(out, r.out);
    }
}

TEST(savefile_base, processing_cleans_the_global_name) {
    std::snprintf(savefile_base, SAVEFILE_BASE_SIZE, "%s", "my.hero 1");
    process_player_name(false);
    EXPECT_STREQ(savefile_base, "my_hero_");
}

TEST(savefile_base_death, control_characters_end_the_program) {
    std::snprintf(savefile_base, SAVEFILE_BASE_SIZE, "%s", "bad\tname");
    EXPECT_DEATH(process_player_name(false), "");
}

} // namespace
