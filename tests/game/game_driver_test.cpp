// Whole headless games on the sample module: the start of a game, the turn loop, resting and repeated
// commands, leaving a level, death and its revivals, and the end of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_generators.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/play_game.h"
#include "game/savefile.h"
#include "interface/sidebar.h"
#include "support/headless_session.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "player/fates.h"
#include "player/prev_char.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// What the hooks saw during one game; the hooks' callbacks take no context, so it lives here.
struct game_log {
    int inits = 0, starts = 0, deaths = 0, new_levels = 0;
    std::vector<s32> key_turns;
    std::vector<s32> end_turns;
    std::vector<int> new_level_quests;
    // Called on each HOOK_END_TURN with the count of end-of-turn calls on the current level.
    void (*on_turn)(int turn_on_level) = nullptr;
    int turns_on_level = 0;
    bool revive = false;
    int command_repeat_on_walk = 0;
};
game_log log_;

bool seen_init(const char*) { log_.inits++; return false; }
bool seen_start(const char*) { log_.starts++; return false; }
bool seen_key(const char*) {
    log_.key_turns.push_back(turn);
    if (command_key == ';' && log_.command_repeat_on_walk) {
        command_repeat = s16(log_.command_repeat_on_walk);
        log_.command_repeat_on_walk = 0;
    }
    return false;
}
bool seen_end_turn(const char*) {
    log_.end_turns.push_back(turn);
    if (log_.on_turn) log_.on_turn(log_.turns_on_level);
    log_.turns_on_level++;
    return false;
}
bool seen_new_level(const char* fmt) {
    log_.new_levels++;
    log_.new_level_quests.push_back(hook_arg_int(fmt));
    log_.turns_on_level = 0;
    return false;
}
bool seen_death(const char*) {
    log_.deaths++;
    bool revive = log_.revive;
    log_.revive = false;
    return revive;
}

struct game_driver : testing::Test {
    game_session game;
    void SetUp() override {
        log_ = game_log{};
        add_hook(HOOK_INIT, seen_init, "test init");
        add_hook(HOOK_GAME_START, seen_start, "test start");
        add_hook(HOOK_KEYPRESS, seen_key, "test key");
        add_hook(HOOK_END_TURN, seen_end_turn, "test end turn");
        add_hook(HOOK_NEW_LEVEL, seen_new_level, "test new level");
        add_hook(HOOK_DIE, seen_death, "test death");
    }
};

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::vector<std::string>& said, const std::string& text) {
    for (const std::string& s : said)
        if (s == text) return true;
    return false;
}

TEST_F(game_driver, a_new_game_starts_and_ends_with_save_and_quit) {
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_EQ(log_.inits, 1);
    EXPECT_EQ(log_.starts, 1);
    EXPECT_LT(seed_flavor, 0x10000000u);
    ASSERT_FALSE(log_.key_turns.empty());
    EXPECT_EQ(log_.key_turns.front(), 19468801) << "the player arrives with a turn's energy";
    EXPECT_FALSE(game_in_progress);
    EXPECT_TRUE(character_ready);
}

// At normal speed the player acts every tenth game turn, and every pass of the loop adds one turn.
TEST_F(game_driver, turns_and_energy_while_walking) {
    EXPECT_EQ(game.play("2222{Ctrl+x}"), "");
    ASSERT_EQ(log_.key_turns.size(), 5u);
    // The first action spends the energy of the arrival; from then on one every tenth turn.
    for (size_t i = 2; i < log_.key_turns.size(); i++)
        EXPECT_EQ(log_.key_turns[i] - log_.key_turns[i - 1], 10) << i;
    for (size_t i = 1; i < log_.end_turns.size(); i++)
        ASSERT_EQ(log_.end_turns[i] - log_.end_turns[i - 1], 1) << i;
    EXPECT_EQ(player->py, cur_hgt / 2 + 4);
}

// Both keysets reach the same walking command through their keymaps.
TEST_F(game_driver, the_keysets_walk_alike) {
    struct keyset_case {
        bool roguelike;
        const char* keys;
        int dy, dx;
    } cases[] = {{false, "8", -1, 0}, {true, "k", -1, 0}, {true, "8", -1, 0}, {false, "6", 0, 1}, {true, "l", 0, 1}};
    // The keyset is chosen once the character is made, so the creation screens read their keys alike.
    static bool roguelike;
    add_hook(
        HOOK_GAME_START,
        [](const char*) {
            option_type* rogue = option_find("rogue_like_commands");
            if (roguelike) option_words[rogue->page] |= 1u << rogue->bit;
            else option_words[rogue->page] &= ~(1u << rogue->bit);
            option_vars_from_words();
            return false;
        },
        "test keyset");
    for (const keyset_case& c : cases) {
        ASSERT_NE(option_find("rogue_like_commands"), nullptr);
        roguelike = c.roguelike;
        EXPECT_EQ(game.play(std::string(c.keys) + "{Ctrl+x}"), "");
        EXPECT_EQ(player->py, cur_hgt / 2 + c.dy) << c.keys;
        EXPECT_EQ(player->px, cur_wid / 2 + c.dx) << c.keys;
    }
    option_type* rogue = option_find("rogue_like_commands");
    option_words[rogue->page] &= ~(1u << rogue->bit);
}

s32 rest_started = 0;
bool start_resting(const char*) {
    if (command_key != ',') return false;
    resting = 5;
    rest_started = turn;
    return true;
}

// A rest of five turns takes five actions without a key, the first in the turn of the key that started
// it; the next key comes 50 game turns later.
TEST_F(game_driver, resting_takes_actions_without_keys) {
    add_hook(HOOK_KEYPRESS, start_resting, "test rest");
    EXPECT_EQ(game.play("5{Ctrl+x}"), "");
    ASSERT_FALSE(log_.key_turns.empty());
    // The first rest spends what is left of the key's turn; four more follow, ten turns apart.
    EXPECT_GT(log_.key_turns.back() - rest_started, 40);
    EXPECT_LE(log_.key_turns.back() - rest_started, 50);
}

// A walk repeated twice more moves the player three grids for one key.
TEST_F(game_driver, a_repeated_command_runs_again_without_keys) {
    log_.command_repeat_on_walk = 2;
    EXPECT_EQ(game.play("2{Ctrl+x}"), "");
    EXPECT_EQ(player->py, cur_hgt / 2 + 3);
}

void die_on_first_turn(int turn_on_level) {
    if (turn_on_level == 0) {
        player->chp = -1;
        player_dead = TRUE;
        player->leaving = TRUE;
    }
}

TEST_F(game_driver, a_death_ends_the_game_once) {
    log_.on_turn = die_on_first_turn;
    EXPECT_EQ(game.play("5"), "");
    EXPECT_EQ(log_.deaths, 1);
    EXPECT_TRUE(player_dead);
    EXPECT_EQ(log_.new_levels, 0);
}

// A script that takes the death revives the character without a word; the next death ends the game.
TEST_F(game_driver, a_script_can_cancel_a_death) {
    log_.on_turn = die_on_first_turn;
    log_.revive = true;
    EXPECT_EQ(game.play("55"), "");
    EXPECT_EQ(log_.deaths, 2);
    EXPECT_EQ(log_.new_levels, 1);
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(player->food, 14999);
    EXPECT_STREQ(died_from, "Cheating death");
    EXPECT_FALSE(contains(shown(), "You have been saved by the Blood of Life!"));
}

bool one_blood_of_life(const char*) {
    player->allow_one_death = 1;
    return false;
}

TEST_F(game_driver, the_blood_of_life_saves_once) {
    add_hook(HOOK_GAME_START, one_blood_of_life, "test blood");
    log_.on_turn = die_on_first_turn;
    EXPECT_EQ(game.play("55"), "");
    EXPECT_EQ(log_.deaths, 2);
    EXPECT_EQ(player->allow_one_death, 0);
    EXPECT_EQ(player->lives, 1);
    EXPECT_TRUE(contains(shown(), "You have been saved by the Blood of Life!"));
}

// Quitting is not a death to come back from: the Blood of Life stays unused.
TEST_F(game_driver, a_character_who_quits_is_not_revived) {
    add_hook(HOOK_GAME_START, one_blood_of_life, "test blood");
    EXPECT_EQ(game.play("Qy@"), "");
    EXPECT_TRUE(player_dead);
    EXPECT_STREQ(died_from, "Quitting");
    EXPECT_EQ(player->allow_one_death, 1);
    EXPECT_FALSE(contains(shown(), "You have been saved by the Blood of Life!"));
}

bool enter_wizard_mode(const char*) {
    wizard = TRUE;
    return false;
}

// In wizard mode a "no" to "Die? " cheats death and marks the game; a "yes" dies.
TEST_F(game_driver, wizard_mode_asks_before_dying) {
    add_hook(HOOK_GAME_START, enter_wizard_mode, "test wizard");
    log_.on_turn = die_on_first_turn;
    EXPECT_EQ(game.play("5n5y"), "");
    EXPECT_EQ(log_.deaths, 2);
    EXPECT_EQ(player->lives, 1);
    EXPECT_TRUE(noscore & NOSCORE_CHEAT_DEATH);
    EXPECT_TRUE(contains(shown(), "You invoke wizard mode and cheat death."));
}

TEST_F(game_driver, the_god_of_the_praying_may_raise_them) {
    struct god_case {
        int pgod;
        bool praying;
        s32 grace;
        bool can_revive;
    } cases[] = {{1, true, 100001, true}, {2, true, 200000, false}, {1, false, 200000, false}, {1, true, 100000, false}};
    for (const god_case& c : cases) {
        player->pgod = byte(c.pgod);
        player->praying = c.praying;
        player->grace = c.grace;
        int revived = 0;
        for (int i = 0; i < 1000; i++)
            revived += god_revives_player();
        if (c.can_revive) {
            EXPECT_GT(revived, 620) << "seven times in ten";
            EXPECT_LT(revived, 780);
        } else {
            EXPECT_EQ(revived, 0);
        }
    }
}

s16 depth_after_the_bottom = -1;
void go_down_into_the_first_dungeon(int turn_on_level) {
    if (turn_on_level != 0) return;
    if (log_.new_levels == 0) {
        current_dungeon_idx = 1;
        dun_level = 1;
    } else if (log_.new_levels == 1) {
        dun_level = s16(d_info[current_dungeon_idx].maxdepth + 1);
    } else {
        depth_after_the_bottom = dun_level;
        game_in_progress = FALSE;
    }
    player->leaving = TRUE;
}

// Down into a dungeon, then out of its bottom: back on the surface at the dungeon's exit.
TEST_F(game_driver, leaving_levels_and_the_dungeon) {
    log_.on_turn = go_down_into_the_first_dungeon;
    const dungeon_info_type& d = d_info[1];
    ASSERT_GE(dun_level, 0);
    EXPECT_EQ(game.play("555"), "");
    EXPECT_EQ(log_.new_levels, 2);
    EXPECT_EQ(depth_after_the_bottom, 0);
    EXPECT_EQ(log_.new_level_quests, (std::vector<int>{0, 0}));
    EXPECT_EQ(max_dlv[1], 1);
    EXPECT_EQ(dun_level, 0);
    EXPECT_EQ(current_dungeon_idx, 0);
    if (d.ox > -1) {
        EXPECT_EQ(player->wilderness_x, d.ox);
        EXPECT_EQ(player->wilderness_y, d.oy);
    }
}

// A save and quit in the town keeps the town's place: the bottom line once named the first dungeon's
// wilderness entrance ("stair into the") after the reload, as if the character had climbed out of it.
TEST_F(game_driver, a_save_and_quit_in_the_town_keeps_its_name_through_a_reload) {
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_EQ(player->wilderness_x, 2);
    EXPECT_EQ(player->wilderness_y, 2);
    player->wilderness_x = player->wilderness_y = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(dun_level, 0);
    EXPECT_EQ(player->wilderness_x, 2);
    EXPECT_EQ(player->wilderness_y, 2);
    Term_clear();
    prt_depth();
    std::string screen = term_text(Term);
    EXPECT_EQ(screen.substr(screen.rfind('\n') + 1), std::string(71, ' ') + "Greyford");
}

void walk_into_a_fated_level(int turn_on_level) {
    if (turn_on_level != 0) return;
    if (dun_level == 0) {
        current_dungeon_idx = 1;
        dun_level = 1;
        player->leaving = TRUE;
    } else {
        game_in_progress = FALSE;
        player->leaving = TRUE;
    }
}

bool stop_at_the_death_dungeon(const char*) {
    if (current_dungeon_idx == DUNGEON_DEATH) throw game_ended{"at the death dungeon"};
    return false;
}

TEST_F(game_driver, a_death_fate_sends_the_player_to_the_death_dungeon) {
    fates[7] = fate_type{};
    fates[7].kind = FATE_DIE;
    fates[7].level = 1;
    fates[7].serious = 1;
    log_.on_turn = walk_into_a_fated_level;
    add_hook(HOOK_NEW_LEVEL, stop_at_the_death_dungeon, "test stop");
    EXPECT_EQ(game.play("55"), "at the death dungeon");
    EXPECT_TRUE(contains(shown(), "You were fated to die here, DIE!"));
    EXPECT_EQ(current_dungeon_idx, DUNGEON_DEATH);
    EXPECT_EQ(dun_level, 1);
    EXPECT_EQ(fates[7].kind, 0);
}

void go_to_the_death_dungeon(int turn_on_level) {
    if (turn_on_level != 0) return;
    current_dungeon_idx = s16(DUNGEON_DEATH);
    dun_level = 1;
    player->leaving = TRUE;
}

// The level generator ends the game itself when no level can be made, so the driver's own guard is not
// reached; the death dungeon, which once had no room for the player, now gets its level.
TEST_F(game_driver, the_death_dungeon_gets_a_level) {
    log_.on_turn = go_to_the_death_dungeon;
    std::string end = game.play("5");
    EXPECT_EQ(end, "The key script is used up while the game waits for a key.");
    EXPECT_EQ(current_dungeon_idx, DUNGEON_DEATH);
    EXPECT_EQ(dun_level, 1);
    EXPECT_TRUE(level_ready);
}

void make_humans_undead(const temp_lib& lib) {
    std::string races = read_text(lib.file("edit/p_info.txt"));
    size_t human = races.find("R:C:Warrior Mage Priest\n");
    ASSERT_NE(human, std::string::npos);
    races.insert(human, "R:G:UNDEAD\n");
    lib.write("edit/p_info.txt", races);
}

// An undead character begins at nightfall.
TEST(game_driver_undead, the_game_starts_at_nightfall) {
    game_session game(make_humans_undead);
    log_ = game_log{};
    add_hook(HOOK_KEYPRESS, seen_key, "test key");
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    ASSERT_FALSE(log_.key_turns.empty());
    EXPECT_EQ(log_.key_turns.front(), 19526401);
}

bool make_astral(const char*) {
    player->astral = TRUE;
    return false;
}

// An astral character who stands in the town is congratulated once and is astral no more.
TEST_F(game_driver, an_astral_character_reaching_the_town) {
    add_hook(HOOK_GAME_START, make_astral, "test astral");
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_FALSE(player->astral);
    int said = 0;
    for (const std::string& s : shown())
        said += s == "Well done ! You reached the town ! You can now go down again.";
    EXPECT_EQ(said, 1);
}

// Preference files read only at start-up, each setting an option against its default.
void write_option_prefs(const temp_lib& lib) {
    lib.write("pref/pref-win.prf", "Y:depth_in_feet\n");
    lib.write("user/user-win.prf", "X:show_weights\n");
}

struct option_seen {
    int depth_in_feet = -1, show_weights = -1;
};
option_seen options_in_play;
bool note_options(const char*) {
    if (options_in_play.depth_in_feet < 0)
        options_in_play = {depth_in_feet, show_weights};
    return false;
}

// The game start copied every option from the flag words, which a preference file's X: and Y: lines did
// not touch: what the start-up's files set was lost in play. A savefile's options still come back.
TEST(game_driver_options, a_preference_files_options_hold_in_play_and_a_savefiles_on_reload) {
    game_session game(write_option_prefs);
    options_in_play = {};
    add_hook(HOOK_KEYPRESS, note_options, "test options");
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_EQ(options_in_play.depth_in_feet, TRUE);
    EXPECT_EQ(options_in_play.show_weights, FALSE);

    // A fresh start-up's words, as a new process has them, before the saved character is loaded.
    option_words_init();
    option_vars_from_words();
    options_in_play = {};
    game_state_reset();
    input_state_reset();
    prev_char = prev_char_type{};
    Rand_quick = FALSE;
    game.session.backend.clear_script();
    test_keys::type_each(game.session.backend, "c{Ctrl+x}{Escape}{Escape}");
    try {
        play_game(false);
    } catch (const game_ended& end) {
        EXPECT_EQ(end.text, "");
    }
    EXPECT_TRUE(savefile_loaded) << term_text(Term);
    EXPECT_EQ(options_in_play.depth_in_feet, TRUE) << term_text(Term);
    EXPECT_EQ(options_in_play.show_weights, FALSE);
}

TEST_F(game_driver, a_module_may_refuse_new_characters) {
    exec_lua("function get_module_info(key, n) if key == 'allow_birth' then return 0 end return 1 end");
    EXPECT_EQ(game.play("{Escape}"), "");
    EXPECT_EQ(log_.inits, 0);
    EXPECT_EQ(log_.starts, 0);
}

} // namespace
