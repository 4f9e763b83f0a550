// The monster recall: paragraphs of sample races at several levels of knowledge as text goldens (with
// colours marked), cheat_know leaving the lore as it was, the worth sentence, drop lore, probing and
// the title line on a screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/screen_text.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_recall.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/monster_fixture.h"

namespace {

// Collects what the text hook receives; recall() empties it before each description.
std::string captured;

// Plain text as it is; coloured text as {letter:text}.
void capture(byte colour, const char* text) {
    // One letter for each of 16 colours. The mask on the index keeps a larger colour value inside
    // the table.
    static const char letters[] = "dwsorgbuDWvyRGBU";
    if (colour == TERM_WHITE) {
        captured += text;
        return;
    }
    captured += '{';
    captured += letters[colour & 15];
    captured += ':';
    captured += text;
    captured += '}';
}

// Sends the recall text to capture() and fixes the options, the player's level and the depth, so
// that the goldens do not depend on earlier tests.
struct monster_recall : testing::Test {
    monster_fixture world;
    // Initialised when the fixture is built, before SetUp replaces the hook, so TearDown can put
    // back the original.
    text_out_hook_fn saved_hook = text_out_hook;
    int rat = monster_fixture::race("Cave rat");
    int imp = monster_fixture::race("Cinder imp");
    int warden = monster_fixture::race("Warden of the Cold Stair");

    void SetUp() override {
        text_out_hook = capture;
        cheat_know = FALSE;
        show_details = TRUE;
        depth_in_feet = FALSE;
        player->lev = 10;
        dun_level = 3;
    }
    void TearDown() override {
        text_out_hook = saved_hook;
        cheat_know = FALSE;
    }
    // keep goes to describe_race_lore; with cheat_know on it leaves the full knowledge in the race
    // instead of restoring the old lore.
    static std::string recall(int r_idx, bool keep = false) {
        captured.clear();
        describe_race_lore(r_idx, 0, keep);
        return captured;
    }
    // Compares the whole records byte by byte, so a change outside the lore fields counts as well.
    static bool same_lore(const monster_race& a, const monster_race& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(monster_recall, paragraphs_by_what_the_player_knows) {
    struct row {
        const char* golden;
        // A pointer to the fixture's member, because the table can then name the race while its
        // index is taken from the running test.
        int monster_recall::*race;
        void (*learn)(monster_race* lore);
    };
    // The order matters: learn writes into the race itself and nothing undoes it between rows, so
    // the rat never met has to come before the rat that was killed.
    const row rows[] = {
        {"rat_never_met", &monster_recall::rat, [](monster_race*) {}},
        {"rat_killed", &monster_recall::rat,
         [](monster_race* l) {
             l->r_tkills = 12, l->r_pkills = 3, l->r_blows[0] = 30, l->r_wake = 5;
             l->r_flags1 |= RF1_RAND_25;
             l->r_drop_item = 1;
         }},
        {"imp_seen_casting", &monster_recall::imp,
         [](monster_race* l) {
             l->r_tkills = 2, l->r_deaths = 1, l->r_cast_spell = 30;
             l->r_flags5 |= RF5_BO_FIRE, l->r_flags6 |= RF6_BLINK;
             l->r_flags2 |= RF2_INVISIBLE, l->r_flags3 |= RF3_IM_FIRE;
         }},
        {"warden_one_death", &monster_recall::warden,
         [](monster_race* l) {
             l->r_deaths = 1, l->r_cast_spell = 120;
             l->r_flags5 |= RF5_BO_COLD | RF5_BA_COLD, l->r_flags6 |= RF6_HEAL, l->r_flags2 |= RF2_SMART;
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.golden);
        const int r_idx = this->*r.race;
        r.learn(&r_info[r_idx]);
        check_golden_in("recall", r.golden, recall(r_idx));
    }
}

TEST_F(monster_recall, cheat_know_shows_everything_and_puts_the_lore_back) {
    // A copy of the record, taken before cheat_know can fill in the lore.
    const monster_race before = r_info[warden];
    cheat_know = TRUE;
    check_golden_in("recall", "warden_cheat_know", recall(warden));
    EXPECT_TRUE(same_lore(before, r_info[warden]));
    // The same call with keep set must leave the knowledge behind, with kills at 32767 and the
    // known spell flags equal to the real ones.
    recall(warden, true);
    EXPECT_EQ(r_info[warden].r_tkills, 32767);
    EXPECT_EQ(r_info[warden].r_flags5, r_info[warden].flags5);
}

TEST_F(monster_recall, probing_reveals_the_first_three_flag_words) {
    s16 m = world.add(imp, 3, 3);
    probe_monster_lore(m);
    EXPECT_EQ(r_info[imp].r_flags1, r_info[imp].flags1);
    EXPECT_EQ(r_info[imp].r_flags3, r_info[imp].flags3);
    // Probing does not reach the spell words, so the golden below must not tell of spells.
    EXPECT_EQ(r_info[imp].r_flags5, 0u);
    check_golden_in("recall", "imp_probed", recall(imp));
}

TEST_F(monster_recall, drops_are_remembered_at_their_most) {
    s16 m = world.add(warden, 3, 3);
    learn_monster_drops(m, 2, 0);
    // A smaller drop after a larger one must not lower the remembered 2. The warden's good quality
    // is learned along with the number.
    learn_monster_drops(m, 1, 0);
    EXPECT_EQ(r_info[warden].r_drop_item, 2);
    EXPECT_TRUE(r_info[warden].r_flags1 & RF1_DROP_GOOD);
    const std::string text = recall(warden);
    EXPECT_NE(text.find("He may carry one or two{o: good} objects.  "), std::string::npos) << text;
    struct row {
        int items, gold;
        u32 quality;
        const char* text;
    };
    // One thing takes an article, two read as "one or two", and from three on it is "up to". A
    // quality word also changes the article: "a treasure" becomes "an exceptional treasure".
    const row rows[] = {
        {1, 0, 0, "may carry an object.  "},
        {1, 1, 0, "may carry an object or treasure.  "},
        {0, 1, 0, "may carry a treasure.  "},
        {0, 1, RF1_DROP_GREAT, "may carry an{o: exceptional} treasure.  "},
        {3, 0, RF1_DROP_GREAT, "may carry up to 3{o: exceptional} objects.  "},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        r_info[rat].r_drop_item = static_cast<byte>(r.items);
        r_info[rat].r_drop_gold = static_cast<byte>(r.gold);
        // Sets the race's real quality bits to the same value as the known ones on the next line,
        // and leaves its other flags alone.
        r_info[rat].flags1 = (r_info[rat].flags1 & ~(RF1_DROP_GOOD | RF1_DROP_GREAT)) | r.quality;
        r_info[rat].r_flags1 = r.quality;
        const std::string t = recall(rat);
        EXPECT_NE(t.find(r.text), std::string::npos) << t;
    }
}

TEST_F(monster_recall, the_worth_sentence_by_player_level) {
    r_info[rat].r_tkills = 1;
    struct row {
        int lev;
        const char* text;
    };
    // Covers the ordinals that break the simple rule: 11, 12 and 13 take "th" although 21 and 22
    // take "st" and "nd". The article is "an" before 8, 11 and 18.
    const row rows[] = {
        {1, " for a 1st level character."},    {2, " for a 2nd level character."},
        {3, " for a 3rd level character."},    {8, " for an 8th level character."},
        {11, " for an 11th level character."}, {12, " for a 12th level character."},
        {13, " for a 13th level character."},  {18, " for an 18th level character."},
        {21, " for a 21st level character."},  {22, " for a 22nd level character."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lev);
        player->lev = static_cast<s16>(r.lev);
        const std::string t = recall(rat);
        EXPECT_NE(t.find(r.text), std::string::npos) << t;
    }
    // Level times experience past 32 bits is still worth its true value.
    r_info[rat].level = 200;
    // 2000000000 times level 200, divided by player level 1, is 400000000000, far more than 32
    // bits can hold.
    r_info[rat].mexp = 2000000000;
    player->lev = 1;
    const std::string t = recall(rat);
    EXPECT_NE(t.find("{o:400000000000.00}"), std::string::npos) << t;
}

TEST_F(monster_recall, a_race_index_outside_the_table_writes_nothing) {
    // Valid indexes run from 0 to max_r_idx - 1, so these two lie just outside on either side.
    // captured was emptied first, so an empty result shows that nothing was written.
    EXPECT_EQ(recall(-1), "");
    EXPECT_EQ(recall(max_r_idx), "");
}

TEST_F(monster_recall, the_title_and_paragraph_on_the_screen) {
    headless_session screen;
    // Replaces the capturing hook set in SetUp so that the text reaches the headless screen.
    // TearDown still restores the saved one.
    text_out_hook = text_out_screen_hook;
    r_info[rat].r_tkills = 1;
    // What the preference files give the map.
    for (int r : {rat, warden})
        r_info[r].x_char = r_info[r].d_char, r_info[r].x_attr = r_info[r].d_attr;
    show_monster_recall(rat, 0, 0);
    const std::string rows = first_rows(term_text(screen.term()), 3);
    // The title shows the race's own symbol and the one used on the map, which are equal here
    // because the loop above copied one to the other.
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "The Cave rat ('r')/('r'):");
    EXPECT_NE(rows.find("Your ancestors have killed at least 1 of these creatures."), std::string::npos)
        << rows;
    show_monster_recall(warden, 0, 0);
    const std::string unique = first_rows(term_text(screen.term()), 1);
    // A unique is titled by its bare name, without the "The" that the rat gets.
    EXPECT_EQ(unique, "Warden of the Cold Stair ('p')/('p'):");
}

} // namespace
