// The command reader: counts, the "\" and "^" prefixes, keymaps, always_repeat and guarded commands.
#include <gtest/gtest.h>

#include <string>

#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/quarks.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"

namespace {

// Each test gets a fresh session with a scripted keyboard. Command state and options are globals
// that outlive it, so they are reset both before and after every test.
class command_reader : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        input_state_reset();
        // A read that wants more keys than were scripted fails the test instead of waiting for
        // input.
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override { input_state_reset(); }

    // Each call queues one group of keys. Tests check script_groups_left to prove that everything
    // typed was consumed.
    void keys(const char* text) { session.backend.type_text(text); }
};

} // namespace

TEST_F(command_reader, counts) {
    // In the divide row, 0 opens the count, 123 becomes 12 at the backspace, 4 makes it 124 and
    // delete brings it back to 12. After a space or return has ended the count, the next key is
    // the command, even when it is another 0.
    struct row {
        const char* name;
        std::vector<const char*> groups;
        int count;
        char key;
    } rows[] = {
        {"count, return, command", {"025\r", "s"}, 25, 's'},
        {"count ended by the command", {"07", "s"}, 7, 's'},
        {"backspace and delete divide", {"0123\b4\x7f", "x"}, 12, 'x'},
        {"no digits mean 99", {"0x"}, 99, 'x'},
        {"escape at the command starts again", {"05 ", "\x1b", "w"}, 0, 'w'},
        {"the command asked for is taken as it stands", {"0", "5", " ", "0"}, 5, '0'},
        {"escape at the control prefix reads again", {"^", "\x1b", "w"}, 0, 'w'},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const char* g : r.groups)
            keys(g);
        read_command();
        EXPECT_EQ(command_count, r.count);
        EXPECT_EQ(command_key, r.key);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
}

TEST_F(command_reader, the_count_and_the_command_prompt_are_shown_on_the_top_line) {
    keys("0");
    keys("2");
    keys("5");
    keys("\r");
    keys("s");
    read_command();
    EXPECT_EQ(first_rows(screen_text(session.backend), 1), "Command:") << "while the command was awaited";
    // The backend still holds the picture from the last wait for a key, while the term already has
    // its top line cleared.
    EXPECT_EQ(first_rows(term_text(session.term()), 1), "");

    // Here x both ends the count and is the command, so no command prompt replaces the count line.
    keys("0");
    keys("4");
    keys("x");
    read_command();
    EXPECT_EQ(first_rows(screen_text(session.backend), 1), "Count: 4") << "while the last key was awaited";
}

TEST_F(command_reader, a_fifth_digit_rings_the_bell_and_gives_9999) {
    // The bell must be on for the beep to be counted.
    ring_bell = TRUE;
    // The first 0 opens the count, and 1000 is reached after four digits. The fifth would make
    // 10000, so the bell rings and the count becomes 9999.
    keys("010000");
    keys("s");
    read_command();
    EXPECT_EQ(session.backend.beeps(), 1);
    EXPECT_EQ(command_count, 9999);
    EXPECT_EQ(command_key, 's');
}

TEST_F(command_reader, keymaps_expand_unless_escaped_and_control_prefix) {
    keymap_set_action(KEYSET_STANDARD, 'y', ";7");
    keys("y");
    read_command();
    EXPECT_EQ(command_key, ';');
    EXPECT_EQ(inkey(), '7') << "the rest of the action comes next";

    keys("\\");
    keys("y");
    read_command();
    EXPECT_EQ(command_key, 'y');

    keys("^");
    keys("r");
    read_command();
    // Control-R is 18, as R is the 18th letter.
    EXPECT_EQ(command_key, 18);
}

TEST_F(command_reader, a_typed_count_overrides_a_keymap_count) {
    // The action carries its own count: its 0 opens one, 3 is the value and d the command. The
    // typed 5 must survive that expansion.
    keymap_set_action(KEYSET_STANDARD, 'x', "03d");
    keys("x");
    read_command();
    EXPECT_EQ(command_count, 3);
    EXPECT_EQ(command_key, 'd');

    keys("0");
    keys("5");
    keys("x");
    read_command();
    EXPECT_EQ(command_count, 5);
    EXPECT_EQ(command_key, 'd');
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

TEST_F(command_reader, the_roguelike_keyset_has_its_own_keymap) {
    // The standard action is a decoy: reading the wrong keyset would give d.
    keymap_set_action(KEYSET_STANDARD, 'k', "d");
    keymap_set_action(KEYSET_ROGUE, 'k', ";8");
    rogue_like_commands = TRUE;
    keys("k");
    read_command();
    EXPECT_EQ(command_key, ';');
}

TEST_F(command_reader, a_key_set_aside_is_taken_without_keymap) {
    keymap_set_action(KEYSET_STANDARD, 'i', "x");
    // No keys are scripted, so reading the keyboard would fail the test, and using the keymap
    // would give x. The key is cleared once taken, so it serves only one command.
    command_new = 'i';
    read_command();
    EXPECT_EQ(command_key, 'i');
    EXPECT_EQ(command_new, 0);
}

TEST_F(command_reader, always_repeat_counts_obvious_commands) {
    // The option is not set here: the test relies on it being on after the reset. The automatic 99
    // applies only when no count was typed.
    keys("T");
    read_command();
    EXPECT_EQ(command_count, 99);
    keys("05\r");
    keys("D");
    read_command();
    EXPECT_EQ(command_count, 5);
    always_repeat = FALSE;
    keys("T");
    read_command();
    EXPECT_EQ(command_count, 0);
}

TEST_F(command_reader, inscriptions_guard_their_commands) {
    // A mark is ^ followed by the command key or by *. In ^r^* both match, so two questions come,
    // and the yes to the second does not undo the no to the first. A ^ at the end has nothing
    // after it and asks nothing.
    struct row {
        const char* inscription;
        const char* answers;
        s16 key;
    } rows[] = {
        {"@r1^r", "n", ' '}, {"@r1^r", "y", 'r'}, {"^*", "n", ' '},
        {"^q", "", 'r'},     {"^r^*", "ny", ' '}, {"^", "", 'r'},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.inscription);
        // Set again for each row, since a refused command leaves a space here.
        command_key = 'r';
        // Each answer is a group of its own, so the groups left over show whether the number of
        // questions was right.
        for (const char* a = r.answers; *a; a++)
            session.backend.type_text(std::string(1, *a).c_str());
        inscription_confirm(r.inscription);
        EXPECT_EQ(command_key, r.key);
        EXPECT_EQ(session.backend.script_groups_left(), 0u) << "one question per mark";
    }
}

TEST_F(command_reader, worn_inscriptions_guard_the_command_read) {
    // The slots probe both ends of the worn range and the last pack slot just before it. In keys,
    // the first character is the command and the second, if there is one, answers the question.
    struct row {
        const char* name;
        int slot;
        const char* inscription;
        const char* keys;
        s16 key;
    } rows[] = {
        {"a wielded item's ^r asks, no gives a space", INVEN_WIELD, "@r1^r", "rn", ' '},
        {"a wielded item's ^r asks, yes keeps it", INVEN_WIELD, "^r", "ry", 'r'},
        {"^* on the last slot asks for any command", INVEN_TOTAL - 1, "^*", "qn", ' '},
        {"another command is not asked about", INVEN_WIELD, "^r", "q", 'q'},
        {"a pack item guards nothing", INVEN_WIELD - 1, "^r", "r", 'r'},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without the wipe, the item of an earlier row would go on guarding commands in this one.
        player_record_wipe();
        object_type* o = &player->inventory_real[r.slot];
        // A nonzero kind makes the slot count as holding an item.
        o->k_idx = 1;
        o->note = u16(quark_add(r.inscription));
        for (const char* k = r.keys; *k; k++)
            keys(std::string(1, *k).c_str());
        read_command();
        EXPECT_EQ(command_key, r.key);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
    // The player record is global, so the last inscribed item must not reach later tests.
    player_record_wipe();
}
