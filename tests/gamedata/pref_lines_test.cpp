// Preference line letters: what each one changes, and the lines each one refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "foundation/colors.h"
#include "foundation/key_escapes.h"
#include "foundation/key_triggers.h"
#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "gamedata/options.h"
#include "objects/cmdline_commands.h"
#include "gamedata/pref_tables.h"
#include "interface/window_flags.h"
#include "pref_support.h"
#include "support/shown_messages.h"

namespace {

// One preference line with the result it must return. The cases of a table run in order on the
// same world, so a check may rely on what earlier lines left behind.
struct line_case {
    const char* line;
    int result;
    // Checks what the line changed; empty when only the result matters.
    std::function<void(const pref_world&)> check;
};

void run_cases(pref_world& world, const line_case* cases, size_t n) {
    for (size_t i = 0; i < n; i++) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(pref_line(cases[i].line), cases[i].result);
        // Calling an empty std::function throws, so cases without a check have to be passed over.
        if (cases[i].check) cases[i].check(world);
    }
}

} // namespace

TEST(pref_lines, record_glyphs_are_set_only_when_given_and_only_inside_their_table) {
    pref_world world;
    // Nonzero glyphs are put in first, so that a line giving 0 for the colour or symbol can be
    // seen to leave the old value alone.
    world.races[3].x_attr = 5;
    world.races[3].x_char = 'r';
    world.kinds[12].x_attr = 2;
    world.kinds[12].x_char = '!';
    // U lines select by tval and not by index: "U:5" has to reach kinds 4 and 6 and pass over kind
    // 7.
    world.kinds[4].tval = 5;
    world.kinds[6].tval = 5;
    world.kinds[7].tval = 6;
    // The refused indexes 20, 16, 8 and 4 are the first ones past the end of their tables.
    const line_case cases[] = {
        {"R:0x10:11:65", 0,
         [](const pref_world& w) {
             // Numbers may be written in hexadecimal, so 0x10 is record 16, and the symbol is
             // given by its code: 65 is 'A'.
             EXPECT_EQ(w.races[16].x_attr, 11);
             EXPECT_EQ(w.races[16].x_char, 'A');
         }},
        {"R:3:0:0", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.races[3].x_attr, 5);
             EXPECT_EQ(w.races[3].x_char, 'r');
         }},
        {"R:3:0:66", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.races[3].x_attr, 5);
             EXPECT_EQ(w.races[3].x_char, 'B');
         }},
        // Fault held shut: indexes below 0 or at the count reached past the table.
        {"R:20:1:1", 1, nullptr},
        {"R:-1:1:1", 1, nullptr},
        {"R:1:2", 1, nullptr},
        {"R:1:2:3:4", 1, nullptr},
        {"K:12:0:0", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.kinds[12].x_attr, 2);
             EXPECT_EQ(w.kinds[12].x_char, '!');
         }},
        {"K:3:9:42", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.kinds[3].x_attr, 9);
             EXPECT_EQ(w.kinds[3].x_char, '*');
         }},
        {"K:16:1:1", 1, nullptr},
        {"U:5:3:33", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.kinds[4].d_attr, 3);
             EXPECT_EQ(w.kinds[6].d_char, '!');
             EXPECT_EQ(w.kinds[7].d_attr, 0);
             // U writes the d_ pair and must leave x_, the pair set by K lines, as it was.
             EXPECT_EQ(w.kinds[4].x_attr, 0);
         }},
        {"U:5:3", 1, nullptr},
        {"F:2:6:35", 0, [](const pref_world& w) { EXPECT_EQ(w.features[2].x_char, '#'); }},
        {"F:8:6:35", 1, nullptr},
        {"B:1:4:49", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.stores[1].d_attr, 4);
             EXPECT_EQ(w.stores[1].d_char, '1');
         }},
        {"B:4:4:49", 1, nullptr},
        {"G:M:2:7:66", 0,
         [](const pref_world& w) {
             // The ego's own colour and symbol, the pair the monster subsystem reads.
             EXPECT_EQ(w.egos[2].d_attr, 7);
             EXPECT_EQ(w.egos[2].d_char, 'B');
         }},
        {"G:M:2:0:67", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.egos[2].d_attr, 7); // a zero colour keeps the one set before
             EXPECT_EQ(w.egos[2].d_char, 'C');
         }},
        {"G:P:1:3:67", 0, [](const pref_world& w) { EXPECT_EQ(w.subraces[1].g_char, 'C'); }},
        {"G:T:2:4:68", 0,
         [](const pref_world& w) {
             EXPECT_EQ(w.traps[2].g_attr, 4);
             EXPECT_EQ(w.traps[2].g_char, 'D');
         }},
        {"G:M:4:1:1", 1, nullptr},
        {"G:T:-1:1:1", 1, nullptr},
        {"G:X:1:1:1", 1, nullptr},
        {"G:M", 1, nullptr},
    };
    run_cases(world, cases, N_ELEMENTS(cases));
}

TEST(pref_lines, display_tables_and_palette_are_bounded) {
    pref_world world;
    // Starts out nonzero because S lines, unlike the record glyphs above, do store a zero.
    misc_attr_table[255] = 9;
    misc_char_table[255] = 'x';
    tval_attr_table[3] = 8;
    // E indexes wrap round, so 130 reaches entry 2, but negative ones are refused. A zero colour
    // in an E line keeps the old one, here the 8 set above.
    const line_case cases[] = {
        {"S:255:0:0", 0,
         [](const pref_world&) {
             EXPECT_EQ(misc_attr_table[255], 0);
             EXPECT_EQ(misc_char_table[255], 0);
         }},
        {"S:0x20:3:42", 0, [](const pref_world&) { EXPECT_EQ(misc_char_table[32], '*'); }},
        // Fault held shut: "S" and "V" had no range check at all, and "E" a modulo of a negative value.
        {"S:256:1:1", 1, nullptr},
        {"S:-1:1:1", 1, nullptr},
        {"E:130:7", 0, [](const pref_world&) { EXPECT_EQ(tval_attr_table[2], 7); }},
        {"E:3:0", 0, [](const pref_world&) { EXPECT_EQ(tval_attr_table[3], 8); }},
        {"E:-2:7", 1, nullptr},
        {"E:3", 1, nullptr},
        {"V:3:0x01:0x10:0x20:0x30", 0,
         [](const pref_world&) {
             // The first number is the palette index and the next four are its components, so the
             // line needs five numbers in all.
             EXPECT_EQ(color_table[3][0], 1);
             EXPECT_EQ(color_table[3][1], 0x10);
             EXPECT_EQ(color_table[3][3], 0x30);
         }},
        {"V:256:0:0:0:0", 1, nullptr},
        {"V:-1:0:0:0:0", 1, nullptr},
        {"V:3:1:2:3", 1, nullptr},
    };
    run_cases(world, cases, N_ELEMENTS(cases));
}

TEST(pref_lines, actions_become_macros_and_keymaps) {
    pref_world world;
    // An A line decodes its text into macro_action_buffer, and C and P lines bind whatever the
    // buffer holds at that moment, so the order of the cases matters: 'j' gets ";2", the keys
    // after the second A line get the new text, and "^a" gets "hello". The key of a C line must
    // decode to exactly one character, which is why "\e" passes and "ab" does not.
    const line_case cases[] = {
        {"A:;2", 0, [](const pref_world&) { EXPECT_STREQ(macro_action_buffer, ";2"); }},
        {"C:0:j", 0, [](const pref_world&) { EXPECT_STREQ(keymap_table[0][int('j')], ";2"); }},
        {"A:^x:a/b", 0, [](const pref_world&) { EXPECT_STREQ(macro_action_buffer, "\x18:a/b"); }},
        {"C:1:\\e", 0, [](const pref_world&) { EXPECT_STREQ(keymap_table[1][27], "\x18:a/b"); }},
        {"C:0:/", 0, [](const pref_world&) { EXPECT_STREQ(keymap_table[0][int('/')], "\x18:a/b"); }},
        {"C:2:x", 1, nullptr},
        {"C:-1:x", 1, nullptr},
        {"C:0:ab", 1, nullptr},
        {"C:0:", 1, nullptr},
        {"C:0", 1, nullptr},
        {"A:hello", 0, nullptr},
        {"P:^a", 0,
         [](const pref_world&) {
             int i = macro_lookup_exact("\x01");
             // Stops before a failed lookup is used as an index.
             ASSERT_GE(i, 0);
             EXPECT_STREQ(macro_table.actions[i], "hello");
         }},
    };
    run_cases(world, cases, N_ELEMENTS(cases));
}

TEST(pref_lines, trigger_lines_replace_the_template_and_add_triggers) {
    pref_world world;
    // A T line starting with a template clears the old triggers and sets the modifier letters with
    // one name for each. Other T lines add a trigger with its plain and its shifted code. "CS"
    // with three names does not match and is refused, while an empty template is accepted with
    // whatever follows and leaves nothing defined.
    const line_case cases[] = {
        {"T:&x#:CSA:control-:shift-:alt-", 0,
         [](const pref_world&) {
             ASSERT_NE(trigger_defs.template_text, nullptr);
             EXPECT_STREQ(trigger_defs.template_text, "&x#");
             EXPECT_STREQ(trigger_defs.modifier_names[1], "shift-");
             EXPECT_EQ(trigger_defs.count, 0);
         }},
        {"T:F1:3B:54", 0, nullptr},
        {"T:Up:48", 0,
         [](const pref_world&) {
             ASSERT_EQ(trigger_defs.count, 2);
             // Up was given a single code, so the shifted slot holds the same "48".
             EXPECT_STREQ(trigger_defs.key_codes[1][1], "48");
         }},
        {"T:a\\:b:01", 0, [](const pref_world&) { EXPECT_STREQ(trigger_defs.names[2], "a:b"); }},
        {"T:x", 0, [](const pref_world&) { EXPECT_EQ(trigger_defs.count, 3); }},
        // A count that does not match the modifiers still drops the old definitions.
        {"T:&x#:CS:control-:shift-:alt-", 1,
         [](const pref_world&) {
             EXPECT_EQ(trigger_defs.template_text, nullptr);
             EXPECT_EQ(trigger_defs.count, 0);
         }},
        {"T::S:shift-:alt-", 0,
         [](const pref_world&) {
             EXPECT_EQ(trigger_defs.template_text, nullptr);
             EXPECT_EQ(trigger_defs.count, 0);
         }},
    };
    run_cases(world, cases, N_ELEMENTS(cases));
}

TEST(pref_lines, macro_triggers_read_from_trigger_lines_name_special_keys) {
    pref_world world;
    EXPECT_EQ(pref_line("T:&x#:CSA:control-:shift-:alt-"), 0);
    EXPECT_EQ(pref_line("T:F1:3B:54"), 0);
    EXPECT_EQ(pref_line("A:\\e"), 0);
    // The T lines must come first, since the bracketed name is resolved through them, and the A
    // line too, since P binds the current action.
    EXPECT_EQ(pref_line("P:\\[shift-F1]"), 0);
    // Built from the template "&x#": "&" becomes S, the letter that goes with shift-, "x" stays,
    // and "#" becomes 54, the shifted code of F1. The whole stands between \x1f and a carriage
    // return.
    int i = macro_lookup_exact("\x1fSx54\r");
    ASSERT_GE(i, 0);
    EXPECT_STREQ(macro_table.actions[i], "\x1b");
}

TEST(pref_lines, the_two_hundred_and_first_trigger_is_refused_with_a_message) {
    pref_world world;
    shown_start();
    // Fills the table to its last slot, and no message may appear before it is full.
    for (int i = 0; i < TRIGGERS_MAX; i++)
        ASSERT_EQ(pref_line("T:k" + std::to_string(i) + ":" + std::to_string(i)), 0) << i;
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(pref_line("T:extra:99"), 1);
    // The refused trigger leaves the count as it was, so the table is not written past its end.
    EXPECT_EQ(trigger_defs.count, TRIGGERS_MAX);
    EXPECT_EQ(shown(), std::vector<std::string>{"Too many macro triggers!"});
    shown_stop();
}

TEST(pref_lines, options_windows_and_the_other_letters) {
    pref_world world;
    byte old_quick = quick_messages;
    // Cleared so that the checks can compare whole words, not single bits.
    std::memset(window_flag, 0, sizeof window_flag);
    // A W line gives the window, the bit and on or off. Windows 1 to 7 and bits 0 to 31 are
    // accepted, so window 0 is refused although it has a word in the array. Empty lines and those
    // starting with a space or "#" are passed over before their letter is looked at, which is why
    // a bad R line succeeds there.
    const line_case cases[] = {
        {"X:quick_messages", 0, [](const pref_world&) { EXPECT_EQ(quick_messages, FALSE); }},
        {"Y:quick_messages", 0, [](const pref_world&) { EXPECT_EQ(quick_messages, TRUE); }},
        {"X:no_such_option", 1, nullptr},
        {"Y:cheat_peek", 1, nullptr},
        {"W:1:6:1", 0, [](const pref_world&) { EXPECT_EQ(window_flag[1], 1u << 6); }},
        {"W:7:31:1", 0, [](const pref_world&) { EXPECT_EQ(window_flag[7], 0u); }}, // no view: ignored
        {"W:1:6:0", 0, [](const pref_world&) { EXPECT_EQ(window_flag[1], 0u); }},
        {"W:0:1:1", 1, nullptr},
        {"W:8:1:1", 1, nullptr},
        {"W:1:32:1", 1, nullptr},
        {"W:1:-1:1", 1, nullptr},
        {"W:1:6", 1, nullptr},
        {"L:120:walk:Walk one step", 0, nullptr},
        {"L:x", 1, nullptr},
        {"Q:whatever:it/says", 0, nullptr},
        {"", 0, nullptr},
        {"  R:-5", 0, nullptr},
        {"# R:-5", 0, nullptr},
        {"Z:1:2", 1, nullptr},
        {"R1:2:3", 1, nullptr},
        {"R", 1, nullptr},
    };
    run_cases(world, cases, N_ELEMENTS(cases));
    // The refused "W:0:1:1" must not have touched the word for window 0.
    EXPECT_EQ(window_flag[0], 0u);
    quick_messages = old_quick;
}

TEST(pref_lines, command_lines_fill_the_named_command_list) {
    pref_world world;
    // The command list is global and other tests read L lines too, so it is emptied first to make
    // the count of 1 meaningful, and again at the end.
    cmdline_commands_clear();
    EXPECT_EQ(pref_line("L:120:walk:Walk one step"), 0);
    ASSERT_EQ(cmdline_count, 1);
    EXPECT_STREQ(cmdline_commands[0].name, "walk");
    // The help text is the rest of the line, spaces included.
    EXPECT_STREQ(cmdline_commands[0].help, "Walk one step");
    EXPECT_EQ(cmdline_commands[0].key, 120);
    cmdline_commands_clear();
}
