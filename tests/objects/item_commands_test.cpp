// The item commands with their messages and energy, driven by key scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "foundation/command_reader.h"
#include "foundation/quarks.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Runs the wield, take off, destroy, refill, drop and uninscribe commands as a player would, by
// typed keys, and checks the objects, messages and energy they leave. Each test first fills the
// pack or the equipment, then queues its keys, then calls the command, which reads them through
// the headless session. The commands work on global player and option state, so the fixture resets
// it before each test and puts the borrowed settings back afterwards. Kinds count from 1 because
// an object with k_idx 0 is an empty slot.
enum { K_ARROW = 1, K_SWORD, K_WAND, K_LANTERN, K_FLASK, K_BOW, K_COUNT };

struct item_commands_test : testing::Test {
    object_fixture world{30, K_COUNT};
    headless_session session;
    // Kind names are offsets into this buffer. The leading zero byte makes offset 0 an empty name,
    // so the sword's name starts at 1.
    char names[16] = "\0& Sword~";
    char* saved_k_name = k_name;
    byte saved_confirm = confirm_wear, saved_auto = auto_destroy, saved_choices = show_choices;

    void SetUp() override {
        shown_start();
        // A command that asks for more keys than the test typed fails it, so each script also
        // limits the questions asked.
        session.backend.set_script_end(headless_script_end::fail);
        byte kinds[K_COUNT][2] = {{0, 0},       {TV_ARROW, 1}, {TV_SWORD, 17}, {TV_WAND, 1},
                                  {TV_LITE, 1}, {TV_FLASK, 0}, {TV_BOW, 13}};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = kinds[k][0], world.kinds[k].sval = kinds[k][1];
        world.kinds[K_LANTERN].flags4 = TR4_FUEL_LITE;
        world.kinds[K_SWORD].name = 1;
        k_name = names;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        for (auto& b : player->body_slots)
            b = 0;
        // Each body slot holds the inventory slot it stands for, counted from INVEN_WIELD; those
        // left at 0 do not exist for this body.
        for (int kind : {INVEN_WIELD, INVEN_BOW, INVEN_LITE, INVEN_AMMO})
            player->body_slots[kind - INVEN_WIELD] = static_cast<byte>(kind);
        player->melee_style = SKILL_MASTERY;
        pack_item_count = equip_item_count = 0;
        for (int y = 1; y < 10; y++)
            for (int x = 1; x < 10; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
        // Fixed options keep the prompts, and so the keys each script needs, the same from test to
        // test.
        confirm_wear = FALSE, auto_destroy = FALSE, show_choices = FALSE;
        command_count = 0;
        energy_use = 0;
        wizard = FALSE;
    }
    void TearDown() override {
        // The names buffer dies with the fixture, so the global must not go on pointing at it.
        k_name = saved_k_name;
        confirm_wear = saved_confirm, auto_destroy = saved_auto, show_choices = saved_choices;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = equip_item_count = 0;
        shown_stop();
    }
    // Goes through inven_carry, so the object may land in any slot or join a stack; the pointer is
    // to the pack's own copy, not the local one.
    object_type* carry(int k, int number = 1) {
        object_type o;
        object_prep(&o, k);
        o.number = static_cast<byte>(number);
        o.ident |= IDENT_KNOWN;
        int slot = inven_carry(&o, true);
        return &player->inventory_real[slot];
    }
    // Writes the slot directly without the wield command, so the equipment count has to be raised
    // by hand. The slot should be empty, or it would be counted twice.
    void wear(int slot, int k, int number = 1) {
        object_prep(&player->inventory_real[slot], k);
        player->inventory_real[slot].number = static_cast<byte>(number);
        player->inventory_real[slot].ident |= IDENT_KNOWN;
        equip_item_count++;
    }
    void keys(const char* k) { session.backend.type_text(k); }
    std::string last() { return shown().empty() ? "" : shown().back(); }
};

TEST_F(item_commands_test, wielding_arrows_joins_the_quivers_stack) {
    wear(INVEN_BOW, K_BOW);
    wear(INVEN_AMMO, K_ARROW, 10);
    carry(K_ARROW, 15);
    keys("a");
    do_cmd_wield();
    EXPECT_EQ(player->inventory_real[INVEN_AMMO].number, 25);
    EXPECT_EQ(pack_item_count, 0);
    EXPECT_EQ(equip_item_count, 2); // the merge counts no new slot
    EXPECT_EQ(energy_use, 100);
}

// Both ways of removing the weapon are tried: replacing it with the pack's sword and taking it
// off.
TEST_F(item_commands_test, a_cursed_weapon_blocks_its_slot) {
    wear(INVEN_WIELD, K_SWORD);
    player->inventory_real[INVEN_WIELD].ident |= IDENT_CURSED;
    carry(K_SWORD);
    keys("a");
    do_cmd_wield();
    EXPECT_EQ(last(), "The Sword you are attacking monsters with appears to be cursed.");
    EXPECT_EQ(energy_use, 0);
    // Taking it off: refused, except in wizard mode.
    keys("a");
    do_cmd_takeoff();
    EXPECT_EQ(last(), "Hmmm, it seems to be cursed.");
    wizard = TRUE;
    keys("a");
    do_cmd_takeoff();
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 0);
    // The refusals left the energy at 0, so these 50 come from the wizard's take-off alone.
    EXPECT_EQ(energy_use, 50);
}

// The keys choose the stack, a count of 2 and yes. Two of five wands take 10 * 2 / 5 = 4 charges
// with them, which leaves 6 on the other three.
TEST_F(item_commands_test, destroying_part_of_a_wand_stack_takes_its_share_of_charges) {
    object_type* wands = carry(K_WAND, 5);
    wands->pval = 10;
    keys("a2\ry");
    do_cmd_destroy();
    EXPECT_EQ(player->inventory_real[0].number, 3);
    EXPECT_EQ(player->inventory_real[0].pval, 6);
    EXPECT_EQ(energy_use, 100);
    // With a count given, nothing is asked.
    command_count = 1;
    keys("a");
    do_cmd_destroy();
    EXPECT_EQ(player->inventory_real[0].number, 2);
}

// "$" in the destroy prompt asks, once the object is destroyed, for a rule for all of its family.
TEST_F(item_commands_test, the_destroy_prompts_quick_rule_makes_a_rule) {
    exec_lua("added = '' function easy_add_rule(kind, match, status, o) "
             "added = kind .. ',' .. match .. ',' .. status .. ',' .. o.tval end");
    carry(K_SWORD);
    keys("$ayf");
    do_cmd_destroy();
    // The final f picks the family, which becomes a match on tval; 23 is the sword's own tval.
    EXPECT_STREQ(string_exec_lua("return added"), "destroy,tval,0,23");
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    // Lua globals are not part of the fixture, so they are cleared here.
    exec_lua("easy_add_rule = nil added = nil");
}

// The attempt is refused but still teaches something: the object is now sensed as special.
TEST_F(item_commands_test, an_artifact_cannot_be_destroyed_and_costs_no_time) {
    world.kinds[K_SWORD].flags3 = TR3_NORM_ART;
    carry(K_SWORD);
    keys("ay");
    do_cmd_destroy();
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(player->inventory_real[0].sense, SENSE_SPECIAL);
    EXPECT_TRUE(player->inventory_real[0].ident & IDENT_SENSE);
    // Searching at position 0 only tests how the message starts, whatever the object's
    // description.
    EXPECT_EQ(last().rfind("You cannot destroy ", 0), 0u);
}

// 14000 + 7500 = 21500 is cut to 15000. The flask is used up all the same and the surplus is lost.
TEST_F(item_commands_test, a_lamp_fills_to_its_limit) {
    wear(INVEN_LITE, K_LANTERN);
    player->inventory_real[INVEN_LITE].timeout = 14000;
    object_type* flask = carry(K_FLASK);
    flask->pval = 7500;
    keys("a");
    do_cmd_refill();
    EXPECT_EQ(player->inventory_real[INVEN_LITE].timeout, 15000);
    EXPECT_EQ(energy_use, 50);
    bool full = false;
    // The whole list is searched, as the message need not be the last one.
    for (const std::string& s : shown())
        full |= s == "Your lamp is full.";
    EXPECT_TRUE(full);
    EXPECT_EQ(pack_item_count, 0);
}

TEST_F(item_commands_test, dropping_and_inscriptions) {
    carry(K_SWORD);
    keys("a");
    do_cmd_drop();
    EXPECT_EQ(energy_use, 50);
    // The sword lands on the player's own grid, which frees label a for the next one.
    EXPECT_NE(cave_grid[5][5].o_idx, 0);
    object_type* sword = carry(K_SWORD);
    keys("a");
    do_cmd_uninscribe();
    EXPECT_EQ(last(), "That item had no inscription to remove.");
    sword->note = static_cast<u16>(quark_add("keep"));
    keys("a");
    do_cmd_uninscribe();
    EXPECT_EQ(last(), "Inscription removed.");
    // A note of 0 means no inscription; the pointer still holds because the sword never left its
    // slot.
    EXPECT_EQ(sword->note, 0);
}

} // namespace
