// Slays and brands against a monster's race, their lore, and the words of a hit.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

#include <set>
#include <string>

#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/melee_damage.h"
#include "player/player_type.h"

namespace {

// Calls slay_brand_damage and damage_words directly, with no attack rolled first. The weapon's
// flags are weighed against the flags of the rat's race in r_info, so a test sets both sides and
// reads back the damage, the special marks or the lore gathered in r_flags3. SetUp clears the race
// flags, so that only what a test sets can raise or block a multiplier. The words of a hit depend
// on the player's sanity and, for a mad character, on a file written to a temporary library.
struct melee_damage : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    s16 m = 0;
    object_type weapon{};
    void SetUp() override {
        shown_start();
        m = world.add(rat, 5, 5);
        m_list[m].ml = 1;
        weapon.k_idx = 1, weapon.tval = TV_SWORD, weapon.number = 1;
        r_info[rat].flags3 = r_info[rat].flags9 = 0;
        r_info[rat].r_flags3 = 0;
    }
    void TearDown() override { shown_stop(); }
};

// f1 and f5 go to the weapon, race3 and race9 to the race's flags3 and flags9. The damage passed
// in is 10, so an expected 30 means a multiplier of three.
struct slay_case {
    const char* name;
    u32 f1, f5, race3, race9;
    int tval, expected;
};

TEST_F(melee_damage, TheBestMultiplierCounts) {
    const slay_case cases[] = {
        {"no slay", 0, 0, RF3_ANIMAL, 0, TV_SWORD, 10},
        {"slay animal", TR1_SLAY_ANIMAL, 0, RF3_ANIMAL, 0, TV_SWORD, 20},
        {"slay and kill: the higher", TR1_SLAY_DRAGON | TR1_KILL_DRAGON, 0, RF3_DRAGON, 0, TV_SWORD, 50},
        {"kill undead", 0, TR5_KILL_UNDEAD, RF3_UNDEAD, 0, TV_HAFTED, 50},
        {"slay of another race", TR1_SLAY_ORC, 0, RF3_ANIMAL, 0, TV_SWORD, 10},
        {"fire brand", TR1_BRAND_FIRE, 0, 0, 0, TV_SWORD, 30},
        {"fire brand, immune", TR1_BRAND_FIRE, 0, RF3_IM_FIRE, 0, TV_SWORD, 10},
        {"fire brand, susceptible", TR1_BRAND_FIRE, 0, RF3_SUSCEP_FIRE, 0, TV_AXE, 60},
        {"acid brand, susceptible", TR1_BRAND_ACID, 0, 0, RF9_SUSCEP_ACID, TV_ARROW, 60},
        {"a light is no weapon", TR1_SLAY_ANIMAL, 0, RF3_ANIMAL, 0, TV_LITE, 10},
    };
    // Each row overwrites every flag it uses, so nothing carries over. Multipliers neither add nor
    // stack: slay and kill dragon together give 50, the same five times that kill undead gives
    // alone.
    for (const slay_case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon.art_flags1 = c.f1, weapon.art_flags5 = c.f5, weapon.tval = byte(c.tval);
        r_info[rat].flags3 = c.race3, r_info[rat].flags9 = c.race9;
        u32 special = 0;
        EXPECT_EQ(slay_brand_damage(&weapon, 10, &m_list[m], &special), c.expected);
    }
}

TEST_F(melee_damage, ASeenMonsterTeachesItsRaceFlags) {
    weapon.art_flags1 = TR1_SLAY_ANIMAL | TR1_BRAND_FIRE;
    r_info[rat].flags3 = RF3_ANIMAL | RF3_IM_FIRE;
    u32 special = 0;
    slay_brand_damage(&weapon, 10, &m_list[m], &special);
    // The immunity is learned too, although it is what stops the fire brand from counting.
    EXPECT_EQ(r_info[rat].r_flags3 & (RF3_ANIMAL | RF3_IM_FIRE), RF3_ANIMAL | RF3_IM_FIRE);
    r_info[rat].r_flags3 = 0;
    m_list[m].ml = 0;
    slay_brand_damage(&weapon, 10, &m_list[m], &special);
    EXPECT_EQ(r_info[rat].r_flags3, 0u);
}

TEST_F(melee_damage, PoisonAndWoundingMarkTheBlow) {
    weapon.art_flags1 = TR1_BRAND_POIS;
    weapon.art_flags5 = TR5_WOUNDING;
    r_info[rat].flags9 = RF9_SUSCEP_POIS;
    int poisoned = 0, wounded = 0;
    // The marks are drawn at random, so they are counted over 200 blows and held to loose bounds.
    // The damage is the same each time: six times 10 for poison on a susceptible race.
    for (int i = 0; i < 200; i++) {
        u32 special = 0;
        EXPECT_EQ(slay_brand_damage(&weapon, 10, &m_list[m], &special), 60);
        poisoned += (special & BLOW_SPECIAL_POISON) != 0;
        wounded += (special & BLOW_SPECIAL_WOUND) != 0;
    }
    EXPECT_GT(poisoned, 170);
    EXPECT_GT(wounded, 60);
    EXPECT_LT(wounded, 140);
}

TEST_F(melee_damage, TheWordsGrowWithTheShareOfHitPoints) {
    // Full sanity selects the ordinary words instead of the module's file.
    player->msane = player->csane = 100;
    const std::pair<int, const char*> cases[] = {
        {0, "You scratch %s."},  {4, "You scratch %s."},   {5, "You hit %s."},       {30, "You wound %s."},
        {60, "You cripple %s."}, {95, "You demolish %s."}, {400, "You demolish %s."}};
    for (auto [percent, words] : cases) {
        char out[80];
        // The text keeps its %s, which is left for the monster's name. The rows 4 and 5 pin a
        // boundary between words, and 400 shows that a share above 100 still gets the strongest
        // ones.
        damage_words(percent, out, sizeof(out));
        EXPECT_STREQ(out, words) << percent;
    }
}

// A mad character's words come from the module's files; a line that is no plain "%s" format is refused.
TEST_F(melee_damage, AnInsaneCharacterSpeaksTheModulesWords) {
    temp_lib lib;
    // The 2 matches the two lines after it. One has an extra %d and the other a %n, so both are
    // refused and the built-in words must appear.
    lib.write("file/dam_xxx.txt", "2\nYou %d %s.\nYou %s%n.\n");
    lib.use();
    player->msane = 100, player->csane = 0;
    const std::set<std::string> none = {"You tickle %s.", "You brush %s.", "You tap %s, and giggle.",
                                        "You nudge %s politely."};
    for (int i = 0; i < 20; i++) {
        char out[80];
        damage_words(0, out, sizeof(out));
        EXPECT_TRUE(none.count(out)) << out;
        damage_words(100, out, sizeof(out));
        EXPECT_STREQ(out, "You demolish %s.");
    }
}

} // namespace
