// The main window's menu: which items are enabled and checked, and which commands are refused.
#include <gtest/gtest.h>

#include "foundation/exits.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "platform/display.h"
#include "platform/front_end.h"
#include "platform/menu.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"
#include "support/headless_session.h"
#include "support/quit_catcher.h"

namespace {

// Drives the menu by command number against global game state and checks three things: what
// setup_menus enables and ticks, which commands process_menu_command refuses, and what the
// accepted ones change. Refusals come out through log_hook, so the tests catch them in this list,
// and an empty list means that nothing was refused. Much depends on waiting_for_command, which
// inkey also changes; one test therefore issues a command from inside a key wait. menu_world puts
// shared flags into a known state before a test and clears them after it.
std::vector<std::string> logged;

// A null text is kept as an empty entry, since a std::string cannot be built from a null pointer
// and the number of messages still has to be right.
void log_into(const char* text) {
    logged.emplace_back(text ? text : "");
}

// The menu's state around a headless session: no character, nothing waiting, the log recorded.
struct menu_world {
    headless_session session;
    exit_hook_fn old_log = log_hook;
    menu_world() {
        logged.clear();
        log_hook = log_into;
        character_ready = game_started = front_end_ready = FALSE;
        waiting_for_command = FALSE;
        full_screen_active = 0;
        help_dir = "/nowhere/help";
    }
    ~menu_world() {
        log_hook = old_log;
        character_ready = game_started = front_end_ready = FALSE;
        waiting_for_command = FALSE;
        graphics_requested = 0;
        sound_requested = FALSE;
        help_dir.clear();
    }
};

TEST(menu, enabling_and_checks_follow_the_state) {
    menu_world world;
    // The last digit of a window command is the window's index: 203 and 213 concern
    // window_records[3], 200 and 220 the main window. The lambdas capture nothing, so they convert
    // to plain function pointers and work on globals alone.
    struct state_case {
        const char* what;
        void (*set)();
        int command;
        bool enabled, checked;
    } cases[] = {
        {"no character: Save is disabled", [] {}, 110, false, false},
        {"no character: Exit is there", [] {}, 121, true, false},
        {"a character: Save", [] { character_ready = TRUE; }, 110, true, false},
        {"the score needs the front end ready", [] { character_ready = TRUE; }, 120, false, false},
        {"the score", [] { character_ready = front_end_ready = TRUE; }, 120, true, false},
        {"no score while a full-screen view is shown",
         [] { character_ready = front_end_ready = TRUE, full_screen_active = 1; }, 120, false, false},
        {"the main window's visibility is checked", [] {}, 200, true, true},
        {"a hidden window's visibility", [] {}, 203, true, false},
        {"a hidden window's font", [] {}, 213, false, false},
        {"a shown window's font", [] { window_records[3].visible = TRUE; }, 213, true, false},
        {"perfect display, checked", [] { window_records[0].perfect = TRUE; }, 220, true, true},
        {"tile sizes are disabled while perfect", [] { window_records[0].perfect = TRUE; }, 240, false,
         false},
        {"... all four", [] { window_records[0].perfect = TRUE; }, 270, false, false},
        {"tile sizes otherwise", [] {}, 250, true, false},
        {"bizarre display", [] { window_records[0].bizarre = TRUE; }, 230, true, true},
        {"ASCII text checked in text mode", [] {}, 403, true, true},
        {"the 16 x 16 tiles checked", [] { graphics_requested = 2; }, 401, true, true},
        {"the 32 x 32 tiles", [] { graphics_requested = 3; }, 404, true, true},
        {"zoom", [] { use_zoom = TRUE; }, 408, true, true},
        {"big tiles", [] { bigtile_requested = TRUE; }, 409, true, true},
        {"sound", [] { sound_requested = TRUE; }, 402, true, true},
        {"the unused item", [] {}, 410, false, false},
        {"the screensaver", [] {}, 411, true, false},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row's set() never undoes anything, so whatever an earlier row may have changed is
        // reset first. setup_menus has to run after set(), because the two checks below read the
        // menu state it works out.
        character_ready = front_end_ready = FALSE;
        full_screen_active = 0;
        graphics_requested = 0;
        use_zoom = bigtile_requested = sound_requested = FALSE;
        for (window_record& w : window_records)
            w.perfect = w.bizarre = FALSE;
        window_records[3].visible = FALSE;
        c.set();
        setup_menus();
        EXPECT_EQ(menu_enabled(c.command), c.enabled);
        EXPECT_EQ(menu_checked(c.command), c.checked);
    }
    // The menu_world destructor leaves these three alone, and the refusal test expects zoom and
    // big tiles to be off without setting them.
    use_zoom = bigtile_requested = FALSE;
    full_screen_active = 0;
}

TEST(menu, commands_that_must_wait_are_refused) {
    menu_world world;
    const std::vector<std::string> refused = {"You may not do that right now."};
    struct refusal_case {
        const char* what;
        void (*set)();
        int command;
        std::vector<std::string> messages;
        bool (*unchanged)();
    } cases[] = {
        {"Save without a character", [] {}, 110, refused, [] { return true; }},
        {"Save while a prompt waits for a key", [] { game_started = character_ready = TRUE; }, 110, refused,
         [] { return true; }},
        {"the score during a full-screen view",
         [] { game_started = character_ready = front_end_ready = TRUE, full_screen_active = 1; }, 120,
         refused, [] { return true; }},
        {"old tiles while a menu of the game waits for a key", [] {}, 400, refused,
         [] { return graphics_requested == 0; }},
        {"sound likewise", [] {}, 402, refused, [] { return !sound_requested; }},
        {"zoom likewise", [] {}, 408, refused, [] { return !use_zoom; }},
        {"big tiles likewise", [] {}, 409, refused, [] { return !bigtile_requested; }},
        {"the general help while a prompt waits", [] {}, 901, refused, [] { return true; }},
        {"hiding the main window",
         [] {},
         200,
         {"You are not allowed to do that!"},
         [] { return window_records[0].visible != 0; }},
        {"the spoilers: no help viewer here",
         [] { waiting_for_command = TRUE; },
         902,
         {"Cannot find help file: /nowhere/help/spoilers.hlp", "Use the online help files instead."},
         [] { return true; }},
        {"the unused item does nothing", [] {}, 410, {}, [] { return true; }},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        // With waiting_for_command off, the game counts as busy with some other key, which is what
        // most rows need. Only the spoilers row turns it on, to get past the refusal and reach the
        // missing help file.
        game_started = character_ready = front_end_ready = waiting_for_command = FALSE;
        full_screen_active = 0;
        c.set();
        process_menu_command(c.command);
        EXPECT_EQ(logged, c.messages);
        EXPECT_TRUE(c.unchanged());
    }
    full_screen_active = 0;
}

TEST(menu, between_commands_the_display_items_act) {
    menu_world world;
    waiting_for_command = TRUE;
    Term_select(term_windows[0]);
    // The queue is emptied so that the key read below can only be the one command 400 pushed.
    Term_drop_keys();
    // A terminal without pixels keeps the mode asked for (the window takes it up) and redraws.
    process_menu_command(400);
    EXPECT_EQ(graphics_requested, 1);
    char key = 0;
    ASSERT_EQ(Term_read_key(&key, 0, 1), 0);
    EXPECT_EQ(key, 18) << "Control-R, the redraw, is put in front of the keys";
    process_menu_command(403);
    EXPECT_EQ(graphics_requested, 0);
    process_menu_command(402);
    EXPECT_TRUE(sound_requested);
    process_menu_command(409);
    EXPECT_TRUE(bigtile_requested);
    process_menu_command(409);
    EXPECT_FALSE(bigtile_requested);
    process_menu_command(207);
    EXPECT_TRUE(window_records[7].visible);
    process_menu_command(207);
    EXPECT_FALSE(window_records[7].visible);
    EXPECT_TRUE(logged.empty());
}

// A menu command's own screen waits for keys inside the game's wait for a command (the score list).
struct nested_wait {
    int waits = 0;
    // The starting values are ones no good run leaves: 2 fails the later EXPECT_FALSE, and "not
    // asked" fails the check for an empty list, so a refill that never ran cannot pass.
    bool8 inner_was_command_wait = 2;
    std::vector<std::string> refusals_after = {"not asked"};
};
nested_wait nested;

void nested_refill(headless_backend& b) {
    // The outer inkey finds no key and calls this. The count goes up before the inner inkey, whose
    // own lack of a key calls this again and takes the second branch; that call notes the flag and
    // types x, which the inner wait reads. Back in the first call, command 400 must be accepted,
    // as the outer wait is a command wait again, and y is typed for it.
    if (nested.waits++ == 0) {
        inkey(); // the inner screen's key, typed by the second call below
        logged.clear();
        process_menu_command(400);
        nested.refusals_after = logged;
        b.type_text("y");
        return;
    }
    nested.inner_was_command_wait = waiting_for_command;
    b.type_text("x");
}

// The inner key wait once cleared the flag for good, so the menu refused the graphics commands and Save
// until the next command was read; it also took the inner screen's wait for a command wait.
TEST(menu, the_game_waits_for_a_command_again_after_an_inner_key_wait) {
    menu_world world;
    nested = {};
    world.session.backend.set_script_refill(nested_refill);
    Term_select(term_windows[0]);
    Term_drop_keys();
    waiting_for_command = TRUE;
    char key = inkey();
    world.session.backend.set_script_refill(nullptr);
    EXPECT_EQ(nested.waits, 2);
    EXPECT_FALSE(nested.inner_was_command_wait) << "the inner screen waits for a key, not a command";
    // front() on an empty list would be invalid, but the streamed part runs only when the check
    // fails, and then the list has an entry.
    EXPECT_TRUE(nested.refusals_after.empty()) << nested.refusals_after.front();
    EXPECT_EQ(graphics_requested, 1);
    EXPECT_EQ(key, 18) << "the redraw the graphics command pushed back";
    EXPECT_FALSE(waiting_for_command) << "the command wait is over once its key is read";
    // The y typed for the outer wait was overtaken by the redraw key and is still queued.
    Term_drop_keys();
}

TEST(menu, window_tile_sizes) {
    // waiting_for_command stays off throughout this test, so these window commands act even when
    // the game is not waiting for a command.
    menu_world world;
    window_record& w = window_records[2];
    w.font_wid = 8, w.font_hgt = 13, w.tile_wid = 8, w.tile_hgt = 13;
    // Perfect display with an 8 x 13 font: 8 x 16 tiles, kept when it is turned off.
    process_menu_command(222);
    EXPECT_TRUE(w.perfect);
    EXPECT_EQ(w.tile_wid, 8u);
    EXPECT_EQ(w.tile_hgt, 16u);
    // The window is resized along with the tile: 24 rows, say, would make 24 * 16 + 2 = 386.
    EXPECT_EQ(w.window_hgt, static_cast<s32>(w.rows * 16 + 2));
    process_menu_command(222);
    EXPECT_FALSE(w.perfect);
    EXPECT_EQ(w.tile_hgt, 16u);
    // A small font: 4 x 8.
    w.font_wid = 5, w.font_hgt = 8;
    process_menu_command(222);
    EXPECT_EQ(w.tile_wid, 4u);
    EXPECT_EQ(w.tile_hgt, 8u);
    // Perfect display is switched off again because the size items are disabled while it is on.
    // The 4 x 8 tile stays, so the ten steps below are more than enough to reach 1: the height
    // needs seven and the width three.
    process_menu_command(222);
    // The decrease items stop at 1: the size handlers divide by the tile size.
    for (int i = 0; i < 10; i++) {
        process_menu_command(252);
        process_menu_command(272);
    }
    EXPECT_EQ(w.tile_wid, 1u);
    EXPECT_EQ(w.tile_hgt, 1u);
    process_menu_command(242);
    process_menu_command(262);
    EXPECT_EQ(w.tile_wid, 2u);
    EXPECT_EQ(w.tile_hgt, 2u);
}

TEST(menu, exit_without_a_character_ends_at_once) {
    menu_world world;
    quit_catcher catcher;
    EXPECT_THROW(process_menu_command(121), quit_called);
    EXPECT_TRUE(logged.empty());
    // With a character, Exit waits for a command like Save.
    game_started = character_ready = TRUE;
    // There is no EXPECT_THROW here: if Exit were let through, the exception would escape and fail
    // the test.
    process_menu_command(121);
    EXPECT_EQ(logged, std::vector<std::string>{"You may not do that right now."});
}

} // namespace
