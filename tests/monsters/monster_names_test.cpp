// Monster names in messages: every mode for seen and unseen monsters of each gender, pets, uniques,
// egos, hallucination and race names.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/random.h"
#include "gamedata/name_lookups.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"

namespace {

// Checks the text that describe_monster and monster_race_desc build from a race, an ego, the
// monster's visibility and status, and a set of mode bits. The name helper runs one description
// into a fresh buffer, and the tests vary one input at a time around it. Hallucination and low
// sanity are switched on through the player's fields, with fixed seeds where the names are drawn
// at random. The last test points the global name table at a longer copy and has to put it back
// before that copy goes away.
struct monster_names : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");                    // neither gender
    int lamplighter = monster_fixture::race("Lamplighter");         // male
    int imp = monster_fixture::race("Cinder imp");                  // made female below
    int warden = monster_fixture::race("Warden of the Cold Stair"); // unique
    void SetUp() override {
        r_info[imp].flags1 |= RF1_FEMALE | RF1_MALE; // female is tested first
        // Later expectations rest on this race being unique, so a change in the test data stops
        // here instead of showing up as odd names.
        ASSERT_TRUE(r_info[warden].flags1 & RF1_UNIQUE);
    }
    std::string name(s16 m, int mode) {
        char desc[MONSTER_DESC_SIZE];
        // Filling with a visible character means a missing terminator or a short write shows up as
        // stray '#' signs instead of passing on leftover zeros.
        std::memset(desc, '#', sizeof desc);
        describe_monster(desc, &m_list[m], mode);
        return desc;
    }
};

// One description to check: seen is written to the monster's ml field and status to its status,
// while mode goes to describe_monster unchanged.
struct name_case {
    const char* race;
    bool seen;
    int status;
    int mode;
    const char* text;
};

TEST_F(monster_names, every_mode) {
    // The mode bits combine, as neighbouring rows show. 0x03 asks for a reflexive form; 0x20 asks
    // for a pronoun when the monster is seen and 0x10 when it is not, so an unseen imp is "itself"
    // under 0x23 but "herself" under 0x33. 0x80 treats the monster as seen and 0x40 as unseen:
    // 0xC0 names an unseen Lamplighter, and 0x50 turns a seen one into "he". Status 3 gives "your"
    // in place of "the", but a unique keeps its bare name.
    const name_case cases[] = {
        {"Cave rat", true, 0, 0, "the Cave rat"},
        {"Cave rat", false, 0, 0, "it"},
        {"Cave rat", false, 0, 0x88, "a Cave rat"},
        {"Cinder imp", false, 0, 0x88, "a Cinder imp"},
        {"Cinder imp", true, 0, 0x08, "a Cinder imp"},
        {"Cave rat", true, 3, 0, "your Cave rat"},
        {"Cave rat", true, 4, 0x08, "a Cave rat"},
        {"Cave rat", true, 2, 0, "the Cave rat"},
        {"Cave rat", true, 0, 0x02, "the Cave rat's"},
        {"Cave rat", true, 3, 0x02, "your Cave rat's"},
        {"Lamplighter", true, 0, 0x23, "himself"},
        {"Cinder imp", true, 0, 0x23, "herself"},
        {"Cinder imp", false, 0, 0x23, "itself"}, // unseen: the gender only for a wanted pronoun
        {"Cinder imp", false, 0, 0x33, "herself"},
        {"Cave rat", true, 0, 0x03, "itself"},
        {"Lamplighter", true, 0, 0x03, "himself"},
        {"Cinder imp", false, 0, 0x04, "something"},
        {"Cinder imp", false, 0, 0x14, "someone"},
        {"Lamplighter", false, 0, 0x16, "someone's"},
        {"Cave rat", false, 0, 0x16, "something's"},
        {"Cinder imp", false, 0, 0x10, "she"},
        {"Cinder imp", false, 0, 0x00, "it"},
        {"Lamplighter", false, 0, 0x11, "him"},
        {"Lamplighter", false, 0, 0x12, "his"},
        {"Cinder imp", false, 0, 0x12, "her"},
        {"Cinder imp", false, 0, 0x11, "her"},
        {"Lamplighter", true, 0, 0x20, "he"},
        {"Lamplighter", true, 0, 0x10, "the Lamplighter"},
        {"Lamplighter", true, 0, 0x40, "it"},
        {"Lamplighter", true, 0, 0x50, "he"},
        {"Lamplighter", false, 0, 0xC0, "the Lamplighter"},
        {"Warden of the Cold Stair", true, 0, 0, "Warden of the Cold Stair"},
        {"Warden of the Cold Stair", true, 0, 0x08, "Warden of the Cold Stair"},
        {"Warden of the Cold Stair", true, 0, 0x02, "Warden of the Cold Stair's"},
        {"Warden of the Cold Stair", true, 3, 0, "Warden of the Cold Stair"},
        {"Warden of the Cold Stair", false, 0, 0, "it"},
    };
    for (const name_case& c : cases) {
        // The mode is printed in decimal, so the row with 0x23 is reported as mode 35.
        SCOPED_TRACE(std::string(c.race) + " mode " + std::to_string(c.mode));
        s16 m = world.add(monster_fixture::race(c.race), 5, 5);
        m_list[m].ml = c.seen;
        m_list[m].status = static_cast<s16>(c.status);
        EXPECT_EQ(name(m, c.mode), c.text);
        // Every row places its monster on the same grid, so the grid has to be emptied before the
        // next one.
        delete_monster_idx(m);
    }
}

TEST_F(monster_names, egos_before_and_after_the_race_name) {
    // One ego of each kind: Chieftain follows the race name and Ashen comes before it. The article
    // goes by whichever word comes first, hence "an Ashen Cave rat" but "a Cave rat".
    s16 a = world.add(monster_fixture::race("Tunnel goblin"), 5, 5, monster_fixture::ego("Chieftain"));
    s16 b = world.add(rat, 5, 6, monster_fixture::ego("Ashen"));
    m_list[a].ml = m_list[b].ml = TRUE;
    EXPECT_EQ(name(a, 0), "the Tunnel goblin Chieftain");
    EXPECT_EQ(name(b, 0x08), "an Ashen Cave rat");
    char desc[MONSTER_DESC_SIZE];
    // This call works from race and ego numbers alone, with no monster and so no visibility or
    // status. An ego of 0 adds nothing, and a unique takes no article.
    monster_race_desc(desc, rat, monster_fixture::ego("Ashen"));
    EXPECT_STREQ(desc, "an Ashen Cave rat");
    monster_race_desc(desc, rat, 0);
    EXPECT_STREQ(desc, "a Cave rat");
    monster_race_desc(desc, imp, 0);
    EXPECT_STREQ(desc, "a Cinder imp");
    monster_race_desc(desc, warden, 0);
    EXPECT_STREQ(desc, "Warden of the Cold Stair");
    monster_race_desc(desc, monster_fixture::race("Tunnel goblin"), monster_fixture::ego("Chieftain"));
    EXPECT_STREQ(desc, "a Tunnel goblin Chieftain");
}

// A hallucinating player sees the names of other non-unique races (the module has no silly names file,
// so those draws keep the true name); a unique loses its bare name.
TEST_F(monster_names, hallucination) {
    s16 w = world.add(warden, 5, 5);
    m_list[w].ml = TRUE;
    player->image = 10;
    rand_seed_state(17);
    bool other_race = false;
    // Each call draws again. Every result must start with "the ", even when the true name is kept,
    // and one different name among the 200 is enough to show that other races are drawn.
    for (int i = 0; i < 200; i++) {
        std::string text = name(w, 0);
        ASSERT_EQ(text.rfind("the ", 0), 0u) << text;
        ASSERT_NE(text, "the Warden of the Cold Stair's");
        other_race |= text != "the Warden of the Cold Stair";
    }
    EXPECT_TRUE(other_race);
    // The true name, but as any hallucinating player names a unique.
    EXPECT_EQ(name(w, DM_NO_HALLUCINATION), "the Warden of the Cold Stair");

    // Insanity alone: at zero sanity every name is drawn again, unless the mode forbids it.
    player->image = 0;
    // A positive maximum with nothing left puts the player at zero sanity while image is 0, which
    // separates this cause from hallucination.
    player->msane = 20;
    player->csane = 0;
    s16 r = world.add(rat, 5, 6);
    m_list[r].ml = TRUE;
    EXPECT_EQ(name(r, DM_NO_HALLUCINATION), "the Cave rat");
    // With image back at 0 the unique has its bare name again, so it was hallucination that added
    // the article above.
    EXPECT_EQ(name(w, DM_NO_HALLUCINATION), "Warden of the Cold Stair");
    // A single draw may keep the true name, so one change within fifty calls is enough.
    bool redrawn = false;
    for (int i = 0; i < 50; i++)
        redrawn |= name(r, 0) != "the Cave rat";
    EXPECT_TRUE(redrawn);
}

// Races drawn for hallucination are named and not unique; a module of nothing but uniques used to draw
// for ever.
TEST_F(monster_names, hallucination_on_a_module_of_uniques_keeps_the_true_name) {
    // Marking every race from index 1 up, the rat included, leaves no race that may be drawn. The
    // name call must then give up and return the true name.
    for (int i = 1; i < max_r_idx; i++)
        r_info[i].flags1 |= RF1_UNIQUE;
    s16 r = world.add(rat, 5, 6);
    m_list[r].ml = TRUE;
    player->image = 5;
    rand_seed_state(4);
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(name(r, 0), "the Cave rat");
}

TEST_F(monster_names, hallucinated_names_are_real_races) {
    s16 r = world.add(rat, 5, 6);
    m_list[r].ml = TRUE;
    player->image = 5;
    rand_seed_state(8);
    for (int i = 0; i < 300; i++) {
        std::string text = name(r, DM_INDEFINITE_VISIBLE);
        // Drops the article by cutting after the first space, so "a Cinder imp" becomes "Cinder
        // imp", the form the name lookup expects.
        std::string bare = text.substr(text.find(' ') + 1);
        int race = test_monster_name(bare.c_str());
        // Zero means that no race bears this name.
        ASSERT_NE(race, 0) << text;
        ASSERT_FALSE(r_info[race].flags1 & RF1_UNIQUE) << text;
    }
}

// Long ego and race names are cut to the buffer, never written past it.
TEST_F(monster_names, long_names_fit_the_buffer) {
    std::string long_name(150, 'x');
    // The name table is one block of strings addressed by offset, so the long name is added to the
    // end of a copy and the existing offsets stay valid.
    std::vector<char> names(r_name, r_name + r_head.name_size);
    names.insert(names.end(), long_name.begin(), long_name.end());
    names.push_back('\0');
    char* saved = r_name;
    u32 saved_offset = r_info[rat].name;
    // Taken only after the last append, since growing the vector may move its storage.
    r_name = names.data();
    // The appended part is 150 letters and a terminator, so stepping back 151 from the new size
    // lands on the first letter.
    r_info[rat].name = static_cast<u32>(names.size() - long_name.size() - 1);
    s16 m = world.add(rat, 5, 6);
    m_list[m].ml = TRUE;
    // Eight bytes more than describe_monster may use, kept as '#' to reveal a write past the
    // limit.
    char desc[MONSTER_DESC_SIZE + 8];
    std::memset(desc, '#', sizeof desc);
    describe_monster(desc, &m_list[m], DM_POSSESSIVE);
    // The text fills the buffer up to its terminator, though the possessive ending was asked for
    // as well. The first byte beyond must still be '#'.
    EXPECT_EQ(std::strlen(desc), MONSTER_DESC_SIZE - 1u);
    EXPECT_EQ(desc[MONSTER_DESC_SIZE], '#');
    // Restored before the vector is destroyed at the end of the test; otherwise the global would
    // point at freed memory.
    r_name = saved;
    r_info[rat].name = saved_offset;
}

} // namespace
