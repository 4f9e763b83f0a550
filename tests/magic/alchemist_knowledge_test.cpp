// What an alchemist learns: from egos by their last name word, from artifacts, and at each skill level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/alchemist_knowledge.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/skills.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"

namespace {

// Neither a recipe nor a level is set for this kind below, yet the level tests expect it to be
// known from skill 1 on, so it is learnt by its number and not through the recipe table.
constexpr int FIRST_KIND = 417;

// SetUp() builds small ego, name and recipe tables and points the game's globals at them; the
// tests then teach the alchemist and look at the kinds' know marks, the known egos and the known
// flags. What was learnt is global as well, so it is reset on both sides of each test.
struct alchemist_knowledge_test : testing::Test {
    object_fixture world{10, 430};
    skill_values skills;
    std::vector<alchemist_recipe> recipes;
    // Valid ego numbers run from 0 to 139, so 140 is the first one outside, a boundary used below.
    std::vector<ego_item_type> egos{140};
    std::string names;
    alchemist_recipe* saved_al = al_info;
    u16 saved_max_al = max_al_idx;
    ego_item_type* saved_e = e_info;
    u16 saved_max_e = max_e_idx;
    char* saved_e_name = e_name;
    byte saved_rooms = ironman_rooms;

    void SetUp() override {
        // Offset 0 holds just a terminator, so egos that are never named, such as 137, have an
        // empty name instead of sharing the first real one.
        names.push_back('\0');
        name_ego(7, "of Resist Fire");
        name_ego(20, "of Fire");
        name_ego(21, "of Fire Brand");
        name_ego(18, "of Resist Cold");
        name_ego(101, "of Digging");
        // Ego 21 is left out on purpose, to have a named ego without a recipe.
        for (int e : {7, 20, 18, 101, 137})
            recipes.push_back({.essence = 5, .tval = 1, .sval = byte(e), .qty = 1});
        // Kinds of levels 1, 2 and 9, each with a recipe; kind 30 has none.
        for (auto [k, level] : {std::pair{10, 1}, {11, 2}, {12, 9}, {30, 1}}) {
            world.kinds[size_t(k)].tval = TV_POTION;
            world.kinds[size_t(k)].level = byte(level);
            if (k != 30) recipes.push_back({.essence = 7, .tval = TV_POTION, .sval = byte(k), .qty = 1});
        }
        // The table pointers are taken only after the last push_back and the last name, since
        // growing a vector or string may move its storage.
        al_info = recipes.data(), max_al_idx = u16(recipes.size());
        e_info = egos.data(), max_e_idx = u16(egos.size()), e_name = names.data();
        alchemist_knowledge_reset();
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        alchemist_knowledge_reset();
        al_info = saved_al, max_al_idx = saved_max_al;
        e_info = saved_e, max_e_idx = saved_max_e, e_name = saved_e_name;
        ironman_rooms = saved_rooms;
    }
    // The offset is noted before the text is appended, so it points at the name's first letter.
    // Ego 7 gets offset 1, and after its 14 letters and terminator ego 20 gets 16. Appending can
    // move the buffer, hence the refreshed e_name.
    void name_ego(int e, const char* name) {
        egos[size_t(e)].name = u32(names.size());
        names += name;
        names.push_back('\0');
        e_name = names.data();
    }
    bool knows_kind(int k) { return world.kinds[size_t(k)].know != 0; }
};

// Only the last word counts: ego 7 and ego 20 both end in "Fire" and are learnt together, while
// ego 18 ends in "Cold" and stays unknown.
TEST_F(alchemist_knowledge_test, an_ego_teaches_every_ego_with_a_recipe_sharing_its_last_word) {
    skills.set(SKILL_ALCHEMY, 1);
    object_type o;
    object_prep(&o, 1);
    o.name2 = 7;
    EXPECT_TRUE(alchemist_learn_object(&o));
    EXPECT_TRUE(knows_kind(1));
    EXPECT_TRUE(alchemist_knows_ego(7));
    EXPECT_TRUE(alchemist_knows_ego(20));
    EXPECT_FALSE(alchemist_knows_ego(21)) << "an ego without a recipe is never learnt";
    EXPECT_FALSE(alchemist_knows_ego(18));
}

// The kind is marked before skill matters, so the false result means that no alchemy was learnt,
// not that nothing changed.
TEST_F(alchemist_knowledge_test, without_the_skill_only_the_kind_is_learnt) {
    object_type o;
    object_prep(&o, 2);
    o.name2 = 7;
    EXPECT_FALSE(alchemist_learn_object(&o));
    EXPECT_TRUE(knows_kind(2));
    EXPECT_FALSE(alchemist_knows_ego(7));
}

// Ego indexes from outside (a savefile, a script) past the ego array were once used as bit numbers.
TEST_F(alchemist_knowledge_test, ego_indexes_outside_the_array_teach_nothing) {
    skills.set(SKILL_ALCHEMY, 1);
    // These are no ego at all, a negative number, the first index past the array, one far past it
    // and the largest signed 16-bit value. Learning and asking must both refuse them.
    for (int e : {0, -3, 140, 2000, 32767}) {
        SCOPED_TRACE(e);
        alchemist_learn_ego(e);
        EXPECT_FALSE(alchemist_knows_ego(e));
    }
}

TEST_F(alchemist_knowledge_test, an_artifact_teaches_its_flags) {
    skills.set(SKILL_ALCHEMY, 1);
    object_type o;
    object_prep(&o, 3);
    // No name1 is given, so the art_name set here is what marks the object as an artifact.
    o.art_name = 1;
    o.art_flags1 = TR1_STR;
    o.art_flags2 = TR2_RES_FIRE;
    alchemist_learn_object(&o);
    // Known flags are kept in one word per flag field, art_flags1 in word 0 and art_flags2 in word
    // 1.
    EXPECT_EQ(alchemist_known_flags[0] & TR1_STR, TR1_STR);
    EXPECT_EQ(alchemist_known_flags[1] & TR2_RES_FIRE, TR2_RES_FIRE);
}

// One call has to catch up on all levels up to the current skill, so the row for 50 expects the
// messages of the earlier levels too, in order. The vault lesson also needs ironman_rooms, which
// is why the rows for 32 and 50 go without it.
TEST_F(alchemist_knowledge_test, each_skill_level_gives_its_lessons_once) {
    struct row {
        const char* what;
        int skill;
        bool rooms;
        // The first three are kinds 417, 11 and 12. Kind 12, of level 9, is still unknown at skill
        // 10 but known at 32, so a kind's level is not compared directly with the skill.
        bool first_kind, kind_level_2, kind_level_9, elemental, vault, temporary;
        std::vector<std::string> messages;
    } rows[] = {
        {"level 1", 1, false, true, false, false, false, false, false, {}},
        {"level 5",
         5,
         false,
         true,
         true,
         false,
         true,
         false,
         false,
         {"You recall your old master teaching you about elemental item infusing"}},
        {"level 10 with unusual rooms",
         10,
         true,
         true,
         true,
         false,
         true,
         true,
         false,
         {"You recall your old master teaching you about elemental item infusing",
          "There's gotta be an easier way to get into all these vaults!"}},
        {"level 32",
         32,
         false,
         true,
         true,
         true,
         true,
         false,
         false,
         {"You recall your old master teaching you about elemental item infusing",
          "You recall your old master reminiscing about legendary infusings", "and the Philosophers' stone",
          "You wonder about shocking daggers of slay evil"}},
        {"level 50",
         50,
         false,
         true,
         true,
         true,
         true,
         false,
         true,
         {"You recall your old master teaching you about elemental item infusing",
          "You recall your old master reminiscing about legendary infusings", "and the Philosophers' stone",
          "You wonder about shocking daggers of slay evil",
          "It suddenly occurs to you that artifacts don't *HAVE* to be permanent..."}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        alchemist_knowledge_reset();
        // The know marks live in the kinds, so they are cleared here by hand along with the
        // alchemist's own knowledge; otherwise a row would inherit kinds from the one before.
        for (auto& k : world.kinds)
            k.know = 0;
        shown_clear();
        ironman_rooms = r.rooms;
        skills.set(SKILL_ALCHEMY, r.skill);
        alchemist_check_levels();
        // The second call must add nothing. A repeated lesson would show up as a duplicate in the
        // exact message list compared below.
        alchemist_check_levels();
        // The counter holds the next level still to be handled, so skill 5 leaves it at 6.
        EXPECT_EQ(alchemist_gained, r.skill + 1);
        EXPECT_EQ(knows_kind(FIRST_KIND), r.first_kind);
        EXPECT_EQ(knows_kind(11), r.kind_level_2);
        EXPECT_EQ(knows_kind(12), r.kind_level_9);
        EXPECT_FALSE(knows_kind(30)) << "a kind without a recipe";
        // All three egos must be known to make this true, so a row expecting false would still
        // pass if one or two of them were learnt.
        EXPECT_EQ(alchemist_knows_ego(7) && alchemist_knows_ego(18) && alchemist_knows_ego(137), r.elemental);
        EXPECT_EQ(alchemist_knows_ego(101), r.vault);
        EXPECT_EQ((alchemist_known_flags[4] & TR5_TEMPORARY) != 0, r.temporary);
        EXPECT_EQ(shown(), r.messages);
    }
}

// The counter stays at 0 here, not 1 as skill + 1 would give, so level 0 is not handled as a
// lesson.
TEST_F(alchemist_knowledge_test, no_lesson_without_the_skill) {
    alchemist_check_levels();
    EXPECT_EQ(alchemist_gained, 0);
    EXPECT_FALSE(knows_kind(FIRST_KIND));
}

} // namespace
