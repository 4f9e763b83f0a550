// inkey on the headless terminal: macros on the virtual clock, trigger sequences, flush, scans, keymaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/inkey.h"
#include "foundation/macros.h"
#include "game/savefile.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

// Tests queue keys on a headless backend, call inkey and compare what comes back, often with the
// virtual clock, which shows whether a call had to wait. Keys queued as one group arrive together,
// separate groups have a pause between them, and a group marked ahead is there without a wait. The
// flags, macros and keymap text are global, so the input state is reset before and after each
// test. The script end is set to fail, so a test must queue each key it waits for.
class inkey_test : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override { input_state_reset(); }

    // A zero from inkey is appended like a key, so a missing key shows as a difference in the
    // comparison.
    std::string read_keys(int n) {
        std::string out;
        for (int i = 0; i < n; i++)
            out += inkey();
        return out;
    }
    // Puts all characters into one group, control characters included, so no pause can split a
    // sequence.
    void type_chars(const std::string& keys, bool ahead = false) {
        std::vector<platform_event> events;
        for (char c : keys)
            events.push_back({platform_event_kind::character, {}, c});
        session.backend.add_group(events, 0, ahead);
    }
};

} // namespace

TEST_F(inkey_test, plain_keys_pass_and_the_grave_accent_is_escape) {
    session.backend.type_text("q`Z");
    EXPECT_EQ(read_keys(3), "q\x1bZ");
    EXPECT_EQ(session.backend.clock(), 0);
}

TEST_F(inkey_test, an_incomplete_trigger_waits_450_ms_then_gives_its_keys) {
    // The a could begin "ab", so inkey holds it back. The z is in a later group, and once 450 ms
    // have passed the a is delivered as typed.
    macro_define("ab", "X");
    session.backend.type_text("a");
    session.backend.type_text("z");
    EXPECT_EQ(inkey(), 'a');
    EXPECT_EQ(session.backend.clock(), 450);
    EXPECT_EQ(inkey(), 'z');
}

TEST_F(inkey_test, the_longer_macro_wins_when_typed_quickly) {
    macro_define("a", "Y");
    macro_define("ab", "X");
    session.backend.type_text("ab");
    EXPECT_EQ(inkey(), 'X');
    EXPECT_EQ(session.backend.clock(), 0);

    // Two groups this time, so the b comes too late to complete "ab". The wait runs out at 450 and
    // the shorter macro gives Y.
    session.backend.type_text("a");
    session.backend.type_text("b");
    EXPECT_EQ(inkey(), 'Y') << "a pause after the shorter trigger delivers its action";
    EXPECT_EQ(session.backend.clock(), 450);
    EXPECT_EQ(inkey(), 'b') << "b alone begins no trigger";
}

TEST_F(inkey_test, a_key_typed_ahead_continues_the_trigger) {
    macro_define("ab", "X");
    session.backend.type_text("a");
    // Marked as typed ahead, the b counts as already there, so two separate groups still complete
    // the trigger.
    session.backend.type_text("b", true);
    EXPECT_EQ(inkey(), 'X');
}

TEST_F(inkey_test, keys_beyond_the_trigger_and_action_keys_are_not_expanded_again) {
    macro_define("a", "aab");
    macro_define("b", "Q");
    // The a becomes "aab" and the c follows unchanged. Neither the a's nor the b in the action
    // expand again, which would loop on a and turn b into Q.
    type_chars("ac");
    EXPECT_EQ(read_keys(4), "aabc");
}

TEST_F(inkey_test, a_macro_on_a_special_key) {
    macro_define("\x1f"
                 "x3B\r",
                 "hi");
    test_keys::type_keys(session.backend, "{F1}z");
    EXPECT_EQ(read_keys(3), "hiz");
}

TEST_F(inkey_test, an_unmatched_special_key_sequence_is_swallowed_whole) {
    // In the second round the macro's trigger starts with the same control character, so the
    // unmatched sequence looks like the beginning of a trigger before it differs.
    for (bool with_macro : {false, true}) {
        SCOPED_TRACE(with_macro ? "another special key has a macro" : "no macros");
        if (with_macro)
            macro_define("\x1f"
                         "x3B\r",
                         "hi");
        // The literal is split because C is a hexadecimal digit and would otherwise be read as
        // part of the escape.
        type_chars("\x1f"
                   "Cx41\r");
        session.backend.type_text("z");
        EXPECT_EQ(inkey(), 'z');
        EXPECT_FALSE(inkey_trigger_active);
    }
}

TEST_F(inkey_test, flush_drops_keys_typed_ahead) {
    session.backend.type_text("a");
    session.backend.type_text("bc", true);
    EXPECT_EQ(inkey(), 'a');
    flush();
    session.backend.type_text("z");
    EXPECT_EQ(inkey(), 'z');
}

TEST_F(inkey_test, flush_ends_a_macro_being_delivered) {
    macro_define("a", "xyz");
    session.backend.type_text("a");
    // Queued as its own group and not as typed ahead, so the flush drops the rest of the macro, y
    // and z, but leaves the q.
    session.backend.type_text("q");
    EXPECT_EQ(inkey(), 'x');
    flush();
    EXPECT_EQ(inkey(), 'q');
    EXPECT_FALSE(inkey_macro_active);
}

TEST_F(inkey_test, inkey_scan_returns_zero_at_once_without_a_key) {
    inkey_scan = TRUE;
    EXPECT_EQ(inkey(), 0);
    EXPECT_FALSE(inkey_scan) << "the flag lasts one call";
    EXPECT_EQ(session.backend.clock(), 0);
    session.backend.type_text("k", true);
    // Set again because the first call used the flag up. With a key typed ahead, the scan returns
    // that key.
    inkey_scan = TRUE;
    EXPECT_EQ(inkey(), 'k');
}

TEST_F(inkey_test, raw_keys_skip_macros_and_a_raw_scan_polls_450_ms) {
    macro_define("a", "Y");
    session.backend.type_text("a");
    inkey_raw = TRUE;
    EXPECT_EQ(inkey(), 'a');
    inkey_raw = TRUE;
    inkey_scan = TRUE;
    EXPECT_EQ(inkey(), 0);
    // The whole 450 ms belongs to the raw scan. A plain scan without a key leaves the clock at 0.
    EXPECT_EQ(session.backend.clock(), 450);
}

TEST_F(inkey_test, keymap_text_comes_first_and_the_drop_request_skips_it) {
    static const char action[] = "xy";
    keymap_buffer = action;
    session.backend.type_text("z");
    EXPECT_EQ(read_keys(3), "xyz");
    // Once the text is used up the pointer is null again, so later calls read from the terminal.
    EXPECT_EQ(keymap_buffer, nullptr);

    keymap_buffer = action;
    flush();
    session.backend.type_text("w");
    EXPECT_EQ(inkey(), 'w');
}

TEST_F(inkey_test, screen_dump_keys_are_swallowed) {
    // Each dump asks for its file name; Escape abandons it.
    type_chars("\x1d\x1b"
               "a\x04\x1b"
               "b");
    // Each dump key takes the Escape after it, so only the two letters come through.
    EXPECT_EQ(read_keys(2), "ab");
    rogue_like_commands = TRUE;
    type_chars("\x04");
    EXPECT_EQ(inkey(), '\x04') << "^D is a command in the roguelike keyset";
}

// Holds shut the macro flag left on when the ring fills while a macro is pushed back: expansion
// would then stay off until the next flush.
TEST_F(inkey_test, a_macro_too_long_for_the_ring_is_abandoned_whole) {
    macro_define("a", std::string(1100, 'x').c_str());
    macro_define("b", "Q");
    session.backend.type_text("a");
    session.backend.type_text("b");
    // Expansion is called directly to see its result: 0, as the action does not fit. The a that
    // triggered it is lost too, and the next key read is b.
    EXPECT_EQ(inkey_expand_macros(), 0);
    EXPECT_FALSE(inkey_macro_active);
    EXPECT_EQ(inkey(), 'Q') << "the next macro still expands";
}

TEST_F(inkey_test, the_error_bell_rings_only_with_the_option_and_flushes) {
    ring_error_bell();
    EXPECT_EQ(session.backend.beeps(), 0);
    // The drop request is made even when the option keeps the bell silent.
    EXPECT_TRUE(inkey_drop_request);
    ring_bell = TRUE;
    ring_error_bell();
    EXPECT_EQ(session.backend.beeps(), 1);
}

// The main window draws its own cursor: the refresh before the wait calls the cursor hook only for a
// visible cursor.
TEST_F(inkey_test, the_cursor_shows_while_waiting_unless_a_command_is_awaited) {
    struct row {
        const char* name;
        bool waiting, hilite, shown;
    } rows[] = {
        {"a prompt", false, false, true},
        {"a command", true, false, false},
        {"a command with the player hilited", true, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting from a hidden cursor lets the last check tell whether inkey put the old state
        // back.
        Term_set_cursor(0);
        waiting_for_command = r.waiting;
        hilite_player = r.hilite;
        session.backend.type_text("k");
        // Discards the calls recorded so far, so only those made during inkey are searched.
        session.take_calls();
        EXPECT_EQ(inkey(), 'k');
        std::vector<std::string> calls = session.take_calls();
        bool cursor_drawn = std::any_of(calls.begin(), calls.end(),
                                        [](const std::string& c) { return c.rfind("cursor ", 0) == 0; });
        EXPECT_EQ(cursor_drawn, r.shown);
        // The -1 is neither shown nor hidden, so the 0 below must come from the query.
        int visible = -1;
        Term_query_cursor(&visible);
        EXPECT_EQ(visible, 0) << "the cursor is put back as it was";
    }
}

// A save stands for the game only until the game next waits for the player: keys already typed ahead
// are read without a wait and leave the mark.
TEST_F(inkey_test, a_wait_for_a_key_clears_the_mark_of_the_last_save) {
    character_saved = TRUE;
    type_chars("a", true);
    EXPECT_EQ(inkey(), 'a');
    EXPECT_TRUE(character_saved);
    // Not typed ahead, so inkey has to wait for this key, and that wait clears the mark.
    type_chars("b");
    EXPECT_EQ(inkey(), 'b');
    EXPECT_FALSE(character_saved);
}
