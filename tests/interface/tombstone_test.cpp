// The tombstone: the picture of "dead.txt" under the centred lines of the dead character.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "cave/level_state.h"
#include "game/game_end_state.h"
#include "gamedata/file_paths.h"
#include "interface/savefile_names.h"
#include "interface/tombstone.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace {

// Checks how text is centred on the stone, the finished screen for a made-up character, and the
// side bars of the sample picture. The three share one measure: the inside of the stone is 31
// columns wide and starts at column 11, so changing the width or the picture means changing the
// others too.
TEST(tombstone, centring_in_31_columns) {
    struct row { const char* text; int before; };
    // The left margin is 15 less half the length, rounded down: "the" gives 15 - 1 = 14,
    // "Magnificent" 15 - 5 = 10, and a full 31 characters 15 - 15 = 0.
    const row rows[] = {{"the", 14}, {"", 15}, {"Magnificent", 10}, {"abcdefghijklmnopqrstuvwxyz01234", 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        char buf[128];
        center_tomb_text(buf, r.text);
        // The right side is padded as well, so the result always fills 31 columns; "the" gets 14
        // blanks on both sides.
        EXPECT_EQ(std::string(buf), std::string(r.before, ' ') + r.text + std::string(31 - r.before - std::strlen(r.text), ' '));
    }
}

TEST(tombstone, the_stone_of_a_fixture_character) {
    headless_session session;
    temp_dir dir;
    std::string folder = dir.path + "/";
    dir.write("dead.txt", "      _______\n     /       \\\n    /  R I P  \\\n");
    char* saved_file = OSTVALE_DIR_FILE;
    OSTVALE_DIR_FILE = folder.data();
    // The wipe comes before the fields are filled in, as it would otherwise clear them.
    player_record_wipe();
    std::snprintf(player_name, PLAYER_NAME_SIZE, "%s", "Brannoc");
    player->lev = 60; // beyond the titles: "Magnificent"
    player->exp = 12345;
    player->au = 678;
    s16 saved_level = dun_level;
    dun_level = 9;
    std::snprintf(died_from, DIED_FROM_SIZE, "%s", "a very long-winded goblin chieftain");
    show_tombstone();
    Term_refresh();
    std::string text = first_rows(term_text(Term), 16);
    // Each line centred in 31 columns starting at column 11; the cause cut to 24 characters.
    const std::string golden =
        "      _______\n"
        "     /       \\\n"
        "    /  R I P  \\\n"
        "\n\n\n"
        "                       Brannoc\n"
        "                         the\n"
        "                     Magnificent\n"
        "\n\n"
        "                      Level: 60\n"
        "                     Exp: 12345\n"
        "                       AU: 678\n"
        "                  Killed on Level 9\n"
        "            by a very long-winded gobli.";
    EXPECT_EQ(text, golden);
    dun_level = saved_level;
    OSTVALE_DIR_FILE = saved_file;
}

// The sample's stone: its bottom row of stars once stood two columns wider than the sides above it.
TEST(tombstone, the_sample_stone_keeps_its_sides_straight) {
    std::ifstream in(std::string(VYRE_SOURCE_LIB_DIR) + "/file/dead.txt");
    int sides = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t left = line.find('|'), right = line.rfind('|');
        // Rows without two separate bars, such as the top and bottom of the stone, have no sides
        // to measure.
        if (left == std::string::npos || left == right) continue;
        SCOPED_TRACE(line);
        EXPECT_EQ(left, 10u);
        EXPECT_EQ(right - left - 1, 31u);
        sides++;
    }
    // If the file could not be opened the loop would check nothing and still pass; this count
    // prevents that.
    EXPECT_GT(sides, 10);
}

} // namespace
