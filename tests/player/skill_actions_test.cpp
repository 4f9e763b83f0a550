// The skill-action menu and command: which entries it lists, picking one, and the dispatch.
#include <gtest/gtest.h>

#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "gamedata/skill_info.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Runs the skill-action menu on scripted keys, with skills set up by hand in s_info.
// choose_skill_action returns the chosen action number, 0 for the melee style entry, or -1 when
// nothing is chosen. do_cmd_activate_skill acts on that number or on one already in command_count.
// A Lua hook on HOOK_MKEY appends each number it receives to mkeys, which shows what reached the
// scripts.
class skill_actions : public testing::Test {
  protected:
    headless_session session;
    // The length is given because the text holds zero bytes, where a plain C string would end.
    // Descriptions are offsets into it: 1 is "Cast a spell" and 14 is "Steal".
    std::string texts = std::string("\0Cast a spell\0Steal\0", 20);
    char* saved_text = nullptr;
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        // Forgets earlier choices, so that none is replayed in place of the scripted keys.
        repeat_reset();
        saved_text = s_text;
        s_text = texts.data();
        exec_lua("mkeys = ''");
        exec_lua("function on_mkey(n) mkeys = mkeys .. n .. ' ' end");
        add_hook_script(HOOK_MKEY, "on_mkey", "mkeys");
    }
    void TearDown() override {
        clear_hook_lists();
        // texts dies with the fixture, so the global must stop pointing into it.
        s_text = saved_text;
        command_count = 0;
        player_world_stop();
        shown_stop();
    }
};

TEST_F(skill_actions, NothingToActivateSaysSo) {
    EXPECT_EQ(choose_skill_action(), -1);
    EXPECT_EQ(shown().back(), "You don't have any activable skills or abilities.");
}

TEST_F(skill_actions, SkillsWithAnActionAndAValueAreListedOncePerNumber) {
    s_info[SKILL_MAGIC].action_mkey = 17, s_info[SKILL_MAGIC].value = 1000,
    s_info[SKILL_MAGIC].action_desc = 1;
    // Shares number 17 with the skill above, so the two make one entry and the theft gets 'b', not
    // 'c'.
    s_info[SKILL_SPELL].action_mkey = 17, s_info[SKILL_SPELL].value = 1000;
    s_info[SKILL_STEALING].action_mkey = 40, s_info[SKILL_STEALING].value = 1000;
    s_info[SKILL_STEALING].action_desc = 14;
    s_info[SKILL_NECROMANCY].action_mkey = 7; // no value: not listed
    // One usable style gives no "Change melee mode": 'a' is the spell, 'b' the theft.
    test_keys::type_each(session.backend, "b");
    EXPECT_EQ(choose_skill_action(), 40);
    // "@" picks an entry by its typed description instead of its letter.
    test_keys::type_each(session.backend, "@Steal{Return}");
    EXPECT_EQ(choose_skill_action(), 40);
    // With two entries 'c' matches nothing and the menu stays open until Escape cancels it.
    test_keys::type_each(session.backend, "c{Escape}");
    EXPECT_EQ(choose_skill_action(), -1);
}

TEST_F(skill_actions, TwoUsableStylesAddTheStyleEntryFirst) {
    s_info[SKILL_MASTERY].value = 1000;
    s_info[SKILL_HAND].value = 1000;
    test_keys::type_each(session.backend, "a");
    EXPECT_EQ(choose_skill_action(), 0);
}

TEST_F(skill_actions, NumbersWithoutAnEngineActionGoToTheScripts) {
    s_info[SKILL_STEALING].action_mkey = 40, s_info[SKILL_STEALING].value = 1000;
    test_keys::type_each(session.backend, "a");
    do_cmd_activate_skill();
    EXPECT_STREQ(string_exec_lua("return mkeys"), "40 ");
}

TEST_F(skill_actions, ATypedNumberMustBelongToAnActingSkill) {
    // Stands for a number typed before the command. No key is queued, as this path skips the menu;
    // 40 is refused until a skill with a value owns it.
    command_count = 40;
    do_cmd_activate_skill();
    EXPECT_EQ(shown().back(), "Uh?");
    EXPECT_STREQ(string_exec_lua("return mkeys"), "");
    s_info[SKILL_STEALING].action_mkey = 40, s_info[SKILL_STEALING].value = 1000;
    command_count = 40;
    do_cmd_activate_skill();
    EXPECT_STREQ(string_exec_lua("return mkeys"), "40 ");
}

TEST_F(skill_actions, LoreBelowTwelveCannotMakeACompanion) {
    // A thousand points make one level, so 11000 is level 11, just short of the 12 required.
    s_info[SKILL_LORE].action_mkey = 22, s_info[SKILL_LORE].value = 11000;
    test_keys::type_each(session.backend, "a");
    do_cmd_activate_skill();
    EXPECT_EQ(shown().back(), "You need a skill level of at least 12.");
}

} // namespace
