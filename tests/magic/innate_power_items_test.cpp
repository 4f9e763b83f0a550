// The innate powers and spare effects that work on objects: eating the magic of devices, the
// merchant's appraising and warping, sensing curses, branding the wielded weapon, and the ring test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "gamedata/object_info.h"
#include "magic/power_effects.h"
#include "magic/spare_effects.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/object_value.h"
#include "player/player_type.h"
#include "player/power_numbers.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Each test builds objects from the fixture's small kind table in real inventory slots, queues the
// keys the prompts will read, runs a power or effect, then checks the object, the player and the
// message lines. The numbers below are kind indexes; SetUp gives those kinds the level, cost or
// tval a test relies on. The player, the ego table and the random generator are globals, so SetUp
// and TearDown bracket every test. Inside a test, a loop over cases has to rebuild its object and,
// where it reads messages, clear them.
constexpr int WAND = 4, STAFF = 5, ROD = 6, CHEST = 7, GEM = 2, SWORD = 3;

struct power_items : testing::Test {
    object_fixture world{20, 8};
    headless_session session;
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(100);
    // Saved at construction, before a test can call use_egos, so that TearDown has the former
    // table to put back.
    ego_item_type* saved_egos = e_info;
    u16 saved_max_egos = max_e_idx;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        world.kinds[GEM].cost = 500;
        world.kinds[GEM].level = 40;
        world.kinds[SWORD].tval = TV_SWORD;
        world.kinds[WAND].tval = TV_WAND;
        world.kinds[WAND].level = 100;
        world.kinds[STAFF].tval = TV_STAFF;
        world.kinds[STAFF].level = 10;
        world.kinds[ROD].tval = TV_ROD_MAIN;
        world.kinds[CHEST].tval = TV_CHEST;
        world.kinds[CHEST].level = 5;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = 118;
        player->lev = 40;
        player->mhp = player->chp = 300;
        player->msp = 200;
        player->csp = 10;
        player->py = player->px = 5;
        // With Rand_quick off, draws come from the state seeded on the next line, so random
        // outcomes repeat from run to run.
        Rand_quick = FALSE;
        rand_seed_state(3);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so e_info stops pointing into egos while
        // that vector still exists.
        e_info = saved_egos;
        max_e_idx = saved_max_egos;
        Rand_quick = TRUE;
        player_record_wipe();
        shown_stop();
    }
    // Returns the inventory slot itself, so a later carry to the same slot rewrites the object
    // behind earlier pointers. The count is narrowed to a byte and must stay within 0 to 255.
    object_type* carry(int slot, int k_idx, int number = 1) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        o->number = byte(number);
        return o;
    }
    // The direction and repeat buffer are cleared so that no answer left by an earlier use
    // replaces a typed key, and the keys are queued first because the power reads them while it
    // runs. A refused power must return true as well, as the level 29 case shows. A failed
    // assertion leaves only this helper, not the calling test.
    void use(int power, const std::string& keys) {
        command_dir = 0;
        repeat_reset();
        test_keys::type_each(session.backend, keys);
        ASSERT_TRUE(power_effect(power));
    }
    static bool said(const std::string& text) {
        std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Takes the vector's present storage and size, so a test that resizes egos has to do so before
    // this call.
    void use_egos() {
        e_info = egos.data();
        max_e_idx = u16(egos.size());
    }
};

TEST_F(power_items, eating_magic_drains_devices_into_the_mana_pool) {
    struct drain_case {
        int kind, pval, timeout, csp_after;
        const char* message;
    };
    // A device gives charges times kind level: the staff adds 5 x 10 = 50 to the 10 already there,
    // making 60. A charging rod gives its timeout, 10 + 30 = 40. The pool stops at msp, 200, and
    // an empty device leaves it at 10.
    const drain_case cases[] = {
        // 1000 charges of a level-100 wand: 100000 points overflowed the 16-bit pool before the cap.
        {WAND, 1000, 0, 200, nullptr},
        {STAFF, 5, 0, 60, nullptr},
        {STAFF, 0, 0, 10, "There's no energy there to absorb!"},
        {ROD, 0, 30, 40, nullptr},
        {ROD, 0, 0, 10, "You can't absorb energy from a discharged rod."},
    };
    for (const drain_case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.pval + c.timeout);
        shown_clear();
        player->csp = 10;
        object_type* o = carry(0, c.kind);
        o->pval = c.pval;
        o->timeout = s16(c.timeout);
        use(PWR_EAT_MAGIC, "a");
        EXPECT_EQ(player->csp, c.csp_after);
        // Holds for the refused rows too: a device with nothing to give still ends marked empty.
        EXPECT_EQ(player->inventory_real[0].pval, 0);
        EXPECT_EQ(player->inventory_real[0].timeout, 0);
        EXPECT_TRUE(player->inventory_real[0].ident & IDENT_EMPTY);
        if (c.message) {
            EXPECT_TRUE(said(c.message));
        }
    }
}

TEST_F(power_items, the_merchant_appraises_into_the_inscription) {
    object_type* o = carry(0, GEM);
    const std::string worth = std::to_string(object_value(o)) + " au";
    use(PWR_MERCHANT, "aa");
    ASSERT_NE(o->note, 0);
    EXPECT_EQ(quark_str(o->note), worth);
    // The capital letter reaches the same appraisal, and the second result is appended after a
    // space instead of replacing the first.
    use(PWR_MERCHANT, "Aa");
    EXPECT_EQ(quark_str(o->note), worth + " " + worth);
}

TEST_F(power_items, the_merchant_warps_items_into_a_chest) {
    object_type* chest = carry(0, CHEST);
    chest->sval = 3; // room for six
    carry(1, GEM, 2);
    // The keys pick warping, then the chest in slot a, then the item in slot b; one gem of the two
    // moves.
    use(PWR_MERCHANT, "wab");
    EXPECT_EQ(chest->pval2, 1);
    // The gem's level 40 over the room of six is 6 in whole numbers, stored negative; a positive
    // pval would mean a trapped chest.
    EXPECT_EQ(chest->pval, -(40 / 6));
    EXPECT_EQ(player->inventory_real[1].number, 1);
    use(PWR_MERCHANT, "waa");
    EXPECT_TRUE(said("You can't put a chest into itself."));
    EXPECT_TRUE(said("You can't put a chest into another one."));
    EXPECT_EQ(chest->pval2, 1);
}

TEST_F(power_items, the_merchant_identifies_from_level_thirty) {
    object_type* o = carry(0, GEM);
    player->lev = 29;
    use(PWR_MERCHANT, "i"); // refused before the item prompt
    EXPECT_TRUE(said("You need to attain level 30 to use this power."));
    EXPECT_FALSE(o->ident & IDENT_KNOWN);
    player->lev = 30;
    use(PWR_MERCHANT, "Ia");
    EXPECT_TRUE(o->ident & IDENT_KNOWN);
}

TEST_F(power_items, a_chest_that_cannot_take_an_item_says_why) {
    struct chest_case {
        int sval, pval, pval2, level;
        const char* message;
    };
    // A positive pval reads as a trap, and a kind level of 0 as a broken chest. The third row is
    // full because sval 1 has room for only two items and pval2 already counts two.
    const chest_case cases[] = {
        {3, 2, 0, 5, "This chest may be trapped."},
        {3, 0, 0, 0, "This chest is broken."},
        {1, 0, 2, 5, "This chest is full."},
        // A chest of no room, even one claiming fewer than no items, is full: the worth is divided by
        // the room.
        {0, 0, -1, 5, "This chest is full."},
    };
    for (const chest_case& c : cases) {
        SCOPED_TRACE(c.message);
        shown_clear();
        // The level belongs to the kind, so it is changed in the kind table and not on the chest
        // object.
        world.kinds[CHEST].level = byte(c.level);
        object_type* chest = carry(0, CHEST);
        chest->sval = byte(c.sval);
        chest->pval = c.pval;
        chest->pval2 = s16(c.pval2);
        carry(1, GEM);
        use(PWR_MERCHANT, "wab");
        EXPECT_TRUE(said(c.message));
        EXPECT_EQ(player->inventory_real[1].number, 1);
    }
}

TEST_F(power_items, sensing_curses_marks_only_unsensed_cursed_items) {
    object_type* cursed = carry(0, GEM);
    cursed->ident |= IDENT_CURSED;
    object_type* worn = carry(INVEN_BODY, GEM);
    worn->ident |= IDENT_CURSED;
    object_type* sensed = carry(1, GEM);
    sensed->ident |= IDENT_CURSED;
    sensed->sense = 5;
    object_type* plain = carry(2, GEM);
    // No keys are queued because this power asks nothing; it covers the pack and the worn slots in
    // one go.
    use(PWR_DET_CURSE, "");
    EXPECT_EQ(cursed->sense, SENSE_CURSED);
    EXPECT_EQ(worn->sense, SENSE_CURSED);
    EXPECT_EQ(sensed->sense, 5);
    EXPECT_EQ(plain->sense, 0);
}

TEST_F(power_items, branding_refuses_artifacts_egos_and_cursed_weapons) {
    // With 100 egos installed, the ego for brand 3 exists, so only the spoiled weapon can cause
    // the refusal.
    use_egos();
    struct refused_case {
        const char* label;
        void (*spoil)(object_type*);
    };
    const refused_case cases[] = {
        {"artifact", [](object_type* o) { o->name1 = 1; }},
        {"random artifact", [](object_type* o) { o->art_name = 3; }},
        {"ego", [](object_type* o) { o->name2 = 5; }},
        {"second ego", [](object_type* o) { o->name2b = 5; }},
        {"cursed", [](object_type* o) { o->ident |= IDENT_CURSED; }},
        {"nothing wielded", [](object_type* o) { *o = object_type{}; }},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        object_type* o = carry(INVEN_WIELD, SWORD);
        c.spoil(o);
        // Copied after the spoiling, so the comparison shows only what brand_weapon changed.
        const object_type before = *o;
        brand_weapon(3);
        EXPECT_TRUE(said("The Branding failed."));
        EXPECT_EQ(o->name2, before.name2);
        EXPECT_EQ(o->to_h, before.to_h);
    }
}

TEST_F(power_items, branding_gives_the_kinds_ego) {
    use_egos();
    struct brand_case {
        int kind, ego;
    };
    const brand_case cases[] = {{1, 78}, {2, 77}, {3, 97}, {4, 99}, {5, 80}, {6, 67}};
    for (const brand_case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each brand needs a fresh sword, because a weapon that already has an ego is refused.
        object_type* o = carry(INVEN_WIELD, SWORD);
        brand_weapon(c.kind);
        EXPECT_EQ(o->name2, c.ego);
        EXPECT_EQ(o->discount, 100);
    }
    object_type* o = carry(INVEN_WIELD, SWORD);
    brand_weapon(0);
    EXPECT_TRUE(o->name2 == 75 || o->name2 == 76);
}

TEST_F(power_items, branding_with_an_ego_the_module_lacks_fails) {
    // The brands name fixed ego indexes: a module with fewer egos would be read past its table.
    egos.resize(70);
    // Comes after the resize, so the limit is 70 and the ego 78 that brand 1 asks for lies beyond
    // it.
    use_egos();
    object_type* o = carry(INVEN_WIELD, SWORD);
    brand_weapon(1);
    EXPECT_TRUE(said("The Branding failed."));
    EXPECT_EQ(o->name2, 0);
}

TEST_F(power_items, an_artifact_ring_counts_only_in_the_ring_slots) {
    std::fill(std::begin(player->body_slots), std::end(player->body_slots), byte(0));
    // body_slots is indexed from INVEN_WIELD, not from the start of the inventory, hence the
    // subtraction.
    player->body_slots[INVEN_RING - INVEN_WIELD] = INVEN_RING;
    player->body_slots[INVEN_RING + 1 - INVEN_WIELD] = INVEN_RING;
    carry(INVEN_RING + 1, GEM)->name1 = 2;
    carry(INVEN_NECK, GEM)->name1 = 3;
    carry(INVEN_RING, GEM);
    EXPECT_TRUE(wearing_artifact_ring(2));
    EXPECT_FALSE(wearing_artifact_ring(3));
    // Index 0 names no artifact: a plain ring is no match.
    EXPECT_FALSE(wearing_artifact_ring(0));
    player->body_slots[INVEN_RING - INVEN_WIELD] = 0;
    EXPECT_FALSE(wearing_artifact_ring(2)); // the walk stops at the first slot that is no ring slot
}

} // namespace
