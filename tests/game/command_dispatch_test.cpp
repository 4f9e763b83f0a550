// The command dispatcher: guards and their refusals, the keys with rules of their own, unbound keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "game/command_dispatch.h"
#include "game/game_state.h"
#include "gamedata/player_info.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/temp_lib.h"
#include "gamedata/player_loaders.h"
#include "gamedata/map_limits.h"

#include "foundation/inkey.h"
#include "support/shown_messages.h"

namespace {

// Feeds single command keys to the dispatcher in a headless session and judges them by the
// messages shown, by whether a waiting key was read, and by changed game state. The fixture's run
// method does the feeding, and the tests arrange the player's situation around it. Much of that
// situation is global, so SetUp gives a known start and TearDown undoes what a test may have left
// behind.
const std::string arena_magic = "The arena absorbs all attempted magic!";
const std::string arena_melee = "You're in the arena now. This is hand-to-hand!";

// Turns a quit into an exception, so it surfaces as a failure of the running test. A null text is
// replaced because a runtime_error can't be built from a null pointer.
void quit_by_throwing(const char* text) {
    throw std::runtime_error(text ? text : "quit");
}

struct dispatch : testing::Test {
    cave_fixture cave;
    headless_session session;
    void SetUp() override {
        shown_start();
        quit_hook = quit_by_throwing;
        // The wipe comes first, or it would undo the position, hit points and food set below.
        player_record_wipe();
        player->py = player->px = 5;
        player->mhp = player->chp = 10;
        player->food = 5000;
        game_in_progress = TRUE;
    }
    void TearDown() override {
        // A key hook left registered would go on taking keys in later tests.
        clear_hook_lists();
        quit_hook = nullptr;
        ambush_active = FALSE;
        wizard = FALSE;
        noscore = 0;
        game_in_progress = FALSE;
        // A test may have aimed this at a local race that no longer exists by now.
        race_ptr = nullptr;
        player_record_wipe();
        shown_stop();
    }
    // Runs the key's command with Escapes waiting for any prompt or screen it opens. A command that
    // read one of them counts as run even when it said nothing.
    bool read_keys = false;
    // Returns the messages the key produced and leaves in read_keys whether the command used up
    // any of the Escapes. Both describe the latest run only, so check them before running another
    // key.
    std::vector<std::string> run(int key) {
        shown_clear();
        test_keys::type_each(session.backend, "{Escape}{Escape}{Escape}{Escape}");
        // Counted after queueing and before the command, so a lower count afterwards means the
        // command itself read input.
        size_t before = session.backend.script_groups_left();
        command_key = s16(key);
        process_command();
        read_keys = session.backend.script_groups_left() < before;
        // Unread Escapes are dropped here, so they can't answer prompts of the next key.
        session.backend.clear_script();
        flush();
        return shown();
    }
    // Reads the terminal's first row, for text that is checked on the screen and not among the
    // messages.
    std::string top_line() { return first_rows(term_text(session.term()), 1); }
};

// A command runs if it says something or reads a key, and is silent if it does neither. The two
// refusals expect their arena message and no other.
enum class outcome { runs, silent, refused_magic, refused_melee };

TEST_F(dispatch, guards_by_key_and_place) {
    // The skills screen needs the module's skills to open.
    temp_lib lib;
    // The library has to be in use before the two loaders below read from it.
    lib.use();
    ASSERT_EQ(init_misc_limits(), 0);
    ASSERT_EQ(init_s_info(), 0);
    enum place { normal, controlling, on_overview, in_arena };
    struct guard_case {
        int key;
        place where;
        outcome expected;
    } cases[] = {
        {'q', normal, outcome::runs},           {'q', controlling, outcome::silent},
        {'q', on_overview, outcome::silent},    {'q', in_arena, outcome::refused_magic},
        {'U', in_arena, outcome::refused_magic}, {'m', in_arena, outcome::refused_magic},
        {'f', in_arena, outcome::refused_melee}, {'v', in_arena, outcome::refused_melee},
        {'V', in_arena, outcome::runs},         {'o', on_overview, outcome::silent},
        {'E', on_overview, outcome::runs},      {'E', controlling, outcome::silent},
        {'M', controlling, outcome::runs},      {'M', on_overview, outcome::silent},
        {'d', on_overview, outcome::silent},    {'d', controlling, outcome::silent},
        {'i', controlling, outcome::silent},    {'i', on_overview, outcome::runs},
        {'m', controlling, outcome::silent},    {'C', controlling, outcome::runs},
        {CMD_TIME, normal, outcome::runs},      {CMD_SKILL, controlling, outcome::runs},
        {'G', controlling, outcome::silent},
    };
    for (const guard_case& c : cases) {
        // All three flags are set for every case, so the place of the previous case doesn't carry
        // over.
        player->control = c.where == controlling ? 1 : 0;
        player->wild_mode = c.where == on_overview;
        player->inside_arena = c.where == in_arena;
        std::vector<std::string> said = run(c.key);
        // The key is printed as a number: 'q' in the arena shows as key 113 place 3.
        SCOPED_TRACE(testing::Message() << "key " << c.key << " place " << c.where);
        switch (c.expected) {
        case outcome::runs:
            // A command that only opens a screen may say nothing, so having read an Escape is
            // enough.
            ASSERT_TRUE(read_keys || !said.empty());
            if (!said.empty()) {
                // A refusal is a message too, and would otherwise pass for a command that ran.
                EXPECT_NE(said[0], arena_magic);
                EXPECT_NE(said[0], arena_melee);
            }
            break;
        case outcome::silent:
            EXPECT_TRUE(said.empty());
            EXPECT_FALSE(read_keys);
            break;
        case outcome::refused_magic: EXPECT_EQ(said, std::vector<std::string>{arena_magic}); break;
        case outcome::refused_melee: EXPECT_EQ(said, std::vector<std::string>{arena_melee}); break;
        }
    }
}

TEST_F(dispatch, keys_that_do_nothing_and_unbound_keys) {
    // These come before 'W', whose hint stays on the top row and would spoil the check for an
    // empty one.
    for (int key : {0, int('\r'), 27, int(' ')}) {
        EXPECT_TRUE(run(key).empty()) << key;
        EXPECT_EQ(top_line(), "") << key;
    }
    run('W');
    EXPECT_EQ(top_line(), "Type '?' for help.");
    player->msane = 0; // no madness to divide by
    run('W');
    EXPECT_EQ(top_line(), "Type '?' for help.");
}

bool swallow_keys(const char*) {
    return true;
}

TEST_F(dispatch, a_script_can_take_the_key) {
    // Without a hook 'q' runs in the normal place, as the guard table shows, so the silence here
    // comes from the hook returning true.
    add_hook(HOOK_KEYPRESS, swallow_keys, "swallow");
    EXPECT_TRUE(run('q').empty());
}

TEST_F(dispatch, fountains_and_gods) {
    EXPECT_EQ(run('H'), std::vector<std::string>{"You see no fountain here."});
    // SetUp put the player at 5,5, so the fountain is under him.
    cave_set_feat(5, 5, FEAT_FOUNTAIN);
    // Only the refusal's absence is checked; whatever the fountain asks is answered with Escape.
    EXPECT_NE(run('H'), std::vector<std::string>{"You see no fountain here."});

    player_race godless{};
    godless.flags1 = PR1_NO_GOD;
    race_ptr = &godless;
    EXPECT_EQ(run('O'), std::vector<std::string>{"You cannot worship gods."});
}

TEST_F(dispatch, taking_off_on_the_overview_map_only_redraws_the_health_bar) {
    player->wild_mode = TRUE;
    // Cleared so that the bit found afterwards was set by this command.
    player->redraw = 0;
    EXPECT_TRUE(run('t').empty());
    EXPECT_TRUE(player->redraw & PR_MH);
}

TEST_F(dispatch, save_and_quit_ends_the_game_and_the_level) {
    // 0x18 is Ctrl+X.
    run(0x18);
    EXPECT_FALSE(game_in_progress);
    EXPECT_TRUE(player->leaving);
}

TEST_F(dispatch, wizard_mode_toggles) {
    player->chp = -1; // a dead character enters it without the question
    // 0x17 is Ctrl+W, and the same key switches the mode both on and off.
    EXPECT_EQ(run(0x17), std::vector<std::string>{"Wizard mode on."});
    EXPECT_TRUE(wizard);
    EXPECT_TRUE(player->redraw & PR_TITLE);
    EXPECT_EQ(run(0x17), std::vector<std::string>{"Wizard mode off."});
    EXPECT_FALSE(wizard);
}

bool forbid_travel(const char*) {
    return true;
}

// Travelling onto the overview map from the town: the refusals in their order, then the hook.
TEST_F(dispatch, travel_refusals_in_order) {
    // The first rows break later rules as well as their own, so the message shown tells which rule
    // is tested first. Food of 1999 is refused and 2000 gets past hunger. The daylight refusal
    // needs sensible_lite: at turn 0 the last row gets past it without the flag, while the third
    // gets past it by turn 57600.
    struct travel_case {
        int food;
        bool sensible_lite;
        s32 turn_now;
        bool cut;
        bool ambush;
        const char* said;
    } cases[] = {
        {1999, true, 0, true, true, "You are too hungry to travel."},
        {2000, true, 0, true, true, "You can't travel during the day!"},
        {2000, true, 57600, true, true, "You are too injured to travel."},
        {2000, false, 0, false, true, "To flee the ambush you have to reach the edge of the map."},
    };
    for (const travel_case& c : cases) {
        player->food = s16(c.food);
        player->sensible_lite = c.sensible_lite;
        turn = c.turn_now;
        player->cut = c.cut;
        ambush_active = c.ambush;
        EXPECT_EQ(run('<'), std::vector<std::string>{c.said});
    }
    // The last row left the ambush as the one remaining obstacle. With it gone the hook decides,
    // and its refusal shows no message.
    ambush_active = FALSE;
    add_hook(HOOK_FORBID_TRAVEL, forbid_travel, "forbid");
    EXPECT_TRUE(run('<').empty());
}

} // namespace
