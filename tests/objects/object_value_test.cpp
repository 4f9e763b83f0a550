// Object values against hand-computed figures.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gamedata/monster_info.h"
#include "magic/spell_tables.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "support/object_fixture.h"

namespace {

// Compares object_value and object_flag_value with figures worked out by hand. SetUp fills small
// kind, ego, race and spell tables with round numbers and points the game's globals at them, so
// each expected price can be traced to a few inputs. The rows of the value table build their
// object only when they run, and some of them change the shared kind table as they do so. The loop
// therefore resets the entries that later rows rely on.
enum { K_SWORD = 1, K_RING, K_POTION, K_WAND, K_EGG, K_ARROW, K_ROBE, K_STAFF, K_COUNT };

struct object_value_test : testing::Test {
    object_fixture world{10, K_COUNT, 3, 2};
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(3);
    std::vector<monster_race> races = std::vector<monster_race>(2);
    spell_type spells[2] = {};
    // These initialisers run when the fixture is constructed, before SetUp redirects the globals,
    // so they hold the real tables and limits.
    ego_item_type* saved_e = e_info;
    u16 saved_max_e = max_e_idx;
    monster_race* saved_r = r_info;
    u16 saved_max_r = max_r_idx;
    spell_type* saved_spells = spell_info;
    s16 saved_max_spells = max_spells;

    void SetUp() override {
        auto kind = [&](int k, byte tval, s32 cost, byte dd = 0, byte ds = 0) {
            world.kinds[k].tval = tval, world.kinds[k].cost = cost, world.kinds[k].dd = dd,
            world.kinds[k].ds = ds;
        };
        kind(K_SWORD, TV_SWORD, 300, 2, 5);
        kind(K_RING, TV_RING, 1000);
        world.kinds[K_RING].flags1 = TR1_SPEED;
        kind(K_POTION, TV_POTION, 40);
        kind(K_WAND, TV_WAND, 100);
        kind(K_EGG, TV_EGG, 10);
        kind(K_ARROW, TV_ARROW, 1, 1, 9);
        kind(K_ROBE, TV_SOFT_ARMOR, 0);
        kind(K_STAFF, TV_STAFF, 200);
        egos[1].cost = 1500;
        egos[2].cost = 0; // a bad ego
        e_info = egos.data(), max_e_idx = 3;
        races[1].level = 10;
        r_info = races.data(), max_r_idx = 2;
        spells[1].skill_level = 30;
        spell_info = spells, max_spells = 2;
    }
    // The globals point into vectors and an array owned by this fixture, so they must be put back
    // before it is destroyed or they would dangle.
    void TearDown() override {
        e_info = saved_e, max_e_idx = saved_max_e;
        r_info = saved_r, max_r_idx = saved_max_r;
        spell_info = saved_spells, max_spells = saved_max_spells;
    }
    object_type make(int k, bool known = true) {
        object_type o;
        object_prep(&o, k);
        // This marks the object itself as identified and leaves the kind's aware flag alone; rows
        // about awareness set that separately.
        if (known) o.ident |= IDENT_KNOWN;
        return o;
    }
};

TEST_F(object_value_test, values_of_fixture_objects) {
    struct {
        const char* what;
        std::function<object_type()> object;
        s32 value;
    } cases[] = {
        {"known cursed sword",
         [&] {
             object_type o = make(K_SWORD);
             o.ident |= IDENT_CURSED;
             return o;
         },
         0},
        {"sensed cursed",
         [&] {
             object_type o = make(K_SWORD, false);
             o.ident |= IDENT_SENSE | IDENT_CURSED;
             return o;
         },
         0},
        {"unsensed, kind aware",
         [&] {
             // Awareness of the kind gives an unidentified sword its base cost of 300. The flag
             // stays set in the shared table, and the loop clears it so that the unaware row still
             // yields 0.
             world.kinds[K_SWORD].aware = TRUE;
             return make(K_SWORD, false);
         },
         300},
        {"unsensed, kind unaware", [&] { return make(K_SWORD, false); }, 0},
        {"unaware ring", [&] { return make(K_RING, false); }, 45},
        {"unaware potion", [&] { return make(K_POTION, false); }, 20},
        {"unaware wand", [&] { return make(K_WAND, false); }, 50},
        {"egg of a level-10 race",
         [&] {
             // For an egg, pval2 selects the race. The level-10 race brings 1100, against 100 for
             // an index past the table, which must not be used to read it.
             object_type o = make(K_EGG, false);
             o.pval2 = 1;
             return o;
         },
         1100},
        {"egg of a race past the table",
         [&] {
             object_type o = make(K_EGG, false);
             o.pval2 = 77;
             return o;
         },
         100},
        {"known sword +3 +4",
         [&] {
             // 300 for the kind plus 100 for each of the 3 + 4 points of bonus makes 1000.
             object_type o = make(K_SWORD);
             o.to_h = 3, o.to_d = 4;
             return o;
         },
         1000},
        {"extra dice",
         [&] {
             // One die more than the kind's 2d5 adds 500, which fits 1 extra die * 5 sides * 100.
             object_type o = make(K_SWORD);
             o.to_h = 3, o.to_d = 4, o.dd = 3;
             return o;
         },
         1500},
        {"suffix ego",
         [&] {
             // The ego's cost of 1500 comes on top of the 1000 for the same sword without it.
             object_type o = make(K_SWORD);
             o.to_h = 3, o.to_d = 4, o.name2 = 1;
             return o;
         },
         2500},
        {"bad ego",
         [&] {
             // One worthless ego is enough: the second one costs 0, so the 1500 of the first does
             // not count either.
             object_type o = make(K_SWORD);
             o.name2 = 1, o.name2b = 2;
             return o;
         },
         0},
        {"ego with its own flags",
         [&] {
             // The three flags add 4850 to the 2500 of the plain suffix ego.
             object_type o = make(K_SWORD);
             o.to_h = 3, o.to_d = 4, o.name2 = 1;
             o.art_flags1 = TR1_BRAND_FIRE, o.art_flags2 = TR2_RES_FIRE, o.art_flags3 = TR3_IGNORE_FIRE;
             return o;
         },
         7350},
        {"fixed artifact",
         [&] {
             // The artifact's cost replaces the sword's 300 and is not added to it.
             world.artifacts[1].cost = 9000;
             object_type o = make(K_SWORD);
             o.name1 = 1;
             return o;
         },
         9000},
        {"worthless artifact",
         [&] {
             object_type o = make(K_SWORD);
             o.name1 = 2;
             return o;
         },
         0},
        {"ring of speed +5",
         [&] {
             // 1000 for the ring plus 150000 for speed, or 30000 for each of the 5 points.
             object_type o = make(K_RING);
             o.pval = 5;
             return o;
         },
         151000},
        {"cursed-looking ring",
         [&] {
             object_type o = make(K_RING);
             o.to_h = -2;
             world.kinds[K_RING].cost = 0;
             return o;
         },
         0},
        {"exploding arrows",
         [&] {
             // The figure fits (1 + (1 + 2) * 5) * 14 = 16 * 14 = 224, so ammunition bonuses weigh
             // far less than a sword's 100 a point.
             object_type o = make(K_ARROW);
             o.to_h = 1, o.to_d = 2, o.pval2 = 1;
             return o;
         },
         224},
        {"kind of cost 0", [&] { return make(K_ROBE); }, 0},
        {"empty spell container",
         [&] {
             // 10 for the kind plus 5000 for being able to hold a spell. The cost has to be raised
             // from 0 first, as the row above shows that a kind of cost 0 is worth nothing.
             object_type o = make(K_ROBE);
             world.kinds[K_ROBE].cost = 10, o.art_flags5 = TR5_SPELL_CONTAIN, o.pval2 = -1;
             return o;
         },
         5010},
        {"staff",
         [&] {
             object_type o = make(K_STAFF);
             // pval3 packs two numbers, 20 in the upper 16 bits and 10 in the lower; the 15 in the
             // sum below is their midpoint. pval2 selects spell 1, whose skill_level gives the 30.
             o.pval2 = 1, o.pval3 = (20 << 16) + 10, o.pval = 4;
             return o;
         },
         // 200 * 30 = 6000; * 15 = 90000; / 6 = 15000; + (750 * 4)
         18000},
        {"wand share of an emptied stack",
         [&] {
             object_type o = make(K_WAND);
             // The charge part is divided by the number of wands, so a count of 0 has to be
             // treated as 1 to avoid dividing by zero.
             o.pval2 = 1, o.pval3 = (20 << 16) + 10, o.pval = 4, o.number = 0;
             return o;
         },
         // 100 * 30 * 15 / 6 = 7500; + 375 * 4 / 1
         9000},
        {"discount",
         [&] {
             // The discount is rounded down before it is subtracted: 1234 * 20 / 100 = 246,
             // leaving 988. Taking 80 percent directly would give 987.
             world.kinds[K_POTION].cost = 1234;
             world.kinds[K_POTION].aware = TRUE;
             object_type o = make(K_POTION, false);
             o.discount = 20;
             return o;
         },
         988},
        {"huge speed stays in range",
         [&] {
             // At 30000 a point, 100000 points come to 3000000000, more than an s32 can hold, so
             // the result stops at 2147483647.
             object_type o = make(K_RING);
             o.pval = 100000;
             return o;
         },
         2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what earlier rows did to the kind table. Without the second reset, the ring row
        // that sets the cost to 0 would also make the huge speed ring worthless.
        world.kinds[K_SWORD].aware = FALSE;
        world.kinds[K_RING].cost = 1000;
        object_type o = c.object();
        EXPECT_EQ(object_value(&o), c.value);
    }
}

// The potion kind has no flags of its own in this fixture, so the result comes from the record's
// flags alone. Prices can go below zero, as for fire sensitivity, but a speed penalty of -3 yields
// 0 rather than a negative amount.
TEST_F(object_value_test, flag_prices) {
    struct {
        u32 f1, f2, f3, esp;
        s32 plusses;
        s32 value;
    } cases[] = {
        {TR1_STR | TR1_CHR, 0, 0, 0, 2, 2500}, {TR1_SPEED, 0, 0, 0, 3, 17500},
        {TR1_SPEED, 0, 0, 0, -3, 0},           {0, TR2_SENS_FIRE, 0, 0, 0, -100},
        {0, 0, TR3_TELEPORT, 0, 0, 250},       {0, 0, 0, ESP_ORC | ESP_EVIL | ESP_ALL, 0, 37500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f1 << "/" << c.f2 << "/" << c.f3 << "/" << c.esp);
        object_type o = make(K_POTION);
        o.art_flags1 = c.f1, o.art_flags2 = c.f2, o.art_flags3 = c.f3, o.art_esp = c.esp;
        EXPECT_EQ(object_flag_value(&o, c.plusses), c.value);
    }
    object_type cursed = make(K_POTION);
    cursed.art_flags3 = TR3_TELEPORT;
    // The same flag changes sign with the curse: teleportation is worth 250 on an ordinary object
    // and -7500 on a cursed one.
    cursed.ident |= IDENT_CURSED;
    EXPECT_EQ(object_flag_value(&cursed, 0), -7500);
    // A temporary object has no flag value at all, so the -7500 disappears too.
    cursed.art_flags5 = TR5_TEMPORARY;
    EXPECT_EQ(object_flag_value(&cursed, 0), 0);
    object_type named = make(K_POTION);
    // With art_name set, xtra2 selects an activation that is priced on top of the flags. The
    // expected sum is left in two parts to keep the 17500 for it visible.
    named.art_name = 1, named.art_flags3 = TR3_ACTIVATE, named.xtra2 = 69;
    EXPECT_EQ(object_flag_value(&named, 0), 100 + 17500);
}

} // namespace
