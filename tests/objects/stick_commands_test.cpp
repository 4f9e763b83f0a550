// Using staves and aiming wands: the script's chance and answers, charges, the empty mark and unstacking.
#include <gtest/gtest.h>

#include <string>

#include "foundation/script_host.h"
#include "game/game_state.h"
#include "objects/commands.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/device_world.h"
#include "support/shown_messages.h"

namespace {

// The spell is noticed and uses a charge unless the script's global says otherwise; each casting
// records the stick levels the script saw.
const char* const device_scripts = R"(
keep_charge = 0
seen_levels = ""
function spell_chance(spell) return 0 end
function activate_stick(spell)
    seen_levels = seen_levels .. get_level_use_stick .. "/" .. get_level_max_stick .. " "
    if keep_charge == 1 then return 1, 0 end
    return 1, 1
end
)";

struct stick_test : testing::Test {
    device_world world;
    void SetUp() override {
        world.module(device_scripts);
        energy_use = 0;
    }
    void TearDown() override { exec_lua("keep_charge = nil; seen_levels = nil"); }
    object_type& stick(int k_idx, int charges, int number = 1) {
        object_type& o = world.slot(world.carry(k_idx, number));
        o.pval = charges;
        o.pval3 = (20 << 16) + 7;
        return o;
    }
    // A staff fails 3 times in 400 even at a chance of 0: the command is repeated until it worked.
    void use_staff_until_it_works(const char* keys) {
        for (int tries = 0; tries < 10; tries++) {
            shown_clear();
            world.keys(keys);
            do_cmd_use_staff();
            if (!world.said("You failed to use the staff properly.")) return;
        }
        FAIL() << "the staff never worked";
    }
};

TEST_F(stick_test, a_staff_spends_a_charge_the_script_used_and_learns_the_kind) {
    world.kind(DK_STAFF).aware = FALSE;
    object_type& staff = stick(DK_STAFF, 3);
    use_staff_until_it_works("a");
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(staff.pval, 2);
    EXPECT_TRUE(world.kind(DK_STAFF).aware);
    EXPECT_TRUE(world.said("You have 2 charges remaining."));
    // The script saw the device's levels while casting; afterwards they are -1 again.
    EXPECT_EQ(std::string(string_exec_lua("return seen_levels")), "7/20 ");
    EXPECT_EQ(exec_lua("return get_level_use_stick + get_level_max_stick"), -2);
}

TEST_F(stick_test, a_spell_the_script_did_not_cast_keeps_its_charge_but_spends_the_turn) {
    exec_lua("keep_charge = 1");
    object_type& staff = stick(DK_STAFF, 3);
    use_staff_until_it_works("a");
    EXPECT_EQ(staff.pval, 3);
    EXPECT_EQ(energy_use, 100);
    object_type& wand = stick(DK_WAND, 4);
    world.keys("b");
    do_cmd_aim_wand();
    EXPECT_EQ(wand.pval, 4);
}

TEST_F(stick_test, an_empty_device_is_marked_empty) {
    object_type& wand = stick(DK_WAND, 0);
    world.keys("a");
    do_cmd_aim_wand();
    EXPECT_TRUE(world.said("The wand has no charges left."));
    EXPECT_TRUE(wand.ident & IDENT_EMPTY);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(stick_test, the_last_charge_of_one_staff_of_three_leaves_a_stack_of_two_and_an_empty_staff) {
    stick(DK_STAFF, 1, 3);
    use_staff_until_it_works("a");
    EXPECT_TRUE(world.said("You unstack your staff."));
    int stacks = 0, empties = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = world.slot(i);
        if (o.tval != TV_STAFF) continue;
        if (o.number == 2 && o.pval == 1) stacks++;
        if (o.number == 1 && o.pval == 0) empties++;
    }
    EXPECT_EQ(stacks, 1);
    EXPECT_EQ(empties, 1);
    EXPECT_TRUE(world.said("You have 0 charges remaining."));
}

// Regression: with a full pack the unstacked staff had no slot, and the charges were reported for an
// unrelated floor object 1. The staff now drops at the player's feet and is the one reported.
TEST_F(stick_test, a_staff_unstacked_into_a_full_pack_drops_at_the_players_feet) {
    s16 other = world.drop_here(DK_BOLT);
    o_list[other].iy = o_list[other].ix = 2; // floor object 1 lies elsewhere
    cave_grid[5][5].o_idx = 0, cave_grid[2][2].o_idx = other;
    stick(DK_STAFF, 1, 3);
    for (int i = 1; i <= INVEN_PACK; i++) {
        object_type& o = world.slot(i);
        object_prep(&o, DK_BOLT);
        o.to_h = static_cast<s16>(i); // distinct, so nothing merges
    }
    pack_item_count = INVEN_PACK + 1;
    use_staff_until_it_works("a");
    EXPECT_EQ(world.slot(0).number, 2);
    s16 here = cave_grid[player->py][player->px].o_idx;
    ASSERT_NE(here, 0);
    EXPECT_EQ(o_list[here].tval, TV_STAFF);
    EXPECT_EQ(o_list[here].pval, 0);
    EXPECT_TRUE(world.said("There are 0 charges remaining."));
}

TEST_F(stick_test, a_wand_stack_shares_its_charges_and_is_never_split) {
    object_type& wands = stick(DK_WAND, 6, 2);
    world.keys("a");
    do_cmd_aim_wand();
    EXPECT_EQ(wands.number, 2);
    EXPECT_EQ(wands.pval, 5);
    EXPECT_FALSE(world.said("You unstack your staff."));
}

TEST_F(stick_test, refusals_take_no_time) {
    s16 pile = world.drop_here(DK_STAFF, 2);
    o_list[pile].pval = 3;
    world.keys("-");
    do_cmd_use_staff();
    EXPECT_TRUE(world.said("You must first pick up the staffs."));
    EXPECT_EQ(o_list[pile].pval, 3);
    player->antimagic = 10;
    stick(DK_WAND, 3);
    do_cmd_aim_wand();
    EXPECT_TRUE(world.said("Your anti-magic field disrupts any magic attempts."));
    EXPECT_EQ(energy_use, 0);
}

TEST_F(stick_test, without_the_modules_scripts_nothing_is_cast_and_no_charge_spent) {
    exec_lua("spell_chance = nil; activate_stick = nil");
    object_type& wand = stick(DK_WAND, 3);
    world.keys("a");
    do_cmd_aim_wand();
    EXPECT_EQ(wand.pval, 3);
    EXPECT_EQ(energy_use, 100);
}

} // namespace
