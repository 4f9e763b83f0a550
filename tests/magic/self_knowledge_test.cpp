// Self-knowledge: the sentences of fixture characters as goldens, to a file and on the screen with its
// pages; the current magic with its durations; forgetting what was learnt.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/screen_save.h"
#include "gamedata/startup_tables.h"
#include "magic/player_side_effects.h"
#include "magic/self_knowledge.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/quit_catcher.h"
#include "support/temp_dir.h"

namespace {

// Ends the last line with a newline too, so a golden text closes with one, and an empty list gives
// "".
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// Lends the global power table and the player's power list to vectors owned by the fixture. The
// old table and its size are saved when the fixture is constructed, before a test can change them.
struct self_knowledge_test : testing::Test {
    glyph_world world{{"#####", "#.@.#", "#####"}};
    std::vector<power_type> powers;
    std::vector<s8> known_powers;
    power_type* saved_table = power_table;
    s16 saved_max = power_max;

    void SetUp() override { player_record_wipe(); }
    // After give_powers the player and the power table point into the fixture's vectors, so both
    // are redirected before those vectors are destroyed.
    void TearDown() override {
        player->powers = nullptr;
        power_table = saved_table;
        power_max = saved_max;
        player_record_wipe();
    }
    // Gives the character n powers, each described as "Power <i>.".
    void give_powers(int n) {
        // The powers keep bare pointers into these strings, so the strings must outlive this call.
        static std::vector<std::string> texts;
        texts.clear();
        for (int i = 0; i < n; i++)
            texts.push_back("Power " + std::to_string(i) + ".");
        powers.assign(size_t(n), power_type{});
        known_powers.assign(size_t(n), 1);
        // The pointers are taken in a second loop because a growing vector moves its strings,
        // which would leave earlier pointers dangling.
        for (int i = 0; i < n; i++)
            powers[size_t(i)].desc = texts[size_t(i)].c_str();
        // Set after the vectors have their final size, since assign may move their storage.
        power_table = powers.data();
        power_max = s16(n);
        player->powers = known_powers.data();
    }
};

TEST_F(self_knowledge_test, characters_as_goldens) {
    struct golden {
        const char* name;
        void (*make)(glyph_world&);
        const char* text;
    };
    // The lambdas capture nothing, so they convert to plain function pointers; the world is handed
    // in for the cases that edit a monster race.
    const golden goldens[] = {
        {"nothing special", [](glyph_world&) { player->inventory_real[INVEN_WIELD].k_idx = 1; },
         "You have normal luck.\n"},
        {"defences graded",
         [](glyph_world&) {
             // Stacked defences give one sentence per element. Resistance together with the
             // temporary opposition reads "exceptionally well" even with the fire sensitivity set,
             // while cold and nether, both immune and resistant, mention just the immunity.
             player->resist_fire = 1;
             player->oppose_fire = 20;
             player->immune_cold = player->resist_cold = 1;
             player->sensible_fire = 1;
             player->immune_neth = player->resist_neth = 1;
             // Full telepathy covers the orc sense, so a single ESP sentence is expected.
             player->telepathy = ESP_ALL | ESP_ORC;
             player->luck_cur = 45;
             player->sustain_con = 1;
             // The two kinds of breathing also share one sentence.
             player->magical_breath = player->water_breath = 1;
         },
         "You can breathe without air.\n"
         "You have ESP.\n"
         "You are very lucky.\n"
         "You resist fire exceptionally well.\n"
         "You are completely immune to cold.\n"
         "You are immune to nether forces.\n"
         "Your constitution is sustained.\n"},
        {"an orc troll's body",
         [](glyph_world& w) {
             // The two random-movement flags add up to "extremely erratically" in place of two
             // sentences.
             w.races[1].flags1 = RF1_RAND_25 | RF1_RAND_50;
             // Opening doors is the one door flag given, hence the sentence that doors cannot be
             // bashed.
             w.races[1].flags2 = RF2_OPEN_DOOR;
             // Where flags compete one wins: orc is reported and troll is not, evil is reported
             // and good is not.
             w.races[1].flags3 = RF3_ORC | RF3_TROLL | RF3_EVIL | RF3_GOOD | RF3_NO_SLEEP;
             w.races[1].flags7 = RF7_MORTAL;
             // Makes race 1, whose flags were just set, the player's body.
             player->body_monster = 1;
             // Without full telepathy, the senses get a sentence apiece.
             player->telepathy = ESP_ORC | ESP_EVIL;
             player->luck_cur = -5;
         },
         "You move extremely erratically.\n"
         "You cannot speak.\n"
         "You can open doors.\n"
         "You cannot bash doors.\n"
         "You have orc blood in your veins.\n"
         "You are inherently evil.\n"
         "You cannot be slept.\n"
         "You are immune to sleep.\n"
         "You can sense the presence of orcs.\n"
         "You can sense the presence of evil beings.\n"
         "You are unlucky.\n"},
        {"a gifted weapon",
         [](glyph_world&) {
             object_type* o = &player->inventory_real[INVEN_WIELD];
             o->k_idx = 1;
             // Flags on one weapon end up in two groups of sentences: the speed is described as
             // coming from the equipment, like the ring's strength, while the brand and the slay
             // are described as the weapon's own.
             o->art_flags1 = TR1_BRAND_FIRE | TR1_SLAY_ORC | TR1_SPEED;
             o->art_flags3 = TR3_BLESSED;
             player->inventory_real[INVEN_RING].k_idx = 1;
             player->inventory_real[INVEN_RING].art_flags1 = TR1_STR;
         },
         "You have normal luck.\n"
         "Your strength is affected by your equipment.\n"
         "Your speed is affected by your equipment.\n"
         "Your weapon has been blessed by the gods.\n"
         "Your weapon burns your foes.\n"
         "Your weapon is especially deadly against orcs.\n"},
        // A body index past the race table gives no body sentences instead of reading past it.
        {"a damaged body index", [](glyph_world&) { player->body_monster = 99; }, "You have normal luck.\n"},
    };
    for (const golden& g : goldens) {
        SCOPED_TRACE(g.name);
        // The player and race 1 are shared by the cases, so both are blanked before the next
        // character is made; otherwise the troll body's flags would carry over.
        player_record_wipe();
        world.races[1] = monster_race{};
        g.make(world);
        EXPECT_EQ(joined(self_knowledge_sentences()), g.text);
    }
}

TEST_F(self_knowledge_test, the_file_gets_the_title_then_a_line_each) {
    temp_dir dir;
    std::string path = dir.path + "/attributes.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    // Ends the test here if the file could not be opened, as the calls below need a valid handle.
    ASSERT_NE(f, nullptr);
    player->free_act = 1;
    self_knowledge(f);
    // Closing flushes the buffered text, so the reopened file holds the complete output.
    std::fclose(f);
    f = std::fopen(path.c_str(), "r");
    char buf[256] = {};
    // Reads at most 255 bytes, and the string below is built from the count returned. The file's
    // title is indented by 5 spaces, the screen's by 15.
    size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "     Your Attributes:\nYou have free action.\nYou have normal luck.\n");
}

// The screen shown when the first key is asked for: the list's first page.
std::string first_page(void (*show)()) {
    // No keys are queued, so the first request for one ends the script and arrives here as
    // quit_called, with the page still on the session's screen.
    headless_session session;
    input_state_reset();
    quit_catcher quits;
    try {
        show();
    } catch (const quit_called&) {
    }
    // Has to be read while the session that owns the screen is alive.
    std::string screen = screen_text(session.backend);
    // The exception leaves show() before it can put back the screen it saved, so the save counters
    // are reset by hand; a stale depth would carry over into the next call.
    screen_save_depth = 0;
    screen_overlaid = 0;
    input_state_reset();
    return screen;
}

TEST_F(self_knowledge_test, twenty_sentences_a_page) {
    // The two sides of the page limit: 20 sentences fit on one page, 21 need a second.
    for (int sentences : {20, 21}) {
        SCOPED_TRACE(sentences);
        // For 20 sentences this makes powers 0 to 18, for 21 powers 0 to 19. "Power 18." is
        // therefore the 19th sentence and on the first page in both cases.
        give_powers(sentences - 1); // and the luck sentence
        std::string screen = first_page([] { self_knowledge(nullptr); });
        EXPECT_NE(screen.find("               Your Attributes:"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Power 18."), std::string::npos);
        // A list that continues ends its page with the "more" prompt, and one that is finished
        // with the "press any key" prompt, so exactly one of the two is expected.
        bool more = sentences > 20;
        EXPECT_EQ(screen.find("-- more --") != std::string::npos, more) << screen;
        EXPECT_EQ(screen.find("[Press any key to continue]") != std::string::npos, !more) << screen;
        // The last sentence is the 20th on the first page, or the 21st waiting for the next one.
        EXPECT_EQ(screen.find("You have normal luck.") != std::string::npos, !more);
    }
}

TEST_F(self_knowledge_test, current_magic_with_durations) {
    // Checks both sides of the lowest and the highest boundary: grade 0 ends at 5 turns, and grade
    // 6 begins at 201.
    EXPECT_EQ(duration_grade(5), 0);
    EXPECT_EQ(duration_grade(6), 1);
    EXPECT_EQ(duration_grade(200), 5);
    EXPECT_EQ(duration_grade(201), 6);
    // The durations fall in different grades: 3 turns is "a short time", 60 "a long time" and 500,
    // past the last boundary, "an incredibly long time". The glowing hands last until a hit, so
    // their sentence has no duration.
    player->blind = 3;
    player->hero = 60;
    player->confusing = 1;
    player->oppose_pois = 500;
    std::string screen = first_page(show_current_magic);
    EXPECT_NE(screen.find("               Your Current Magic:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("You cannot see for a short time."), std::string::npos) << screen;
    EXPECT_NE(screen.find("You feel heroic for a long time."), std::string::npos);
    EXPECT_NE(screen.find("Your hands are glowing dull red until you hit a monster."), std::string::npos);
    EXPECT_NE(screen.find("You are resistant to poison for an incredibly long time."), std::string::npos);
}

TEST_F(self_knowledge_test, forgetting_keeps_what_was_examined) {
    object_type* sensed = &player->inventory_real[0];
    object_type* examined = &player->inventory_real[1];
    // Both items start out identical, so the IDENT_MENTAL bit added to one of them below is the
    // sole cause of their different fate.
    for (object_type* o : {sensed, examined}) {
        o->k_idx = 1;
        o->number = 1;
        o->ident = IDENT_KNOWN | IDENT_SENSE;
        o->sense = SENSE_UNCURSED;
    }
    examined->ident |= IDENT_MENTAL;
    EXPECT_TRUE(lose_all_info());
    // Forgetting drops the whole set of identification bits along with the feeling, not just
    // IDENT_KNOWN.
    EXPECT_EQ(sensed->ident, 0);
    EXPECT_EQ(sensed->sense, SENSE_NONE);
    EXPECT_EQ(examined->ident, IDENT_KNOWN | IDENT_SENSE | IDENT_MENTAL);
    EXPECT_EQ(examined->sense, SENSE_UNCURSED);
}

} // namespace
