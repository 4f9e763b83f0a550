// Giving and chatting: the module's hooks answer, a refusal is said, and only a gift offered costs time.
#include <gtest/gtest.h>

#include <string>

#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Plays scripted keys into the give and chat commands and checks the messages, the pack and the
// energy spent. The rat stands just east of the player, so direction 6 finds it while 4 and 2 find
// empty grids. SetUp only defines the script functions; a test attaches one with add_hook_script
// after it has seen the refusal given without a hook.
struct monster_talk : testing::Test {
    monster_fixture f;
    headless_session session;
    void SetUp() override {
        shown_start();
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        clear_hook_lists();
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
        f.add(f.race("Cave rat"), 10, 11);
        // The rat takes what it is given and uses it up, and chats when spoken to.
        exec_lua("function rat_takes(m, item) inven_item_increase(item, -1) inven_item_optimize(item) return TRUE end");
        exec_lua("function rat_chats(m) msg_print('Squeak.') return TRUE end");
        energy_use = 0;
    }
    void TearDown() override {
        clear_hook_lists();
        shown_stop();
    }
    void command(void (*cmd)(), const char* keys) {
        // Clears the repeat buffer, the direction and the energy left by an earlier command, so
        // the keys alone answer the prompts and energy_use shows this command's cost.
        repeat_reset();
        command_dir = 0;
        energy_use = 0;
        test_keys::type_each(session.backend, keys);
        cmd();
    }
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

TEST_F(monster_talk, a_gift_is_offered_to_the_hook_and_costs_a_turn) {
    object_type o{};
    object_prep(&o, 1);
    inven_carry(&o, false);
    command(do_cmd_give, "4");
    EXPECT_TRUE(said("There is no monster there."));
    EXPECT_EQ(energy_use, 0);
    // Escape leaves the item prompt after a valid direction, so nothing is offered and no energy
    // is spent.
    command(do_cmd_give, "6{Escape}");
    EXPECT_EQ(energy_use, 0);
    command(do_cmd_give, "6a");
    EXPECT_TRUE(said("The monster does not want your item."));
    EXPECT_EQ(energy_use, 100);
    // A refused gift costs the full 100 energy but stays in the pack.
    EXPECT_EQ(player->inventory_real[0].k_idx, 1);

    // A callback that uses the gift up leaves the command nothing to read of it.
    add_hook_script(HOOK_GIVE, "rat_takes", "rat_takes");
    // The refusal from the first offer is still among the shown messages and would make the next
    // check fail.
    shown_clear();
    command(do_cmd_give, "6a");
    EXPECT_FALSE(said("The monster does not want your item."));
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(monster_talk, a_chat_is_the_hooks_and_takes_no_time) {
    command(do_cmd_chat, "6");
    EXPECT_TRUE(said("The monster does not want to chat."));
    add_hook_script(HOOK_CHAT, "rat_chats", "rat_chats");
    // Drops the earlier refusal, so that its absence below speaks for this chat alone.
    shown_clear();
    command(do_cmd_chat, "6");
    EXPECT_TRUE(said("Squeak."));
    EXPECT_FALSE(said("The monster does not want to chat."));
    EXPECT_EQ(energy_use, 0);
    // Even with a chat hook attached, an empty grid is answered with the plain message.
    command(do_cmd_chat, "2");
    EXPECT_TRUE(said("There is no monster there."));
}

} // namespace
