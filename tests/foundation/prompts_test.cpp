// Top-line questions: text, yes/no, quantities with the repeat buffer, counts, numbers and single keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/command_reader.h"
#include "foundation/prompts.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_text.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

// Each test scripts the keys first, then asks a question and compares the answer, the bells rung
// and the top line. The line is seen in two ways: on the backend's screen as it stood while a key
// was awaited, and in the term after the question has returned, when it should be empty. Option
// flags, command_count and the repeat buffer are shared globals that the questions read or change,
// so tests set them before asking.
class prompts : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        input_state_reset();
        ring_bell = TRUE;
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override { input_state_reset(); }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    int bells() { return session.backend.beeps(); }
    // The top line as it stood while the last key was awaited.
    std::string shown_top() { return first_rows(screen_text(session.backend), 1); }
    // This reads the term's own contents, which are already cleared when the backend's screen
    // still shows the question.
    std::string top_now() { return first_rows(term_text(session.term()), 1); }
};

} // namespace

TEST_F(prompts, get_string_edits_after_the_prompt) {
    char name[16] = "Bob";
    // The first typed letter replaces the offered "Bob" instead of adding to it. The limit of 15
    // leaves the last of the 16 bytes for the terminator.
    keys("Al{Return}");
    EXPECT_TRUE(get_string("Name: ", name, 15));
    EXPECT_STREQ(name, "Al");
    EXPECT_EQ(shown_top(), "Name: Al");
    EXPECT_EQ(top_now(), "") << "the top line is cleared afterwards";

    keys("{Escape}");
    EXPECT_FALSE(get_string("Name: ", name, 15));
    // Escape empties the buffer as well as returning false, so a caller must not count on finding
    // the old text there.
    EXPECT_STREQ(name, "");
}

TEST_F(prompts, get_check_answers) {
    // In the row with "xz{Return}y" the keys x, z and Return each ring and the question stays open
    // until y. With quick messages the same x ends it at once as a no, without a bell.
    struct row {
        const char* name;
        bool quick;
        const char* script;
        bool answer;
        int bells;
    } rows[] = {
        {"y", false, "y", true, 0},
        {"Y", false, "Y", true, 0},
        {"n", false, "n", false, 0},
        {"N", false, "N", false, 0},
        {"escape", false, "{Escape}", false, 0},
        {"other keys ring until an answer", false, "xz{Return}y", true, 3},
        {"quick messages: any key ends it", true, "x", false, 0},
        {"quick messages: y still says yes", true, "y", true, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        quick_messages = r.quick ? TRUE : FALSE;
        keys(r.script);
        // The bell count runs on through all rows, so only the difference belongs to this one.
        int before = bells();
        EXPECT_EQ(get_check("Really? "), r.answer);
        EXPECT_EQ(bells() - before, r.bells);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
        EXPECT_EQ(top_now(), "");
    }
}

TEST_F(prompts, get_check_cuts_the_prompt_to_70) {
    std::string prompt(100, 'p');
    keys("n");
    get_check(prompt.c_str());
    // The 100 letters are cut to 70 before "[y/n]" is added, so the choices still fit on the row:
    // 75 columns in all.
    EXPECT_EQ(shown_top(), std::string(70, 'p') + "[y/n]");
}

TEST_F(prompts, get_quantity) {
    // A pending count is an answer in itself: 9 with a maximum of 5 gives 5 and reads no key.
    // Typed answers are capped in the same way, "12x" counts as 12, and a text starting with a
    // letter asks for the maximum.
    struct row {
        const char* name;
        int pending, max;
        const char* script;
        int result;
    } rows[] = {
        {"a pending count answers first", 3, 5, "", 3}, {"a pending count is capped", 9, 5, "", 5},
        {"the default is 1", 0, 5, "{Return}", 1},      {"an answer above max", 0, 5, "9{Return}", 5},
        {"a letter means max", 0, 5, "a{Return}", 5},   {"leading digits", 0, 50, "12x{Return}", 12},
        {"escape gives 0", 0, 5, "{Escape}", 0},        {"zero", 0, 5, "0{Return}", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Answers are also kept for repeating, so the buffer is emptied to keep one row's answer
        // out of the next.
        repeat_reset();
        command_count = s16(r.pending);
        keys(r.script);
        EXPECT_EQ(get_quantity(nullptr, r.max), r.result);
        // The pending count is used up by the question, so it cannot answer a second one.
        EXPECT_EQ(command_count, 0);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
    keys("{Return}");
    // A null prompt is replaced by one that names the range; the final 1 is the default answer in
    // the input field.
    get_quantity(nullptr, 5);
    EXPECT_EQ(shown_top(), "Quantity (1-5): 1");
    keys("{Return}");
    get_quantity("How much? ", 5);
    EXPECT_EQ(shown_top(), "How much? 1");
}

TEST_F(prompts, get_quantity_answers_again_when_the_command_is_repeated) {
    command_key = 'd';
    // This records 'd' as the command to repeat, and the answer 3 is then kept with it.
    repeat_check();
    keys("3{Return}");
    EXPECT_EQ(get_quantity(nullptr, 10), 3);
    keys("0{Return}");
    EXPECT_EQ(get_quantity(nullptr, 10), 0) << "a zero answer is not kept";

    command_key = 'n';
    // The 'n' becomes 'd' again and the kept answers are read from the start. The 3 is clamped to
    // the new maximum of 2.
    repeat_check();
    EXPECT_EQ(command_key, 'd');
    EXPECT_EQ(get_quantity(nullptr, 2), 2) << "the kept answer, clamped, without asking";
    EXPECT_EQ(session.backend.script_groups_left(), 0u);

    command_key = 'n';
    repeat_check();
    keys("4{Return}");
    EXPECT_EQ(get_quantity(nullptr, 1), 1) << "a maximum of 1 always asks";
}

TEST_F(prompts, enter_number) {
    // The first digit replaces the value and later ones append, so 7 becomes 3 and then 3 * 10 + 4
    // = 34. Backspace divides by ten and counts as the first edit: 7 / 10 = 0, then 0 * 10 + 5 =
    // 5. With ten nines only the last one passes the 32-bit maximum, so the bell rings once.
    struct row {
        const char* name;
        u32 value, max;
        const char* script;
        u32 result;
        char end_key;
        int bells;
    } rows[] = {
        {"return keeps the value", 7, 100, "{Return}", 7, '\r', 0},
        {"the first digit replaces", 7, 100, "3{Return}", 3, '\r', 0},
        {"later digits append", 7, 100, "34{Return}", 34, '\r', 0},
        {"backspace divides, then digits append", 7, 100, "{Backspace}5{Return}", 5, '\r', 0},
        {"delete divides", 25, 100, "\x7f{Return}", 2, '\r', 0},
        {"above max rings and gives max", 0, 50, "60x", 50, 'x', 1},
        {"a first digit above max", 0, 5, "9{Return}", 5, '\r', 1},
        {"32 bits never overflow", 0, 4294967295u, "9999999999{Return}", 4294967295u, '\r', 1},
        {"escape gives 0", 12, 100, "{Escape}", 0, 27, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        keys(r.script);
        int before = bells();
        char key = 0;
        EXPECT_EQ(enter_number(r.value, r.max, 2, 4, &key), r.result);
        // The key that ended the entry is handed back, and it need not be Return: in "60x" the x
        // ends it.
        EXPECT_EQ(key, r.end_key);
        EXPECT_EQ(bells() - before, r.bells);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
}

TEST_F(prompts, get_count_sets_the_command_count) {
    keys("{Return}");
    get_count(5, 99);
    EXPECT_EQ(command_count, 5);
    EXPECT_EQ(shown_top(), "How many? 5");
    EXPECT_EQ(top_now(), "");

    // The typed digits replace the offered 5; appending them would have given the maximum of 99
    // instead of 12.
    keys("12{Return}");
    get_count(5, 99);
    EXPECT_EQ(command_count, 12);

    keys("999{Return}");
    get_count(0, 99);
    EXPECT_EQ(command_count, 99);

    keys("{Escape}");
    get_count(5, 99);
    // Escape sets the count to 0; neither the offered 5 nor the 99 from the call before is kept.
    EXPECT_EQ(command_count, 0);
}

TEST_F(prompts, prompt_for_key_and_pause_any_key) {
    char key = 0;
    keys("x");
    EXPECT_TRUE(prompt_for_key("Command: ", &key));
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(shown_top(), "Command:");
    EXPECT_EQ(top_now(), "");
    keys("{Escape}");
    EXPECT_FALSE(prompt_for_key("Command: ", &key));

    // Row 5 is filled first to show that the prompt replaces what stands there and that the row is
    // left blank afterwards, not restored.
    put_str_white("covered", 5, 0);
    keys("q");
    pause_any_key(5);
    EXPECT_EQ(first_rows(screen_text(session.backend), 6),
              "\n\n\n\n\n                       [Press any key to continue]");
    EXPECT_EQ(first_rows(term_text(session.term()), 6), "\n\n\n\n\n");
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}
