// Body parts and the equipment slots they give; what no longer fits comes off.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <set>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/player_info.h"
#include "player/body_parts.h"
#include "player/player_type.h"

namespace {

// Checks that calc_body gives a body the right equipment slots and takes off what sits in a slot
// the body lacks. Each test changes one source of parts, such as the class, a form, mimic flags, a
// hook or a monster race, then calls calc_body and reads player->body_slots. That array is indexed
// from INVEN_WIELD and holds each slot's kind, 0 for no slot. The Lua function resolve_mimic_name
// answers which form number is the bear, so SetUp defines it after the world starts and TearDown
// removes it before the world stops.
class body_parts : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        exec_lua("function resolve_mimic_name(name) if name == 'Bear' then return 3 end return 0 end");
    }
    void TearDown() override {
        clear_hook_lists();
        exec_lua("resolve_mimic_name = nil");
        player_world_stop();
        shown_stop();
    }
    // The slots that exist, each with its kind.
    static std::set<std::pair<int, int>> slots() {
        std::set<std::pair<int, int>> s;
        for (int i = 0; i < INVEN_EQUIP_COUNT; i++)
            if (player->body_slots[i]) s.insert({INVEN_WIELD + i, player->body_slots[i]});
        return s;
    }
};

TEST_F(body_parts, TheOwnBodyGivesOneSlotOfEachPartItHas) {
    calc_body();
    // The sets are compared whole, so a surplus slot fails the test as surely as a missing one.
    // Numbers left out, such as 25, 30 or 40, are slots for second and further parts.
    const std::set<std::pair<int, int>> expected = {
        {24, INVEN_WIELD}, {27, INVEN_BOW},  {28, INVEN_RING},  {29, INVEN_RING}, {34, INVEN_NECK},
        {36, INVEN_LITE},  {37, INVEN_BODY}, {38, INVEN_OUTER}, {39, INVEN_ARM},  {42, INVEN_HEAD},
        {44, INVEN_HANDS}, {47, INVEN_FEET}, {49, INVEN_CARRY}, {50, INVEN_AMMO}, {51, INVEN_TOOL},
    };
    EXPECT_EQ(slots(), expected);
}

TEST_F(body_parts, TwoArmsGiveTwoShieldAndGloveSlotsAndTheThirdShieldComesOff) {
    cp_ptr->body_parts[BODY_ARMS] = 1;
    // Put straight into the third arm slot before calc_body runs, so that calc_body itself has to
    // find it there and move it.
    world_wear(41, 34, 1, 60);
    calc_body();
    const auto s = slots();
    for (int slot : {39, 40, 44, 45})
        EXPECT_TRUE(s.count({slot, slot < 44 ? INVEN_ARM : INVEN_HANDS})) << slot;
    EXPECT_EQ(player->body_slots[41 - INVEN_WIELD], 0);
    EXPECT_EQ(player->inventory_real[41].k_idx, 0);
    // The pack was empty, so the shield lands in its first place; the tval shows that it was moved
    // and not destroyed.
    EXPECT_EQ(player->inventory_real[0].tval, 34);
}

TEST_F(body_parts, TheBearFormLosesArmsAndLegsAndWhatIsWornThere) {
    world_wear(INVEN_ARM, 34, 1, 60);
    world_wear(INVEN_HANDS, 31, 1, 10);
    world_wear(INVEN_FEET, 30, 1, 20);
    player->mimic_form = 3;
    calc_body();
    for (int slot : {INVEN_ARM, INVEN_HANDS, INVEN_FEET, INVEN_TOOL}) {
        EXPECT_EQ(player->body_slots[slot - INVEN_WIELD], 0) << slot;
        EXPECT_EQ(player->inventory_real[slot].k_idx, 0) << slot;
    }
    for (int pack = 0; pack < 3; pack++)
        EXPECT_NE(player->inventory_real[pack].k_idx, 0) << pack;
}

TEST_F(body_parts, NoFormIsNotTheBearFormWhenTheModuleHasNoSuchForm) {
    // With no such form the answer is 0, the same number as being in no form. A bare comparison of
    // the two would take the arms from every unchanged player.
    exec_lua("function resolve_mimic_name(name) return 0 end");
    calc_body();
    EXPECT_EQ(player->body_slots[INVEN_ARM - INVEN_WIELD], INVEN_ARM);
}

TEST_F(body_parts, MimicArmsAddAWeaponAndAnArmAndMimicLegsALeg) {
    player->mimic_flags = MIMIC_ARMS | MIMIC_LEGS;
    calc_body();
    const auto s = slots();
    for (auto slot : {std::pair{24, INVEN_WIELD},
                      {25, INVEN_WIELD},
                      {39, INVEN_ARM},
                      {40, INVEN_ARM},
                      {44, INVEN_HANDS},
                      {45, INVEN_HANDS},
                      {47, INVEN_FEET},
                      {48, INVEN_FEET}})
        EXPECT_TRUE(s.count(slot)) << slot.first;
    EXPECT_FALSE(s.count({26, INVEN_WIELD}));
}

bool many_fingers(const char*) {
    player->extra_body_parts[BODY_FINGER] = 10;
    player->extra_body_parts[BODY_HEAD] = -5;
    return false;
}

TEST_F(body_parts, PartsFromScriptsAreHeldToWhatABodyMayHave) {
    add_hook(HOOK_BODY_PARTS, many_fingers, "fingers");
    calc_body();
    // Ring slots run from 28 to 33 and the neck is 34, so ten more fingers must stop at six rings
    // or they would run into the next kind.
    for (int slot = 28; slot <= 33; slot++)
        EXPECT_EQ(player->body_slots[slot - INVEN_WIELD], INVEN_RING);
    EXPECT_EQ(player->body_slots[INVEN_HEAD - INVEN_WIELD], 0);
    // The neck slot goes with the head, so a head count pushed below zero takes both away.
    EXPECT_EQ(player->body_slots[INVEN_NECK - INVEN_WIELD], 0);
}

TEST_F(body_parts, AMonsterBodyHasItsRacesParts) {
    player->body_monster = WORLD_RACE_NO_WEAPONS;
    world_wear(INVEN_WIELD, 23, 1, 100);
    calc_body();
    const std::set<std::pair<int, int>> expected = {{47, INVEN_FEET}, {48, INVEN_FEET}};
    EXPECT_EQ(slots(), expected);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 0);
}

} // namespace
