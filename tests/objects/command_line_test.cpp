// The command line: the table's limit, commands sharing a help text grouped in the help file, and a
// typed command found only by its exact name.
#include <gtest/gtest.h>

#include <string>

#include "foundation/command_reader.h"
#include "objects/cmdline_commands.h"
#include "objects/command_line.h"
#include "objects/commands.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// Both ends clear the command table, so names added by one test never reach the next. The script
// end is set to fail, so a command line that asks for more keys than a test typed is an error.
struct CommandLine : testing::Test {
    headless_session session;
    void SetUp() override {
        shown_start();
        cmdline_commands_clear();
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override {
        cmdline_commands_clear();
        // The chosen key is a global, so a test that ends on 'g' would otherwise hand it on.
        command_new = 0;
        shown_stop();
    }
};

} // namespace

TEST_F(CommandLine, TheTableKeepsTheFirst128) {
    // One name too many is offered, cmd0 to cmd128; the last is dropped, so the count stays 128
    // and the final entry is still cmd127.
    for (int i = 0; i < CMDLINE_COMMANDS_MAX + 1; i++) {
        const std::string name = "cmd" + std::to_string(i);
        add_cmdline_command(name.c_str(), "a", ("help " + std::to_string(i)).c_str());
    }
    ASSERT_EQ(cmdline_count, CMDLINE_COMMANDS_MAX);
    EXPECT_STREQ(cmdline_commands[CMDLINE_COMMANDS_MAX - 1].name, "cmd127");
}

TEST_F(CommandLine, HelpListsTheNamesOfASharedHelpTogether) {
    add_cmdline_command("pickup", "g", "Pick up what lies here");
    add_cmdline_command("get", "g", nullptr); // same key, no help: shares the one before
    add_cmdline_command("look", "l", "Look around");
    add_cmdline_command("eat", "E", "Eat some food");
    // Groups come out in the order they were added, with a blank line between them and none after
    // the last.
    EXPECT_EQ(cmdline_help_text(), "[[[[[Gpickup][[[[[Gget]   Pick up what lies here\n"
                                   "\n"
                                   "[[[[[Glook]   Look around\n"
                                   "\n"
                                   "[[[[[Geat]   Eat some food\n");
}

TEST_F(CommandLine, OnlyTheExactNameGivesItsKey) {
    add_cmdline_command("look", "l", "Look around");
    add_cmdline_command("pickup", "g", "Pick up");
    // A wrong capital or a shortened name is refused with a message and leaves no command, while
    // Escape leaves none and says nothing.
    struct {
        const char* typed;
        s16 command;
        const char* said;
    } cases[] = {
        {"look{Return}", 'l', nullptr},
        {"pickup{Return}", 'g', nullptr},
        {"Look{Return}", 0, "No such command: Look"},
        {"loo{Return}", 0, "No such command: loo"},
        {"{Escape}", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shown_clear();
        // Without this the 'g' from the pickup row could still stand when the next row expects 0.
        command_new = 0;
        test_keys::type_each(session.backend, c.typed);
        do_cmd_command_line();
        EXPECT_EQ(command_new, c.command);
        if (c.said)
            EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        else
            EXPECT_TRUE(shown().empty());
    }
}
