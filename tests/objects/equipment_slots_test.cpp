// Where objects are worn, free slots of a body part, and the slot texts.
#include <gtest/gtest.h>

#include "foundation/hooks.h"
#include "objects/equipment_slots.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/prepared_object.h"

namespace {

// These index world.kinds, and SetUp's table is read by the same numbers, so the order here and
// the order of its rows must agree: K_SLING is 5 and takes row 5, {TV_BOW, 2}. Kind 0 stays blank.
enum { K_SWORD = 1, K_BOOTS, K_ARROW, K_BOW, K_SLING, K_RING, K_POTION, K_COUNT };

// Each test starts from bare slots, a small known body and no hooks. Objects are put straight into
// the player's slots with wear, and the slot functions are then asked about that state.
struct equipment_slots_test : testing::Test {
    object_fixture world{10, K_COUNT};
    void SetUp() override {
        // The bow and the sling share a tval and differ only in sval, 13 against 2, which is what
        // lets the arrow test tell a fitting launcher from a wrong one.
        byte tvals[K_COUNT][2] = {{0, 0},       {TV_SWORD, 17}, {TV_BOOTS, 2}, {TV_ARROW, 1},
                                  {TV_BOW, 13}, {TV_BOW, 2},    {TV_RING, 31}, {TV_POTION, 1}};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = tvals[k][0], world.kinds[k].sval = tvals[k][1];
        // The player is global, so an object left in a slot would change which slot counts as
        // free.
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        // A body with two weapon arms, two fingers and no feet.
        for (auto& b : player->body_slots)
            b = 0;
        body(INVEN_WIELD, 2);
        body(INVEN_BOW, 1);
        body(INVEN_RING, 2);
        body(INVEN_AMMO, 1);
        clear_hook_lists();
    }
    void TearDown() override {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        clear_hook_lists();
    }
    // Entries of body_slots count from INVEN_WIELD, which is slot 24. For the rings at slot 28, a
    // count of 2 fills entries 4 and 5 with the value 28.
    static void body(int kind, int count) {
        for (int i = 0; i < count; i++)
            player->body_slots[kind + i - INVEN_WIELD] = static_cast<byte>(kind);
    }
    object_type make(int k, int number = 1) { return prepared_object(k, number, true); }
    // Writes the slot directly, replacing what was there, without going through any wearing
    // command.
    void wear(int slot, int k, int number = 1) { player->inventory_real[slot] = make(k, number); }
};

TEST_F(equipment_slots_test, free_slots_of_a_body_part) {
    EXPECT_EQ(get_slot(INVEN_WIELD), 24);
    wear(24, K_SWORD);
    EXPECT_EQ(get_slot(INVEN_WIELD), 25);
    wear(25, K_SWORD);
    EXPECT_EQ(get_slot(INVEN_WIELD), 24); // all taken: the first is replaced
    // No entry of this body names the feet, so there is no slot to give, not even one to replace.
    EXPECT_EQ(get_slot(INVEN_FEET), -1);
    EXPECT_EQ(get_slot(INVEN_RING), 28);
}

TEST_F(equipment_slots_test, where_objects_go) {
    object_type boots = make(K_BOOTS), ring = make(K_RING), potion = make(K_POTION), sword = make(K_SWORD);
    EXPECT_EQ(wield_slot(&boots), -1);
    // The ideal slot is where the object belongs by its type, so boots get INVEN_FEET although
    // this body has no feet and the plain call answers -1.
    EXPECT_EQ(wield_slot_ideal(&boots, true), INVEN_FEET);
    EXPECT_EQ(wield_slot(&ring), INVEN_RING);
    EXPECT_EQ(wield_slot(&potion), -1);
    EXPECT_EQ(wield_slot(&sword), INVEN_WIELD);
}

TEST_F(equipment_slots_test, arrows_need_a_bow_or_a_quiver_stack) {
    object_type arrows = make(K_ARROW, 20);
    EXPECT_EQ(wield_slot(&arrows), -1);
    EXPECT_EQ(wield_slot_ideal(&arrows, true), INVEN_AMMO);
    // A launcher is now worn, but a sling does not fire arrows, so the answer must stay -1.
    wear(INVEN_BOW, K_SLING);
    EXPECT_EQ(wield_slot(&arrows), -1);
    wear(INVEN_BOW, K_BOW);
    EXPECT_EQ(wield_slot(&arrows), INVEN_AMMO);
    // With the bow gone, only the stack already in the quiver can let the arrows in: 79 + 20 = 99
    // fits, while 80 + 20 = 100 does not.
    object_wipe(&player->inventory_real[INVEN_BOW]);
    wear(INVEN_AMMO, K_ARROW, 79);
    EXPECT_EQ(wield_slot(&arrows), INVEN_AMMO); // joins the quiver's stack (the slot is then taken)
    wear(INVEN_AMMO, K_ARROW, 80);
    EXPECT_EQ(wield_slot(&arrows), -1); // the quiver would reach 100
}

s32 hook_slot;
// Stands in for a script: it leaves its answer in the first hook result and returns true to show
// that it gave one.
bool choose_slot(const char*) {
    hook_results[0].set_int(hook_slot);
    return true;
}

// A script's answer overrides every rule, but only a real slot (or -1) is taken from it.
TEST_F(equipment_slots_test, a_script_chooses_the_slot) {
    add_hook(HOOK_WIELD_SLOT, choose_slot, "slots");
    object_type potion = make(K_POTION);
    // The rules alone give a potion -1, so INVEN_NECK can only come from the script, and this body
    // has no neck either. 3 is a pack slot and 52 lies just past the last worn slot, 51, so both
    // are turned into -1.
    for (s32 answer : {INVEN_NECK, -1, 3, 52, 9999}) {
        SCOPED_TRACE(answer);
        hook_slot = answer;
        s32 expected = (answer == -1 || (answer >= 24 && answer <= 51)) ? answer : -1;
        EXPECT_EQ(wield_slot(&potion), expected);
        EXPECT_EQ(wield_slot_ideal(&potion, true), expected);
    }
}

TEST_F(equipment_slots_test, slot_texts) {
    // The texts go by slot number and not by the body: slot 35 has its neck title although this
    // body has none.
    struct {
        int slot;
        const char* title;
        const char* use;
    } cases[] = {
        {24, "Wielding", "attacking monsters with"},     {26, "Wielding", "attacking monsters with"},
        {27, "Shooting", "shooting missiles with"},      {33, "On finger", "wearing on your finger"},
        {35, "Around neck", "wearing around your neck"}, {36, "Light source", "using to light the way"},
        {37, "On body", "wearing on your body"},         {38, "About body", "wearing on your back"},
        {41, "On arm", "wearing on your arm"},           {43, "On head", "wearing on your head"},
        {46, "On hands", "wearing on your hands"},       {48, "On feet", "wearing on your feet"},
        {49, "Symbiote", "in symbiosis with"},           {50, "Quiver", "carrying in your pack"},
        {51, "Using", "carrying in your pack"},          {3, "In pack", "carrying in your pack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_STREQ(slot_title(c.slot), c.title);
        EXPECT_STREQ(describe_slot_use(c.slot), c.use);
    }
}

TEST_F(equipment_slots_test, a_weapon_too_heavy_for_the_strength_is_just_lifted) {
    player->stat_ind[A_STR] = 3; // holds 7 pounds
    wear(24, K_SWORD);
    wear(25, K_SWORD);
    // Both swords weigh the same, yet only slot 24 reports lifting; slot 25 goes on saying
    // Wielding. The launcher slot is judged by its own weight.
    player->inventory_real[24].weight = player->inventory_real[25].weight = 130;
    wear(INVEN_BOW, K_BOW);
    player->inventory_real[INVEN_BOW].weight = 80;
    EXPECT_STREQ(slot_title(24), "Just lifting");
    EXPECT_STREQ(describe_slot_use(24), "just lifting");
    EXPECT_STREQ(slot_title(25), "Wielding");
    EXPECT_STREQ(slot_title(27), "Just holding");
    EXPECT_STREQ(describe_slot_use(27), "just holding");
    player->stat_ind[A_STR] = 30;
    EXPECT_STREQ(slot_title(24), "Wielding");
    // TearDown wipes the objects but not the strength, so it is put back here.
    player->stat_ind[A_STR] = 0;
}

} // namespace
