// The headless backend through the terminal: typed keys arrive as the bytes the engine expects, the
// script's groups, the virtual clock, the screen as text and the recorded requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "support/headless_session.h"
#include "support/key_script.h"

namespace {

using namespace test_keys;
using calls = std::vector<std::string>;

class HeadlessTest : public ::testing::Test {
  protected:
    // A wait on a used-up script has to come back with an error here, because read_all takes that
    // as its end.
    void SetUp() override { session.backend.set_script_end(headless_script_end::fail); }
    // Reads keys, waiting, until the script is used up.
    std::string read_all() {
        std::string out;
        char ch;
        // Term_read_key returns 0 when it has put a key in ch and 1 when there is none. The first
        // TRUE makes it wait.
        while (Term_read_key(&ch, TRUE, TRUE) == 0)
            out += ch;
        return out;
    }
    headless_session session;
};

TEST_F(HeadlessTest, typed_keys_arrive_as_their_bytes) {
    struct typed_case {
        const char* name;
        platform_key key;
        std::string bytes;
    };
    // A function key arrives as 0x1F, the letters of the held modifiers, x, two hex digits and
    // Return, so Shift+F1 has an S before x3B. Ctrl+k is 0x6B cut to its low five bits, 0x0B. The
    // Alt literal is split because A is a hex digit and would be read as part of \x1F.
    const typed_case cases[] = {
        {"letter", letter('g'), "g"},
        {"Shift+letter", with_shift(letter('g')), "G"},
        {"Return", named("Return"), "\r"},
        {"Escape", named("Escape"), "\x1B"},
        {"Ctrl+letter", with_ctrl(letter('k')), "\x0B"},
        {"F1", named("F1"), "\x1Fx3B\r"},
        {"Shift+F1", with_shift(named("F1")), "\x1FSx3B\r"},
        {"keypad 8 without Num Lock", keypad(8, false), "\x1Fx48\r"},
        {"keypad 3 without Num Lock", keypad(3, false), "\x1Fx51\r"},
        {"keypad 8 with Num Lock", keypad(8, true), "8"},
        {"Alt+letter", with_alt(letter('q')),
         "\x1F"
         "Ax10\r"},
        {"Alt+menu letter", with_alt(letter('f')), ""},
    };
    for (const typed_case& c : cases) {
        SCOPED_TRACE(c.name);
        session.backend.press(c.key);
        EXPECT_EQ(escaped(read_all()), escaped(c.bytes));
    }
}

TEST_F(HeadlessTest, text_arrives_as_characters) {
    session.backend.type_text("Hello");
    EXPECT_EQ(read_all(), "Hello");
}

TEST_F(HeadlessTest, a_key_script_mixes_text_and_keys) {
    // Alt+f gives no bytes, so the ! comes straight after the Return that ends Alt+q.
    type_keys(session.backend, "go{Return}{Ctrl+a}{Shift+F1}{Keypad8}{NumKeypad8}{Alt+q}{Alt+f}!");
    EXPECT_EQ(escaped(read_all()), escaped("go\r\x01\x1FSx3B\r\x1Fx48\r8\x1F"
                                           "Ax10\r!"));
}

TEST_F(HeadlessTest, a_poll_takes_only_keys_typed_ahead) {
    session.backend.type_text("w");
    char ch;
    EXPECT_EQ(Term_read_key(&ch, FALSE, TRUE), 1) << "keys not yet typed are not seen by a poll";
    // The true marks the a as typed ahead. It still queues behind the w, so a wait must take the w
    // before a poll can find the a.
    session.backend.type_text("a", true);
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 0);
    EXPECT_EQ(ch, 'w');
    EXPECT_EQ(Term_read_key(&ch, FALSE, TRUE), 0);
    EXPECT_EQ(ch, 'a');
}

TEST_F(HeadlessTest, a_group_is_pending_together) {
    session.backend.add_group(
        {{platform_event_kind::character, {}, 'x'}, {platform_event_kind::character, {}, 'y'}});
    // The z is a group of its own, so the poll after y finds nothing and one group is left.
    session.backend.type_text("z");
    char ch;
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 0);
    EXPECT_EQ(ch, 'x');
    EXPECT_EQ(Term_read_key(&ch, FALSE, TRUE), 0) << "the rest of the group is waiting";
    EXPECT_EQ(ch, 'y');
    EXPECT_EQ(Term_read_key(&ch, FALSE, TRUE), 1);
    EXPECT_EQ(session.backend.script_groups_left(), 1u);
}

// Types two keys at the first wait it is asked for, nothing after.
int refills = 0;
void refill_twice(headless_backend& backend) {
    // The count goes up on every call, also when nothing is typed: the first call types y, the
    // second n, and the third nothing, which ends read_all with refills at 3.
    if (refills++ < 2) backend.type_text(refills == 1 ? "y" : "n");
}

TEST_F(HeadlessTest, a_wait_on_a_used_up_script_asks_the_refill_and_a_poll_does_not) {
    refills = 0;
    session.backend.set_script_refill(refill_twice);
    char ch;
    EXPECT_EQ(Term_read_key(&ch, FALSE, TRUE), 1);
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(read_all(), "yn");
    EXPECT_EQ(refills, 3) << "the end of the script is met once the refill types nothing";
    session.backend.set_script_refill(nullptr);
}

TEST_F(HeadlessTest, the_clock_moves_only_by_delays_and_pauses) {
    // GET_DELAY leaves the clock in Term_xtra_long; the 0 returned only says that the request was
    // handled.
    EXPECT_EQ(Term_xtra(TERM_XTRA_GET_DELAY, 0), 0);
    EXPECT_EQ(Term_xtra_long, 0);
    Term_xtra(TERM_XTRA_DELAY, 450);
    Term_xtra(TERM_XTRA_GET_DELAY, 0);
    EXPECT_EQ(Term_xtra_long, 450);
    session.backend.pause(1000);
    session.backend.type_text("k");
    char ch;
    // The clock is looked at once this wait has gone past the pause: 450 + 1000 = 1450.
    Term_read_key(&ch, TRUE, TRUE);
    Term_xtra(TERM_XTRA_GET_DELAY, 0);
    EXPECT_EQ(Term_xtra_long, 1450);
}

TEST_F(HeadlessTest, the_screen_reads_as_text_after_a_refresh) {
    Term_clear();
    Term_putstr(0, 0, -1, 1, "Vyre");
    Term_putstr(10, 2, -1, 3, "headless");
    Term_refresh();
    // The 24 characters are Vyre (4), two line ends, ten spaces up to column 10 and headless (8).
    // Rows carry no trailing blanks, or the first line end would come much later.
    EXPECT_EQ(screen_text(session.backend).substr(0, 24), "Vyre\n\n          headless");
    EXPECT_EQ(session.backend.cell(0, 10, 2).attr, 3);
    EXPECT_EQ(session.backend.screen_rows(0).size(), 24u);
}

// The executable's headless front end keeps no record: the screen must still be drawn whole.
TEST_F(HeadlessTest, without_the_record_the_screen_is_still_drawn) {
    // The record is emptied first and switched off until after the refresh, so the empty list at
    // the end shows that the drawing itself left no entry.
    session.take_calls();
    session.backend.keep_calls(false);
    Term_clear();
    Term_putstr(0, 0, -1, 1, "Vyre");
    Term_gotoxy(2, 1);
    Term_refresh();
    session.backend.keep_calls(true);
    EXPECT_EQ(screen_text(session.backend).substr(0, 4), "Vyre");
    EXPECT_EQ(session.backend.cell(0, 0, 0).attr, 1);
    EXPECT_TRUE(session.take_calls().empty());
}

TEST_F(HeadlessTest, requests_reach_the_backend) {
    session.take_calls();
    EXPECT_EQ(Term_xtra(TERM_XTRA_NOISE, 0), 0);
    EXPECT_EQ(session.backend.beeps(), 1);
    EXPECT_EQ(Term_xtra(TERM_XTRA_TITLE, 0), 0);
    EXPECT_EQ(session.backend.title(), "VyreNal");
    // The parentheses around calls{...} are needed: braces do not stop the preprocessor from
    // splitting macro arguments at the comma.
    EXPECT_EQ(session.take_calls(), (calls{"xtra NOISE 0", "xtra TITLE 0"}));
}

} // namespace
