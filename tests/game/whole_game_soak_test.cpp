// Whole games on the sample module played by a scripted player of every class: it fights, casts, shops,
// uses what it carries and what the debug commands make it, walks into traps, is cursed, changes shape,
// is summoned at and bred on, takes quests and stairs deep and back through the town, over many seeds.
// Every game is saved and quit now and then and loaded again in a fresh start-up, as a player comes back
// to it, and must come back as it was left.
// VYRE_SOAK_SCALE=N plays N times as many seeds, for a longer run by hand; VYRE_SOAK_SEED=S plays only
// seed S (of each class), to replay what a long run found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "game/soak_invariants.h"
#include "game/soak_player.h"
#include "game/soak_snapshot.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "objects/pack.h"
#include "platform/headless.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "support/game_session.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace {

// The player of the running sitting, and what its load must find. The scripted player answers the Escape
// it types after every action: the key reaches the command hook, which types the next action (and a
// spare Escape, for a prompt the action may leave open).
struct soak_sitting {
    soak_player* player = nullptr;
    headless_backend* backend = nullptr;
    bool check_pending = false;
    soak_snapshot expected;
    std::string mismatch;
    int waits = 0;      // screens answered since the last command
    int commands = 0;   // commands the scripted player was asked for
    std::string stuck;  // the screen that kept the player from its commands
    std::string broken; // the first invariant the sitting broke, and where
} sitting_now;

// The last actions of the running sitting and the screen, for a failure's report.
std::string where_it_was(const headless_backend& backend) {
    std::string text = "last actions:";
    for (const std::string& keys : sitting_now.player->recent)
        text += " [" + keys + "]";
    return text + "\n" + screen_text(backend);
}

// A screen an action left waiting gets an Escape, as a player leaves it. One that never lets the player
// back to its commands is a fault: the sitting then ends at the script's end.
void soak_wait(headless_backend& backend) {
    if (!sitting_now.player) return;
    if (++sitting_now.waits > 40) {
        if (sitting_now.stuck.empty()) sitting_now.stuck = where_it_was(backend);
        return;
    }
    test_keys::type_each(backend, "{Escape}");
}

bool soak_turn(const char*) {
    if (command_key != KEY_ESCAPE || !sitting_now.player) return false;
    sitting_now.waits = 0;
    // Every sixteenth command: the whole check costs about as much as the command it follows.
    if (sitting_now.broken.empty() && ++sitting_now.commands % 16 == 0)
        if (std::string fault = soak_invariant_fault(); !fault.empty())
            sitting_now.broken = fault + "\n" + where_it_was(*sitting_now.backend);
    if (sitting_now.check_pending) {
        sitting_now.check_pending = false;
        soak_snapshot loaded = soak_snapshot::now();
        if (!(loaded == sitting_now.expected))
            sitting_now.mismatch = "saved " + sitting_now.expected.text() + "\nloaded " + loaded.text();
        else if (std::string fault = soak_counts_fault(); !fault.empty())
            sitting_now.mismatch = "after the load: " + fault;
    }
    if (sitting_now.backend->script_groups_left() == 0)
        test_keys::type_each(*sitting_now.backend, sitting_now.player->next_action() + "{Escape}{Escape}");
    return true;
}

// The one savefile in the save folder of a module copy (the folder's own dot-files aside).
std::filesystem::path the_savefile(const temp_lib& lib) {
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(lib.path + "save"))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') found = entry.path();
    return found;
}

// Where the game between two sittings is kept: the next start-up's copy of lib gets it back.
std::filesystem::path kept_savefile;
void bring_back_savefile(const temp_lib& lib) {
    std::filesystem::copy_file(kept_savefile, lib.path + "save/" + kept_savefile.filename().string());
}

void walk_options_on() {
    for (const char* name : {"auto_more", "easy_open", "easy_tunnel"}) {
        option_type* o = option_find(name);
        ASSERT_NE(o, nullptr) << name;
        option_words[o->page] |= 1u << o->bit;
    }
}

// How many of the sitting's messages start with the text.
int said_count(const char* start) {
    int n = 0;
    for (int age = 0; age < message_count(); age++)
        n += std::string(message_text_at(age)).rfind(start, 0) == 0;
    return n;
}

struct sitting_end {
    int bought, sold;
    std::string text;
    soak_snapshot state;
    bool dead;
    int pclass;
};

// One sitting: a new character (first) or the kept savefile loaded through the chooser, then the
// scripted player's actions until it saves and quits.
sitting_end play_sitting(game_session& game, soak_player& player, unsigned seed, bool first) {
    sitting_now.player = &player;
    sitting_now.backend = &game.session.backend;
    add_hook(HOOK_KEYPRESS, soak_turn, "soak player");
    game.session.backend.set_script_refill(soak_wait);
    sitting_now.waits = 0;
    std::string text;
    // A new process starts with empty pack and equipment counts; in one process the last game's are
    // left over.
    pack_item_count = equip_item_count = 0;
    if (first) {
        std::snprintf(savefile_base, sizeof savefile_base, "Soak");
        set_savefile_path();
        walk_options_on();
        game.creation_keys = soak_creation_keys(*player.cls);
        text = game.play("{Escape}", seed);
    } else {
        prev_char = prev_char_type{};
        walk_options_on();
        Rand_quick = FALSE;
        std::string name = kept_savefile.filename().string();
        test_keys::type_each(game.session.backend, "b" + name + "{Return}{Escape}");
        try {
            play_game(false);
            text = "play_game returned";
        } catch (const game_ended& end) {
            text = end.text;
        }
    }
    if (!text.empty()) text += "\n" + where_it_was(game.session.backend);
    sitting_now.player = nullptr;
    game.session.backend.set_script_refill(nullptr);
    return {said_count("You bought "), said_count("You sold "), text,
            soak_snapshot::now(),      bool(player_dead),       ::player->pclass};
}

int soak_scale() {
    const char* scale = std::getenv("VYRE_SOAK_SCALE");
    int n = scale ? std::atoi(scale) : 1;
    return n > 0 ? n : 1;
}

struct class_soak {
    int deepest = 0, deaths = 0, town_returns = 0, shop_visits = 0, bought = 0, sold = 0;
    int used[SOAK_ACTION_ROWS] = {};
    std::string deaths_from; // what killed each character, for the run's summary
};

// One character's sittings from a seed: a death ends its game, and the next sitting makes a new one.
void soak_seed(const soak_class& cls, unsigned seed, class_soak& found) {
    const int sittings = 4, actions = 400;
    soak_player player;
    player.cls = &cls;
    player.rng.seed(seed);
    temp_dir keep;
    bool new_character = true;
    for (int sitting = 0; sitting < sittings; sitting++) {
        SCOPED_TRACE("sitting " + std::to_string(sitting));
        player.actions_left = actions;
        sitting_now.check_pending = !new_character;
        sitting_now.mismatch.clear();
        sitting_end end;
        {
            game_session game(new_character ? nullptr : bring_back_savefile);
            end = play_sitting(game, player, seed + unsigned(sitting), new_character);
            if (!end.dead) {
                std::filesystem::path saved = the_savefile(game.lib);
                ASSERT_FALSE(saved.empty()) << "no savefile after saving and quitting: " << end.text << " "
                                            << end.state.text() << " " << savefile_path;
                kept_savefile = keep.file(saved.filename().string());
                std::filesystem::copy_file(saved, kept_savefile,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        EXPECT_EQ(end.pclass, cls.pclass) << "the creation answers made another class";
        EXPECT_EQ(sitting_now.mismatch, "");
        EXPECT_EQ(sitting_now.stuck, "") << "a screen Escape does not leave";
        EXPECT_EQ(sitting_now.broken, "");
        sitting_now.broken.clear();
        sitting_now.stuck.clear();
        EXPECT_FALSE(sitting_now.check_pending) << "the loaded game never reached a command";
        found.deaths += end.dead;
        found.bought += end.bought;
        found.sold += end.sold;
        if (end.dead) found.deaths_from += std::string(" ") + died_from + ";";
        if (!end.dead) {
            EXPECT_EQ(end.text, "") << end.state.text();
            if (!end.text.empty()) break;
            if (!new_character) {
                EXPECT_GT(end.state.turn, sitting_now.expected.turn) << "the sitting played no turn";
            }
            sitting_now.expected = end.state;
        }
        new_character = end.dead;
    }
    for (size_t i = 0; i < std::size(found.used); i++)
        found.used[i] += player.used[i];
    found.deepest = std::max(found.deepest, player.deepest);
    found.town_returns += player.town_returns;
    found.shop_visits += player.shop_visits;
}

class whole_game_soak : public testing::TestWithParam<int> {};

TEST_P(whole_game_soak, every_way_of_play_saved_and_loaded_over_many_seeds) {
    const soak_class& cls = soak_classes[GetParam()];
    const char* only = std::getenv("VYRE_SOAK_SEED");
    const int seeds = only ? 1 : 2 * soak_scale();
    class_soak found;
    // Past the scale's seeds, more until one gets past the first levels: a death there is the luck of a
    // draw, and any new record of the module moves the draws.
    for (int s = 0; s < seeds || (!only && found.deepest <= 2 && s < 4 * seeds); s++) {
        unsigned seed =
            only ? unsigned(std::atol(only)) : 1000 + unsigned(cls.pclass) * 131 + unsigned(s) * 7919;
        SCOPED_TRACE("seed " + std::to_string(seed));
        soak_seed(cls, seed, found);
    }
    // The walk is a real one: it left the town and got past the first levels, and the table's actions
    // were chosen.
    EXPECT_GT(found.deepest, 2);
    std::string unused;
    for (int i = 0; soak_action_name(i); i++) {
        RecordProperty(soak_action_name(i), found.used[i]);
        if (!found.used[i]) unused += std::string(" ") + soak_action_name(i) + ";";
    }
    std::printf(
        "%s: deepest %d, deaths %d (%s), back in the town %d, %d stores entered, bought %d, sold %d; never "
        "chosen:%s\n",
        cls.name, found.deepest, found.deaths, found.deaths_from.c_str(), found.town_returns,
        found.shop_visits, found.bought, found.sold, unused.c_str());
    RecordProperty("deepest", found.deepest);
    RecordProperty("deaths", found.deaths);
}

INSTANTIATE_TEST_SUITE_P(every_class, whole_game_soak, testing::Range(0, soak_class_count),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(soak_classes[info.param].name);
                         });

} // namespace
