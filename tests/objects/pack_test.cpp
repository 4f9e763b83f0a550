// The pack: counts, the sorted carry, merging and reordering, taking off and dropping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"

namespace {

// Kind numbers start at 1 because a slot whose k_idx is 0 counts as empty. The order must match
// the rows of the kinds table in SetUp, and K_COUNT, which comes to 9, sizes both that table and
// the fixture's kinds.
enum { K_POTION_A = 1, K_POTION_B, K_SCROLL, K_SWORD, K_WAND, K_RING, K_FOOD, K_RING2, K_COUNT };

// Each test starts from nine kinds, an empty inventory and a patch of floor with the player at its
// middle. Tests either go through the pack functions or write slots directly; in the second case
// they must also set pack_item_count by hand, since nothing derives it from the slots.
struct pack_test : testing::Test {
    object_fixture world{40, K_COUNT};
    void SetUp() override {
        shown_start();
        // Row 0 only fills the place of the unused kind 0; the loop below starts at 1.
        byte kinds[K_COUNT][2] = {{0, 0},         {TV_POTION, 3}, {TV_POTION, 5},
                                  {TV_SCROLL, 1}, {TV_SWORD, 17}, {TV_WAND, 1},
                                  {TV_RING, 2},   {TV_FOOD, 35},  {TV_RING, 9}};
        for (int k = 1; k < K_COUNT; k++) {
            world.kinds[k].tval = kinds[k][0], world.kinds[k].sval = kinds[k][1];
            // The weight follows from the kind number, so a K_POTION_A weighs 10 and a K_SWORD 40.
            // The weight test relies on these figures, and moving an enumerator changes them.
            world.kinds[k].aware = TRUE, world.kinds[k].weight = 10 * k;
        }
        // K_RING has the lower sval of the two rings (2 against 9), so leaving it unaware makes
        // awareness, not sval, decide which ring sorts first.
        world.kinds[K_RING].aware = FALSE;
        clear_inventory();
        // Objects that leave the pack land on the player's grid, so the cells around it are made
        // plain floor.
        for (int y = 1; y < 10; y++)
            for (int x = 1; x < 10; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
    }
    void TearDown() override {
        clear_inventory();
        shown_stop();
    }
    // Wipes equipment as well as pack slots. The two counters are kept apart from the slots and
    // have to be zeroed with them, or the next test would start with a wrong count.
    static void clear_inventory() {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = equip_item_count = 0;
        for (auto& b : player->body_slots)
            b = 0;
    }
    object_type make(int k, int number = 1, bool known = true) { return prepared_object(k, number, known); }
    // The pack as kind:number words.
    static std::string pack() {
        std::string out;
        // The bound is inclusive so that the overflow slot at INVEN_PACK shows up too.
        for (int i = 0; i <= INVEN_PACK; i++) {
            const object_type& o = player->inventory_real[i];
            // Empty slots are skipped without a mark, so the string proves order and stack sizes
            // but not that the slots are contiguous.
            if (!o.k_idx) continue;
            out += (out.empty() ? "" : " ") + std::to_string(o.k_idx) + ":" + std::to_string(o.number);
        }
        return out;
    }
    // Fills the slot directly instead of going through a wield command, and raises the count that
    // inven_takeoff lowers again.
    void wear(int slot, object_type o) {
        player->inventory_real[slot] = o;
        equip_item_count++;
    }
};

// The number is held to 0 through 255: 250 + 10 would be 260 and stops at 255, and 3 - 5 stops at
// 0. At 255 a further + 1 changes nothing, so it must raise no flags.
TEST_F(pack_test, counts_stay_within_a_byte_and_only_changes_raise_flags) {
    struct {
        int start, change, end;
        bool flags;
    } cases[] = {
        {250, 10, 255, true}, {3, -5, 0, true}, {255, 1, 255, false}, {0, -1, 0, false}, {5, 0, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.change);
        player->inventory_real[0] = make(K_FOOD, c.start);
        // Cleared so that the comparisons below see just what this one call raised.
        player->update = player->notice = player->window = 0;
        inven_item_increase(0, c.change);
        EXPECT_EQ(player->inventory_real[0].number, c.end);
        // Equality, not a bit test: a changing call must raise exactly these flags. In the
        // unchanged cases the fields stay 0, the comparison is false, and that matches c.flags.
        EXPECT_EQ(player->update == (PU_BONUS | PU_MANA), c.flags);
        EXPECT_EQ(player->notice == PN_COMBINE, c.flags);
        EXPECT_EQ(player->window == (PW_INVEN | PW_EQUIP), c.flags);
    }
}

// The pack order: higher tval first, unaware kinds after aware, lower sval first, known first, value.
TEST_F(pack_test, carrying_keeps_the_pack_sorted_and_merged) {
    // Assigning to a temporary yields an lvalue, which lets its address be taken; the temporary
    // lives until the end of the full expression, long enough for the call.
    EXPECT_EQ(inven_carry(&(make(K_SCROLL) = make(K_SCROLL)), false), 0); // an empty pack
    EXPECT_EQ(pack(), "3:1");
    object_type food = make(K_FOOD), potion_b = make(K_POTION_B), potion_a = make(K_POTION_A, 2),
                ring = make(K_RING);
    EXPECT_EQ(inven_carry(&food, false), 0);
    // The potion goes in behind the food and pushes the scroll from slot 1 to slot 2. The returned
    // slot is where the object went, and it holds only until the next insertion.
    EXPECT_EQ(inven_carry(&potion_b, false), 1);
    EXPECT_EQ(inven_carry(&potion_a, false), 1); // the lower sval first
    EXPECT_EQ(inven_carry(&ring, false), 4);
    object_type aware_ring = make(K_RING2);
    EXPECT_EQ(inven_carry(&aware_ring, false), 4); // an aware kind before an unaware one of its class
    EXPECT_EQ(pack(), "7:1 1:2 2:1 3:1 8:1 6:1");
    object_type more = make(K_POTION_A, 3);
    // Three more join the two already in slot 1, making five, and the item count stays at six
    // because no new slot is used.
    EXPECT_EQ(inven_carry(&more, false), 1);
    EXPECT_EQ(pack(), "7:1 1:5 2:1 3:1 8:1 6:1");
    EXPECT_EQ(pack_item_count, 6);
    object_type unknown = make(K_SWORD, 1, false), known_sword = make(K_SWORD);
    EXPECT_EQ(inven_carry(&unknown, false), 6);
    // It takes slot 6 from the unknown sword, which moves to slot 7. The two do not merge, as one
    // is known and the other is not.
    EXPECT_EQ(inven_carry(&known_sword, false), 6); // a known object before an unknown one of its kind
    EXPECT_TRUE(player->inventory_real[6].ident & IDENT_KNOWN);
    object_type last = make(K_POTION_A, 1, false);
    last.to_h = 1;
    EXPECT_EQ(inven_carry(&last, true), 8); // final: the first empty slot, no merge, no sort
    EXPECT_EQ(pack(), "7:1 1:5 2:1 3:1 8:1 6:1 4:1 4:1 1:1");
}

TEST_F(pack_test, only_a_full_overflow_slot_refuses) {
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type o = make(K_SWORD);
        // A different to_h keeps the swords from merging, so each one takes a slot of its own.
        o.to_h = static_cast<s16>(i); // no two alike
        ASSERT_GE(inven_carry(&o, false), 0);
    }
    object_type one_more = make(K_POTION_A);
    // This answer covers the ordinary slots only. inven_carry goes one further and still places
    // the object in the overflow slot, so the two disagree here on purpose of the pack's design.
    EXPECT_FALSE(inven_carry_okay(&one_more));
    EXPECT_EQ(inven_carry(&one_more, false), INVEN_PACK); // into the overflow slot
    object_type refused = make(K_POTION_B);
    EXPECT_EQ(inven_carry(&refused, false), -1);
    // 23 swords and the potion in the overflow slot; the refused potion adds nothing.
    EXPECT_EQ(pack_item_count, 24);
    object_type joins = make(K_SWORD);
    // Equal to the sword carried with i = 5, so it can join that stack and needs no free slot,
    // even with the overflow slot taken.
    joins.to_h = 5;
    EXPECT_TRUE(inven_carry_okay(&joins));
    EXPECT_EQ(inven_carry(&joins, false), 5);
    EXPECT_EQ(player->inventory_real[5].number, 2);
    object_type gold = make(K_FOOD);
    gold.tval = TV_GOLD;
    EXPECT_FALSE(inven_carry_okay(&gold));
}

TEST_F(pack_test, combining_and_reordering_report_once_and_only_when_something_changed) {
    player->inventory_real[0] = make(K_POTION_A, 2);
    player->inventory_real[1] = make(K_FOOD);
    player->inventory_real[2] = make(K_POTION_A, 3);
    player->inventory_real[3] = make(K_POTION_A, 4);
    // The slots were written directly, so the count must be set before combine_pack lowers it.
    pack_item_count = 4;
    combine_pack();
    // 2 + 3 + 4 potions gather in slot 0, and the food stays second because combining closes gaps
    // but does not sort. The two emptied slots bring the count from 4 to 2.
    EXPECT_EQ(pack(), "1:9 7:1");
    EXPECT_EQ(pack_item_count, 2);
    reorder_pack();
    EXPECT_EQ(pack(), "7:1 1:9");
    // The pack is already merged and sorted, so this second round must add no message to the two
    // expected below.
    combine_pack();
    reorder_pack();
    EXPECT_EQ(shown(), (std::vector<std::string>{"You combine some items in your pack.",
                                                 "You reorder some items in your pack."}));
}

TEST_F(pack_test, taking_off_into_a_full_pack_drops_the_item_at_the_players_feet) {
    // The overflow slot is filled as well, and the differing to_h values rule out merging, so the
    // wand has nowhere to go in the pack.
    for (int i = 0; i <= INVEN_PACK; i++) {
        object_type o = make(K_SWORD);
        o.to_h = static_cast<s16>(i);
        player->inventory_real[i] = o;
    }
    pack_item_count = 24;
    wear(INVEN_WIELD, make(K_WAND));
    shown_clear();
    // -1 means that the object ended in no pack slot. The equipment slot and its count are still
    // cleared, because the object has left the body.
    EXPECT_EQ(inven_takeoff(INVEN_WIELD, 1, false), -1);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 0);
    EXPECT_EQ(equip_item_count, 0);
    ASSERT_NE(cave_grid[5][5].o_idx, 0);
    EXPECT_EQ(o_list[cave_grid[5][5].o_idx].k_idx, K_WAND);
    ASSERT_FALSE(shown().empty());
    // To the floor: the message names no pack label.
    EXPECT_EQ(shown().back().rfind("You were wielding a Wand", 0), 0u);
    EXPECT_EQ(shown().back().find("(a)"), std::string::npos);
}

TEST_F(pack_test, taking_off_reports_the_slot_it_went_to) {
    wear(INVEN_BOW, make(K_SWORD));
    EXPECT_EQ(inven_takeoff(INVEN_BOW, 1, false), 0);
    const std::string said = shown().back();
    EXPECT_EQ(said.rfind("You were holding", 0), 0u);
    // The message ends with the label of the pack slot, and "(a)" stands for slot 0, the value
    // returned above.
    EXPECT_EQ(said.substr(said.size() - 4), "(a).");
    wear(INVEN_RING, make(K_RING));
    // With the last argument true the ring goes to the floor although the pack has room: slot 1
    // stays empty and the result is -1.
    EXPECT_EQ(inven_takeoff(INVEN_RING, 1, true), -1);
    EXPECT_EQ(player->inventory_real[1].k_idx, 0);
    EXPECT_NE(cave_grid[5][5].o_idx, 0);
    EXPECT_EQ(inven_takeoff(INVEN_RING, 1, false), -1); // nothing there any more
}

// Charges follow the wands in proportion: 10 charges over 3 wands give 10 * 2 / 3 = 6 to the two
// dropped, and the one kept has the remaining 4.
TEST_F(pack_test, dropping_part_of_a_wand_stack_splits_its_charges) {
    object_type wands = make(K_WAND, 3);
    wands.pval = 10;
    player->inventory_real[0] = wands;
    pack_item_count = 1;
    inven_drop(0, 2, 5, 5, false);
    EXPECT_EQ(player->inventory_real[0].number, 1);
    EXPECT_EQ(player->inventory_real[0].pval, 4);
    // The index is kept so that the second drop can be shown to grow this same floor object
    // instead of making another.
    s16 o = cave_grid[5][5].o_idx;
    ASSERT_NE(o, 0);
    EXPECT_EQ(o_list[o].number, 2);
    EXPECT_EQ(o_list[o].pval, 6);
    // Asks for 5 where 1 is left, so just that one goes. Its 4 charges rejoin the 6 on the floor.
    inven_drop(0, 5, 5, 5, true);
    EXPECT_EQ(pack_item_count, 0);
    EXPECT_EQ(o_list[o].number, 3); // merged back on the floor
    EXPECT_EQ(o_list[o].pval, 10);
}

TEST_F(pack_test, weights_add_over_every_slot) {
    player->inventory_real[0] = make(K_POTION_A, 3); // 10 each
    wear(INVEN_BODY, make(K_SWORD));                 // 40
    // 3 * 10 from the pack and 40 from the body slot.
    EXPECT_EQ(calc_total_weight(), 70);
    player->inventory_real[1] = make(K_FOOD, 255);
    player->inventory_real[1].weight = 2000000000;
    // 255 * 2000000000 is far beyond 32 bits, so the total is held at the largest signed 32-bit
    // value instead of wrapping.
    EXPECT_EQ(calc_total_weight(), 2147483647);
}

} // namespace
