// Character creation on the sample module as a player meets it: a whole game's start from a key script
// that stops at the screen a test reads, or plays on into the game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/random_quests.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "platform/headless.h"
#include "player/player_type.h"
#include "player/prev_char.h"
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
const std::string no_quests = character_keys::random_quests();
const std::string to_the_minimums = "babaacn" + no_quests;
const std::string no_minimums = character_keys::no_minimums();
// Up to the roller's sheet, and on to the name question.
const std::string to_the_sheet = to_the_minimums + no_minimums;
const std::string to_the_name = to_the_sheet + "{Escape}{Return}";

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
            EXPECT_EQ(row_of(screen, 16 + i),
                      std::string("     ") + names[i] + "  : (Max of " + c.maxima[i] + "):")
                << screen;
    }
}

// With "maximise stats" on the roller compared each minimum with the bare roll (8 to 17), not with the
// stat the sheet shows: a minimum past 17, which the screen offered and took, rolled 999,999 times
// and handed over a weaker character without a word.
TEST(creation_minimums, a_minimum_past_seventeen_is_met_with_the_stats_maximised) {
    struct past_seventeen_case {
        const char* what;
        bool linear;
        const char* minimum; // typed for STR (at most 21, 18/30) and for CON (at most 20, 18/20)
    } cases[] = {
        {"linear stats", true, "19"},
        {"stats past 18 as 18/x", false, "18/10"},
    };
    for (const past_seventeen_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        set_linear_stats(c.linear);
        const std::string m = std::string(c.minimum) + "{Return}";
        ASSERT_EQ(create(game, to_the_minimums + m + "{Return}{Return}{Return}" + m + "{Return}" +
                                   character_keys::finish()),
                  HEADLESS_SCRIPT_END_MESSAGE);
        ASSERT_TRUE(player->birth_maximize);
        // 18/10 is held as 28.
        EXPECT_GE(player->stat_use[A_STR], 28) << screen_of(game);
        EXPECT_GE(player->stat_use[A_CON], 28) << screen_of(game);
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
        ASSERT_EQ(create(game, c.answers + ("aaacn" + no_quests + no_minimums) + character_keys::finish()),
                  HEADLESS_SCRIPT_END_MESSAGE);
        ASSERT_EQ(player->psex, c.answers[0] - 'a');
        // The normal draws stay within four spreads of the base.
        EXPECT_GE(player->ht, c.height - 4 * c.height_spread);
        EXPECT_LE(player->ht, c.height + 4 * c.height_spread);
        EXPECT_GE(player->wt, c.weight - 4 * c.weight_spread);
        EXPECT_LE(player->wt, c.weight + 4 * c.weight_spread);
    }
}

// Only the quick-start question, the class type, the roller and the last question took 'Q'; the menus
// rang the bell.
TEST(creation_keys, Q_quits_at_every_question) {
    struct quit_case {
        const char* what;
        std::string keys;
    } cases[] = {
        {"sex", ""},
        {"race", "b"},
        {"subrace", "ba"},
        {"class type", "bab"},
        {"class", "babb"},
        {"specialty", "baba"},
        {"god", "babaa"},
        {"roller", to_the_sheet},
        {"last question", to_the_name + "{Return}"},
    };
    for (const quit_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        EXPECT_EQ(create(game, c.keys + "Q"), "") << screen_of(game);
    }
}

// '?' and '=' did nothing at all: the sample has no help for creation and the player is told so, '='
// shows the birth options; past either the question is asked again.
TEST(creation_keys, help_and_options_say_what_there_is) {
    struct note_case {
        const char* what;
        const char* keys;
        const char* again; // the question asked again
    } cases[] = {
        {"sex", "", "Choose a sex"},
        {"class type", "bab", "  Choose a class type"},
        {"god", "babaa", "Choose a god"},
    };
    // The key, what row 0 then shows, and the key that passes it.
    const char* const notes[][3] = {{"=", "Startup Options (RET to advance, y/n to set, ESC to accept)", "{Escape}"}};
    for (const note_case& c : cases) {
        for (const auto& note : notes) {
            SCOPED_TRACE(std::string(c.what) + " " + note[0]);
            // One game at a time: a session holds the whole game's state.
            for (bool passed : {false, true}) {
                game_session game;
                game.auto_more = false;
                ASSERT_EQ(create(game, c.keys + std::string(note[0]) + (passed ? note[2] : "")),
                          HEADLESS_SCRIPT_END_MESSAGE);
                std::string screen = screen_of(game);
                if (passed)
                    EXPECT_NE(("\n" + screen).find("\n" + std::string(c.again)), std::string::npos) << screen;
                else
                    EXPECT_EQ(row_of(screen, 0), note[1]) << screen;
            }
        }
    }
}

// '?' said the module had no help for creation: it opens the creation page at what is being chosen,
// and Escape comes back to the same question.
TEST(creation_keys, help_opens_the_creation_page_at_the_question) {
    struct help_case {
        const char* keys;
        const char* section; // the heading the page opens at
        const char* again;   // the question asked again after Escape
    } cases[] = {
        {"", "Sex", "Choose a sex"},
        {"b", "Race", "Choose a race"},
        {"bab", "Class and specialty", "  Choose a class type"},
        {"babaa", "God", "Choose a god"},
    };
    for (const help_case& c : cases) {
        SCOPED_TRACE(c.section);
        for (bool passed : {false, true}) {
            game_session game;
            game.auto_more = false;
            ASSERT_EQ(create(game, c.keys + std::string("?") + (passed ? "{Escape}" : "")),
                      HEADLESS_SCRIPT_END_MESSAGE);
            std::string screen = screen_of(game);
            if (passed) {
                EXPECT_NE(("\n" + screen).find("\n" + std::string(c.again)), std::string::npos) << screen;
            } else {
                EXPECT_NE(screen.find("Help file 'birth.txt'"), std::string::npos) << screen;
                EXPECT_NE(("\n" + screen).find("\n" + std::string(c.section)), std::string::npos) << screen;
            }
        }
    }
}

// The sample asks for random quests after the options: the count typed is the count kept and drawn, Return
// keeps the 20 shown, and an answer past 98 is asked again.
TEST(creation_keys, the_random_quest_question_keeps_the_count_typed) {
    struct quest_case {
        const char* what;
        std::string answer;
        int count;
        bool some_drawn; // the sample's races fit shallow depths only: one quest at depth 50 finds none
    } cases[] = {
        {"none", "0{Return}", 0, false},
        {"three", "3{Return}", 3, false},
        {"the default", "{Return}", 20, true},
        {"too many, then one", "99{Return}1{Return}", 1, false},
    };
    for (const quest_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        ASSERT_EQ(create(game, "babaacn" + c.answer + no_minimums), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_EQ(random_quest_count, c.count);
        int drawn = 0;
        for (const random_quest_type& q : random_quests)
            drawn += q.type != 0;
        // A depth whose dungeon offers no fitting race keeps no quest, so fewer may be drawn, never more.
        EXPECT_LE(drawn, c.count);
        if (c.some_drawn) {
            EXPECT_GT(drawn, 0);
        }
    }
}

// "Do you want to modify the options" led to the stats whatever the answer.
TEST(creation_keys, the_options_question_opens_the_options_only_on_yes) {
    struct answer_case {
        const char* answer;
        const char* shown;
    } cases[] = {{"y", "Startup Options (RET to advance, y/n to set, ESC to accept)"},
                 {"n", "Number of additional quest? (<99) "}};
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.answer);
        game_session game;
        game.auto_more = false;
        ASSERT_EQ(create(game, "babaac" + std::string(c.answer)), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_NE(screen_of(game).find(c.shown), std::string::npos) << screen_of(game);
    }
}

// Escape and Backspace rang the bell: they go back to the last question that asked something, which
// takes its answer away.
TEST(creation_keys, escape_and_backspace_go_back_a_question) {
    struct back_case {
        const char* what;
        const char* keys; // to the minimums screen
        const char* sex;
        const char* race;
        const char* specialty;
    } cases[] = {
        {"race to sex", "b{Escape}aabaacn", "Female", "Highland Human", "Swordsman"},
        {"class type to subrace", "bab{Backspace}aaacn", "Male", "Human", "Swordsman"},
        {"god to specialty", "babaa{Escape}bcn", "Male", "Highland Human", "Axeman"},
        // The Fighters' one class is taken without a question, so going back passes over it.
        {"specialty to class type", "baba{Backspace}ban", "Male", "Highland Human", "Pyromancer"},
        {"nothing before the first question", "{Escape}babaacn", "Male", "Highland Human", "Swordsman"},
    };
    for (const back_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        ASSERT_EQ(create(game, c.keys + no_quests), HEADLESS_SCRIPT_END_MESSAGE);
        std::string screen = screen_of(game);
        EXPECT_NE(screen.find("Enter minimum attribute for:"), std::string::npos) << screen;
        EXPECT_EQ(row_of(screen, 3), std::string(" Sex   : ") + c.sex);
        EXPECT_EQ(row_of(screen, 4), std::string(" Race  : ") + c.race);
        EXPECT_EQ(row_of(screen, 5), std::string(" Class : ") + c.specialty);
    }
}

// At 80 columns the race, specialty and god prompts ran past the edge: a prompt goes on at the next line.
// Each menu moves as its prompt says.
TEST(creation_keys, each_menu_shows_its_whole_prompt_and_moves_as_it_says) {
    struct menu_case {
        const char* what;
        const char* keys; // to the menu, then one movement key
        const char* prompt;
        const char* lit;
    } cases[] = {
        {"race", "b6",
         "Choose a race (a-d), * for a random choice, = for options, 8/2/4/6 for movement:", "[b] Elf"},
        {"subrace", "ba4",
         "Choose a race modifier (a-d), * for a random choice, = for options:", "[d] Gloom-touched"},
        {"class", "babb4",
         "Choose a class (a-f), * for random, = for options, 8/2/4 for up/down/back:", "[f] Alchemist"},
        {"specialty", "baba6",
         "Choose a class specialisation (a-b), * for random, = for options, 8/2/4/6 for up/down/left/right:",
         "[b] Axeman"},
        {"god down", "babaa2",
         "Choose a god (a-g), * for a random choice, = for options, 8/2/4/6 for movement:",
         "[e] Melkor Bauglir"},
        {"god up", "babaa8",
         "Choose a god (a-g), * for a random choice, = for options, 8/2/4/6 for movement:",
         "[e] Melkor Bauglir"},
    };
    for (const menu_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        ASSERT_EQ(create(game, c.keys), HEADLESS_SCRIPT_END_MESSAGE);
        std::string screen = screen_of(game);
        std::string prompt = row_of(screen, 0);
        if (!row_of(screen, 1).empty()) prompt += " " + row_of(screen, 1);
        EXPECT_EQ(prompt, c.prompt) << screen;
        EXPECT_LE(row_of(screen, 0).size(), 79u);
        EXPECT_NE(screen.find(c.lit), std::string::npos) << screen;
    }
}

// The edit mode did not say how to leave it.
TEST(creation_keys, the_background_edit_mode_says_how_to_leave_it) {
    game_session game;
    ASSERT_EQ(create(game, to_the_sheet + "{Escape}"), HEADLESS_SCRIPT_END_MESSAGE);
    std::string screen = screen_of(game);
    EXPECT_NE(screen.find("(Character Background - Edit Mode)"), std::string::npos) << screen;
    EXPECT_EQ(row_of(screen, 21),
              "  [Type to change the text, 2/4/6/8 to move, Return to keep it, ESC to undo]");
}

// The creation sheet showed no mana for a Pyromancer, who starts the game with 15: its skills were set
// only after the stat screens.
TEST(creation_sheet, shows_the_mana_the_character_starts_with) {
    const std::string pyromancer = "babban" + no_quests + no_minimums;
    game_session at_the_sheet;
    ASSERT_EQ(create(at_the_sheet, pyromancer), HEADLESS_SCRIPT_END_MESSAGE);
    std::string sheet = screen_of(at_the_sheet);
    EXPECT_EQ(row_of(sheet, 5).rfind(" Class : Pyromancer ", 0), 0u) << sheet;
    EXPECT_NE(row_of(sheet, 11).find("Max SP (Mana)         15"), std::string::npos) << sheet;
    EXPECT_NE(row_of(sheet, 12).find("Cur SP (Mana)         15"), std::string::npos) << sheet;
}

// The sidebar's race field showed the race with its subrace, cut at the map ("Highland Huma").
TEST(creation_sheet, the_sidebar_shows_the_race_and_the_specialty) {
    game_session game;
    ASSERT_EQ(create(game, character_keys::sample()), HEADLESS_SCRIPT_END_MESSAGE);
    std::string screen = screen_of(game);
    EXPECT_EQ(row_of(screen, 1).substr(0, 13), "Human        ") << screen;
    EXPECT_EQ(row_of(screen, 2).substr(0, 13), "Swordsman    ") << screen;
    EXPECT_EQ(player->msp, 0);
}

// The sample's classes had three to five titles: from level 16 or 26 on the sidebar showed none and the
// tombstone a bare "the"; "Spirit-caller" ran into the map.
TEST(creation_sheet, every_class_has_a_title_for_every_level_within_the_sidebar) {
    game_session game;
    ASSERT_EQ(create(game, character_keys::sample()), HEADLESS_SCRIPT_END_MESSAGE);
    for (int c = 0; c < max_c_idx; c++)
        for (int band = 0; band < PLAYER_TITLES; band++) {
            SCOPED_TRACE(std::to_string(c) + " " + std::to_string(band));
            const std::string title = c_text + class_info[c].titles[band];
            EXPECT_FALSE(title.empty());
            EXPECT_LE(title.size(), 12u);
        }
}

} // namespace
