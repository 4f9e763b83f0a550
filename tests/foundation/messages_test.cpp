// The top line on 80 columns: collecting messages, "-more-", splitting, auto_more and colour codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"

namespace {

// Messages are sent to the top line of a headless session, and each test compares three results:
// the first row of the term, the column kept in message_column, and the "-more-" prompts found in
// the recorded drawing. A key that a prompt will read is scripted before the call that raises the
// prompt, because msg_print reads it before it returns. Options, message state and the character
// flag are globals, so they are reset before and after each test. The last tests call
// display_message directly to check its colour codes cell by cell.
class top_line : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        // What was recorded while the session started is taken and dropped at the end of this
        // set-up, so that mores() sees only what the test itself draws.
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        session.take_calls();
    }
    void TearDown() override { input_state_reset(); }

    // The row ends at the first newline, and blanks at its right end are not part of the text, so
    // a cleared row compares equal to "".
    std::string row0() {
        std::string all = term_text(Term);
        return all.substr(0, all.find('\n'));
    }
    // The "-more-" prompts drawn since the last look, as "column colour".
    std::vector<std::string> mores() {
        // Looking takes the recorded drawing away, so a second call in the same test reports only
        // prompts drawn after the first.
        std::vector<std::string> out;
        for (const std::string& call : session.take_drawing()) {
            if (call.find("\"-more-\"") == std::string::npos) continue;
            int x = 0, y = 0, n = 0, a = 0;
            // The numbers follow the word "text" in the order column, row, length, colour; only
            // the column and the colour go into the result.
            std::sscanf(call.c_str(), "text %d %d %d %d", &x, &y, &n, &a);
            out.push_back(std::to_string(x) + " " + std::to_string(a));
        }
        return out;
    }
};

std::string repeat(char c, int n) {
    return std::string(size_t(n), c);
}

} // namespace

TEST_F(top_line, messages_that_fit_share_the_line) {
    msg_print("You hit the orc.");
    msg_print("The orc dies.");
    EXPECT_EQ(row0(), "You hit the orc. The orc dies.");
    EXPECT_TRUE(message_shown);
    // Each message takes its length and one space: 16 + 1 = 17, where the second begins, then 17 +
    // 13 + 1 = 31.
    EXPECT_EQ(message_column, 31);
}

// Colour codes take no column: the message after one started as many columns late as its codes had
// letters ("it is rapidly consumed     by the searing flames.").
TEST_F(top_line, colour_codes_take_no_room_on_the_line) {
    msg_print("The #RGreat Fire#w burns ##1.");
    msg_print("It burns.");
    EXPECT_EQ(row0(), "The Great Fire burns #1. It burns.");
    // The codes #R and #w count for nothing and ## counts as one character, so the first message
    // is 24 wide: 24 + 1 + 9 + 1 = 35.
    EXPECT_EQ(message_column, 35);
}

// The first message leaves the column at 31 (its length and one space); 31 + 45 > 72.
TEST_F(top_line, a_message_that_does_not_fit_asks_more_first) {
    std::string first = repeat('a', 30), second = repeat('b', 45);
    msg_print(first.c_str());
    session.backend.type_text(" ");
    msg_print(second.c_str());
    // The prompt stands at the column where the second message would have gone. Once the key is
    // read the line is emptied, and the message starts at 0 and leaves the column at 45 + 1 = 46.
    EXPECT_EQ(mores(), std::vector<std::string>{"31 14"});
    EXPECT_EQ(row0(), second);
    EXPECT_EQ(message_column, 46);
}

TEST_F(top_line, an_acknowledged_line_starts_again_at_column_zero) {
    msg_print("First.");
    // Only the flag is cleared here, not message_column: the flag alone must make the next message
    // start at column zero without a prompt.
    message_shown = FALSE;
    msg_print("Second.");
    EXPECT_EQ(row0(), "Second.");
    EXPECT_TRUE(mores().empty());
}

TEST_F(top_line, a_long_message_splits_at_its_last_space_from_column_40) {
    // Words of nine letters: spaces at 9, 19, ..., 89; the last one from 40 to 71 is at 69.
    std::string text;
    for (int i = 0; i < 9; i++)
        text += (i ? " " : "") + repeat('a', 9);
    // Nine words and their eight spaces make 89 characters, and this adds a space and ten letters
    // to reach 100.
    text += " " + repeat('b', 10);
    ASSERT_EQ(text.size(), 100u);
    const std::string before = text;
    session.backend.type_text(" ");
    msg_print(text.c_str());
    // The first piece is the 69 characters before the split, and the prompt follows it after one
    // blank, at column 70.
    EXPECT_EQ(mores(), std::vector<std::string>{"70 14"});
    EXPECT_EQ(row0(), "  aaaaaaaaa aaaaaaaaa bbbbbbbbbb");
    // The rest keeps the space it was split at and gets one more in front: 1 + 31 characters, then
    // the usual space after a message, make 33.
    EXPECT_EQ(message_column, 33);
    EXPECT_EQ(text, before) << "the caller's text is never changed";
}

TEST_F(top_line, a_long_message_without_spaces_splits_at_72) {
    std::string text = repeat('x', 100);
    session.backend.type_text(" ");
    msg_print(text.c_str());
    // With no space to split at, the first piece is 72 characters long and the prompt stands at
    // 73; the other 28 follow after one added blank.
    EXPECT_EQ(mores(), std::vector<std::string>{"73 14"});
    EXPECT_EQ(row0(), " " + repeat('x', 28));
}

TEST_F(top_line, a_literal_text_is_split_on_a_copy) {
    // A literal must not be written to, so ending a piece by putting a terminator into the
    // caller's text would be undefined behaviour here.
    static const char literal[] =
        "This literal is long enough to need the -more- prompt before its last words "
        "are shown on a second line.";
    session.backend.type_text(" ");
    msg_print(literal);
    EXPECT_GT(std::strlen(literal), 72u);
    EXPECT_EQ(mores().size(), 1u);
}

TEST_F(top_line, null_flushes_a_pending_message_and_is_quiet_otherwise) {
    // With nothing on the line, null must not draw a prompt; the key for the real flush is
    // scripted only further down.
    msg_print(nullptr);
    EXPECT_TRUE(mores().empty());
    msg_print("Pending.");
    session.backend.type_text(" ");
    msg_print(nullptr);
    EXPECT_EQ(mores(), std::vector<std::string>{"9 14"});
    EXPECT_EQ(row0(), "");
    EXPECT_FALSE(message_shown);
}

TEST_F(top_line, more_waits_for_an_acknowledging_key_without_quick_messages) {
    quick_messages = FALSE;
    ring_bell = TRUE;
    use_color = FALSE;
    msg_print("Pending.");
    // Two separate keys: x is refused with a bell and the prompt goes on waiting, then Return ends
    // it. No groups left over shows that both were read.
    session.backend.type_text("x");
    session.backend.type_text("\r");
    msg_print(nullptr);
    EXPECT_EQ(session.backend.beeps(), 1) << "x rings the bell";
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
    EXPECT_EQ(mores(), std::vector<std::string>{"9 1"}) << "white without colour";

    quick_messages = TRUE;
    msg_print("Again.");
    session.backend.type_text("x");
    msg_print(nullptr);
    // The count runs on from the first half, so 1 means that the second x did not ring.
    EXPECT_EQ(session.backend.beeps(), 1) << "with quick messages any key will do";
}

TEST_F(top_line, messages_are_recorded_once_the_character_is_ready) {
    msg_print("Before the game.");
    // The message is drawn as usual, but nothing is recorded while character_ready is unset.
    EXPECT_EQ(message_count(), 0);
    character_ready = TRUE;
    cmsg_print(TERM_RED, "In the game.");
    EXPECT_EQ(message_count(), 1);
    EXPECT_STREQ(message_text_at(0), "In the game.");
    EXPECT_EQ(message_color_at(0), TERM_RED);
    EXPECT_EQ(message_type_at(0), MESSAGE_GAME);
    // One character over the limit. The message is dropped whole, not cut, so the count stays at
    // 1.
    std::string overlong = repeat('z', 1001);
    msg_print(overlong.c_str());
    EXPECT_EQ(message_count(), 1) << "over 1,000 characters is dropped";
}

// With auto_more the messages were recorded but never drawn, so the top line stayed empty: each is shown,
// and where "-more-" would wait the line is cleared at once (the script holds no key to read).
TEST_F(top_line, auto_more_shows_each_message_and_never_waits) {
    character_ready = TRUE;
    auto_more = TRUE;
    msg_print("You hit the orc.");
    msg_print("The orc dies.");
    EXPECT_EQ(row0(), "You hit the orc. The orc dies.");
    // Each message of 40 leaves the column at 41, and 41 + 40 is over 72, so every one of them
    // clears the line before it and only the last stays.
    for (int i = 0; i < 5; i++)
        msg_print(repeat(char('a' + i), 40).c_str());
    EXPECT_EQ(row0(), repeat('e', 40));
    // Two short messages and five long ones: those already cleared from the line are still
    // recorded.
    EXPECT_EQ(message_count(), 7);
    EXPECT_TRUE(message_shown);

    std::string words;
    for (int i = 0; i < 9; i++)
        words += (i ? " " : "") + repeat('a', 9);
    words += " " + repeat('b', 10);
    msg_print(words.c_str());
    EXPECT_EQ(row0(), "  aaaaaaaaa aaaaaaaaa bbbbbbbbbb") << "a long message ends with its last piece shown";

    msg_print_passing_key();
    EXPECT_EQ(row0(), "");
    msg_print("Pending.");
    msg_print(nullptr);
    EXPECT_EQ(row0(), "");
    EXPECT_FALSE(message_shown);
    // Nothing has looked at the drawing since set-up, so this covers the whole test.
    EXPECT_TRUE(mores().empty());
}

TEST_F(top_line, fresh_message_refreshes_at_once) {
    // This reads the backend's screen, which changes only on a refresh, whereas row0() reads the
    // term's own contents and would show the text at once.
    auto shown_row0 = [&]() { return session.backend.screen_rows(0)[0].substr(0, 21); };
    msg_print("Not yet shown.");
    EXPECT_EQ(shown_row0(), repeat(' ', 21));
    fresh_message = TRUE;
    // The refresh brings out the earlier message too: 14 characters, a space and 6 more make the
    // 21 compared.
    msg_print("Shown.");
    EXPECT_EQ(shown_row0(), "Not yet shown. Shown.");
}

TEST_F(top_line, formatted_messages) {
    msg_printf("You have %d gold.", 25);
    cmsg_printf(TERM_YELLOW, "%s!", "Hurrah");
    // The formatted calls share the line like plain ones: 17 characters and a space put the second
    // at column 18.
    EXPECT_EQ(row0(), "You have 25 gold. Hurrah!");
}

// Holds shut the endless split on a screen too narrow for any split point to move the text on.
TEST_F(top_line, a_very_narrow_screen_still_ends) {
    Term->fixed_shape = FALSE;
    ASSERT_EQ(Term_set_size(9, 24), 0);
    msg_print("A message far wider than the screen.");
    EXPECT_FALSE(mores().empty());
    EXPECT_TRUE(message_shown);
}

TEST_F(top_line, display_message_colour_codes) {
    // In turn: #r turns red, ## writes one '#', #? is no known colour and writes nothing, #G turns
    // light green, and the final '#' has no letter after it and is written as it is.
    display_message(0, 1, 100, TERM_WHITE, "a#rb##c#?d#Ge#");
    EXPECT_EQ(term_text(Term).substr(term_text(Term).find('\n') + 1, 7), "ab#cde#");
    struct cell {
        int x;
        char c;
        byte a;
    } cells[] = {
        {0, 'a', TERM_WHITE}, {1, 'b', TERM_RED},     {2, '#', TERM_RED},     {3, 'c', TERM_RED},
        {4, 'd', TERM_RED},   {5, 'e', TERM_L_GREEN}, {6, '#', TERM_L_GREEN},
    };
    for (const cell& c : cells) {
        SCOPED_TRACE(c.x);
        byte a = 0;
        char ch = 0;
        ASSERT_EQ(Term_peek_cell(c.x, 1, &a, &ch), 0);
        EXPECT_EQ(ch, c.c);
        EXPECT_EQ(a, c.a) << "an unknown letter keeps the colour, never 255";
    }
}

TEST_F(top_line, display_message_stops_at_n_characters) {
    // The count is in characters of the source, codes included: a, b and '#' fill columns 2 to 4,
    // and the r lies outside the count.
    display_message(2, 3, 3, TERM_WHITE, "ab#rcd");
    byte a = 0;
    char ch = 0;
    Term_peek_cell(3, 3, &a, &ch);
    EXPECT_EQ(ch, 'b');
    Term_peek_cell(4, 3, &a, &ch);
    EXPECT_EQ(ch, '#') << "a '#' as the last counted character is written, not read past";
    Term_peek_cell(5, 3, &a, &ch);
    EXPECT_NE(ch, 'r');
}
