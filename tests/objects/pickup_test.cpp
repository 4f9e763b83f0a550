// Picking up: ammunition into the quiver, gold, single items and piles, the questions asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/pickup.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Numbered from 1 and in the order of the kinds table in SetUp, which is indexed by these names.
enum { K_ARROW = 1, K_SWORD, K_GOLD, K_BOW, K_COUNT };

// Puts the player on a floor grid with an empty inventory and both pickup questions turned off.
// Tests lay objects on that grid, script any keys they need, call player_pickup and then look at
// the slots, the grid and the shown messages.
struct pickup_test : testing::Test {
    object_fixture world{30, K_COUNT};
    headless_session session;
    // The options are globals. They are read here, when the fixture is constructed and before
    // SetUp changes them, so that TearDown can put them back.
    byte saved_query = carry_query_flag, saved_heavy = prompt_pickup_heavy;

    void SetUp() override {
        shown_start();
        // Running out of scripted keys counts as a failure, so a test that types nothing also
        // shows that no question was asked.
        session.backend.set_script_end(headless_script_end::fail);
        byte kinds[K_COUNT][2] = {{0, 0}, {TV_ARROW, 1}, {TV_SWORD, 17}, {TV_GOLD, 1}, {TV_BOW, 13}};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = kinds[k][0], world.kinds[k].sval = kinds[k][1];
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        for (auto& b : player->body_slots)
            b = 0;
        // body_slots is indexed from INVEN_WIELD and holds inventory slot numbers. With the others
        // at 0, this body has places only for a quiver and a bow.
        player->body_slots[INVEN_AMMO - INVEN_WIELD] = INVEN_AMMO;
        player->body_slots[INVEN_BOW - INVEN_WIELD] = INVEN_BOW;
        pack_item_count = equip_item_count = 0;
        for (int y = 1; y < 10; y++)
            for (int x = 1; x < 10; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
        player->au = 0;
        player->auto_id = 0;
        carry_query_flag = FALSE;
        prompt_pickup_heavy = FALSE;
    }
    void TearDown() override {
        carry_query_flag = saved_query, prompt_pickup_heavy = saved_heavy;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = equip_item_count = 0;
        shown_stop();
    }
    // Returns the o_list index, through which a test can still change the object. It is marked
    // known so that it matches known stacks already carried.
    s16 lay(int k, int number = 1) {
        s16 o = world.drop(k, 5, 5);
        o_list[o].number = static_cast<byte>(number);
        o_list[o].ident |= IDENT_KNOWN;
        return o;
    }
    // Looks for a whole line among all those shown, not just the last one.
    bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

// Both stacks join the quiver's, and the equipment count stays one.
TEST_F(pickup_test, matching_ammunition_goes_into_the_quiver) {
    object_prep(&player->inventory_real[INVEN_AMMO], K_ARROW);
    player->inventory_real[INVEN_AMMO].number = 10;
    // The laid arrows are known too; a difference here could keep the stacks apart. The expected
    // total is 10 + 5 + 7 = 22.
    player->inventory_real[INVEN_AMMO].ident = IDENT_KNOWN;
    equip_item_count = 1;
    lay(K_ARROW, 5);
    lay(K_ARROW, 7);
    player_pickup(true);
    EXPECT_EQ(player->inventory_real[INVEN_AMMO].number, 22);
    EXPECT_EQ(equip_item_count, 1);
    EXPECT_EQ(cave_grid[5][5].o_idx, 0);
    EXPECT_TRUE(said("You add the ammo to your quiver."));
}

TEST_F(pickup_test, gold_is_collected_and_a_single_item_reported_or_taken) {
    s16 gold = lay(K_GOLD);
    o_list[gold].pval = 40;
    lay(K_SWORD);
    // With false the gold is still collected, but the sword is only described and stays on the
    // grid for the second call.
    player_pickup(false);
    EXPECT_EQ(player->au, 40);
    EXPECT_EQ(pack_item_count, 0);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().rfind("You see ", 0), 0u);
    // A light object with no question asked: no key is read.
    player_pickup(true);
    EXPECT_EQ(pack_item_count, 1);
    EXPECT_EQ(cave_grid[5][5].o_idx, 0);
}

TEST_F(pickup_test, a_full_pack_has_no_room) {
    for (int i = 0; i <= INVEN_PACK; i++) {
        object_prep(&player->inventory_real[i], K_BOW);
        // Bows that differ in to_h fill every slot through the overflow one, and none of them can
        // take in a sword.
        player->inventory_real[i].to_h = static_cast<s16>(i);
    }
    pack_item_count = 24;
    // Questions are on but no key is scripted, so the lack of room must be found before anything
    // is asked.
    carry_query_flag = TRUE;
    lay(K_SWORD);
    player_pickup(true);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().rfind("You have no room for ", 0), 0u);
    EXPECT_NE(cave_grid[5][5].o_idx, 0);
}

TEST_F(pickup_test, asking_and_piles) {
    carry_query_flag = TRUE;
    lay(K_SWORD);
    // Answering no leaves the sword on the grid, which is why the same object can be offered again
    // and accepted with y.
    session.backend.type_text("n");
    player_pickup(true);
    EXPECT_EQ(pack_item_count, 0);
    session.backend.type_text("y");
    player_pickup(true);
    EXPECT_EQ(pack_item_count, 1);
    // Several items: the choice prompt, whatever the options.
    carry_query_flag = FALSE;
    lay(K_SWORD);
    lay(K_BOW); // on top: label a
    session.backend.type_text("a");
    player_pickup(true);
    EXPECT_EQ(pack_item_count, 2);
    // One letter takes one object; the other remains on the grid.
    EXPECT_NE(cave_grid[5][5].o_idx, 0);
}

TEST_F(pickup_test, a_set_monster_trap_picks_up_nothing) {
    cave_grid[5][5].feat = FEAT_MON_TRAP;
    s16 gold = lay(K_GOLD);
    o_list[gold].pval = 40;
    player_pickup(true);
    EXPECT_EQ(player->au, 0);
    // The same index is still there, so the gold was neither collected nor replaced.
    EXPECT_EQ(cave_grid[5][5].o_idx, gold);
}

TEST_F(pickup_test, a_cursed_stack_shows_its_curse_in_the_quiver) {
    object_type arrows;
    object_prep(&arrows, K_ARROW);
    // Assigned outright, so the stack is cursed but not known.
    arrows.ident = IDENT_CURSED;
    object_prep(&player->inventory_real[INVEN_BOW], K_BOW);
    EXPECT_EQ(add_to_quiver(&arrows), INVEN_AMMO);
    EXPECT_TRUE(said("Oops! It feels deathly cold!"));
    EXPECT_EQ(player->inventory_real[INVEN_AMMO].sense, SENSE_CURSED);
    // The bow was written into its slot without raising the count, so this 1 comes from the arrows
    // alone.
    EXPECT_EQ(equip_item_count, 1);
}

TEST_F(pickup_test, heavy_loads_are_asked_about) {
    prompt_pickup_heavy = TRUE;
    object_type feather;
    object_prep(&feather, K_SWORD);
    feather.weight = 0;
    EXPECT_TRUE(pickup_weight_ok(&feather));
    // A copy that differs only in weight, so the load alone turns the answer from true to false.
    object_type anvil = feather;
    anvil.weight = 2000000;
    EXPECT_FALSE(pickup_weight_ok(&anvil));
}

} // namespace
