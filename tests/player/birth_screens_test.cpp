// Character creation on the sample module as a player meets it: a whole game's start from a key script
// that stops at the screen a test reads, or plays on into the game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gamedata/options.h"
#include "platform/headless.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"

namespace {

// Creates from the keys, playing nothing after them; what the game ended with (the script's end while it
// waits for a key, or quit's text).
std::string create(game_session& game, const std::string& keys) {
    game.creation_keys = keys;
    game.closing_keys = "";
    return game.play("");
}

std::string screen_of(const game_session& game) {
    return screen_text(game.session.backend);
}

std::string row_of(const std::string& screen, int y) {
    std::stringstream lines(screen);
    std::string line;
    for (int i = 0; std::getline(lines, line); i++)
        if (i == y) return line;
    return "";
}

// The sample's answers up to the stats: a male Highland Human Swordsman of Manwe, no options.
const std::string to_the_minimums = "babaacn";
const std::string no_minimums = "{Return}{Return}{Return}{Return}{Return}{Return}";

// The option's word, which a new game takes its options from.
void set_linear_stats(bool on) {
    option_type* linear = option_find("linear_stats");
    if (on)
        option_words[linear->page] |= 1u << linear->bit;
    else
        option_words[linear->page] &= ~(1u << linear->bit);
}

// Each row was "STR  : STR  :  13):": the maximum's text was formatted into the shared buffer that the
// row was then formatted into. The maximum is written as a stat, in the form the option chooses.
TEST(creation_minimums, each_stat_is_named_once_with_its_maximum) {
    struct minimums_case {
        const char* what;
        bool linear;
        const char* maxima[6];
    } cases[] = {
        // Race, subrace and class add +4, -2, -2, +2, +3, -1; the sample maximises the stats, so each
        // step above 18 is 10.
        {"the sample's linear stats", true, {"21", "15", "15", "19", "20", "16"}},
        {"stats past 18 as 18/x", false, {"18/30", "15", "15", "18/10", "18/20", "16"}},
    };
    const char* const names[] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};
    for (const minimums_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        set_linear_stats(c.linear);
        ASSERT_EQ(create(game, to_the_minimums), HEADLESS_SCRIPT_END_MESSAGE);
        std::string screen = screen_of(game);
        EXPECT_EQ(row_of(screen, 15), "  Enter minimum attribute for:");
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(row_of(screen, 16 + i), std::string("     ") + names[i] + "  : (Max of " + c.maxima[i] + "):")
                << screen;
    }
}

// A human male weighed 1: the race's weight of 180 wrapped in a signed byte. One character of each
// sample race, each of another sex, lies within its race's normal spread.
TEST(creation_physique, each_sample_race_is_made_to_its_size) {
    struct physique_case {
        const char* what;
        const char* answers; // sex and race; the first subrace, then the Swordsman of Manwe
        int height, height_spread, weight, weight_spread;
    } cases[] = {
        {"a human male", "ba", 72, 6, 180, 25},
        {"an elf female", "ab", 54, 4, 80, 6},
        // A neuter character takes the average of the male and female figures.
        {"a dwarf neuter", "cc", 47, 3, 135, 10},
    };
    for (const physique_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        ASSERT_EQ(create(game, c.answers + ("aaacn" + no_minimums) + character_keys::finish()),
                  HEADLESS_SCRIPT_END_MESSAGE);
        ASSERT_EQ(player->psex, c.answers[0] - 'a');
        // The normal draws stay within four spreads of the base.
        EXPECT_GE(player->ht, c.height - 4 * c.height_spread);
        EXPECT_LE(player->ht, c.height + 4 * c.height_spread);
        EXPECT_GE(player->wt, c.weight - 4 * c.weight_spread);
        EXPECT_LE(player->wt, c.weight + 4 * c.weight_spread);
    }
}

} // namespace
