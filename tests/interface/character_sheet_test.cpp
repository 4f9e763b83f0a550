// The character sheet of a fixture character in each of its six modes, as text goldens, and the parts
// with rules of their own: skill ratings, melee damage, intrinsic flags and unchecked indexes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "gamedata/options.h"
#include "interface/character_sheet.h"
#include "interface/format_stat.h"
#include "interface/sidebar.h"
#include "interface/savefile_names.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/player_world.h"

namespace {

// Builds one player with fixed numbers and checks the character sheet against it. SetUp writes the
// globals that the sheet reads, then each test either draws the sheet into the headless terminal
// and compares its text, or calls one helper directly. Tests that need another state change the
// player after SetUp, so a changed number here can alter the six goldens as well as the melee
// figure worked out from the sword.
struct character_sheet : testing::Test {
    headless_session session;
    void SetUp() override {
        input_state_reset();
        player_world_start();
        // Gives the stats a common base of 16 first; the strength and constitution lines below
        // then override parts of it, so this call has to stay ahead of them.
        world_set_stats(16);
        player_type& p = *player;
        format_into(player_name, sizeof player_name, "%s", "Ailin");
        p.lev = 12;
        p.max_plv = 12;
        p.exp = 1500;
        p.max_exp = 1800;
        p.expfact = 120;
        p.au = 345;
        p.age = 20;
        p.ht = 70;
        p.wt = 160;
        p.sc = 40;
        p.mhp = 90;
        p.chp = 40;
        p.msp = 10;
        p.csp = 10;
        p.stat_cur[A_STR] = 14; // drained
        p.stat_top[A_STR] = 16;
        // 118 is the stored form of 18/100, as stat_texts shows, so the goldens also hold a stat
        // beyond plain 18.
        p.stat_max[A_CON] = 118;
        p.stat_cur[A_CON] = 118;
        p.stat_use[A_CON] = 118;
        p.dis_to_h = 3;
        p.dis_to_d = 2;
        p.ac = 12;
        p.dis_to_a = 4;
        p.skill_thn = 60;
        p.skill_sav = 30;
        p.skill_stl = 2;
        p.num_blow = 2;
        p.num_fire = 1;
        p.see_infra = 3;
        p.combat_tactic = 4;
        p.move_mode = 4;
        format_into(player_history[0], PLAYER_HISTORY_WIDTH, "%s", "You are the only child of a tanner.");
        object_type* sword = world_wear(INVEN_WIELD, 23, 1, 100);
        sword->dd = 2;
        sword->ds = 5;
        sword->to_h = 3;
        sword->to_d = 4;
        sword->ident |= IDENT_KNOWN;
        // This flag sits on the worn sword, which gives the f1 == 0 check in the intrinsic flags
        // test its meaning: equipment must not leak into that result.
        sword->art_flags1 |= TR1_STR;
        sword->pval = 2;
        player->body_slots[0] = 1;
        player->body_slots[7] = 1;
        p.xtra_f2 = TR2_RES_COLD | TR2_IM_FIRE;
    }
    void TearDown() override {
        player_world_stop();
        input_state_reset();
    }
};

// A golden that cannot be opened reads as an empty string, which never equals a drawn screen
// because the caller appends a newline.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(VYRE_TEST_DATA_DIR) + "/character_sheet/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(character_sheet, every_mode_matches_its_golden) {
    for (int mode = 0; mode <= 5; mode++) {
        SCOPED_TRACE(mode);
        display_player(mode);
        std::string got = term_text(session.term()) + "\n";
        std::string name = "mode" + std::to_string(mode) + ".golden";
        // Setting the variable to anything, even nothing, rewrites the golden. The temporary
        // stream closes at the end of its statement, so the comparison below reads the new file
        // and passes.
        if (std::getenv("VYRE_WRITE_GOLDENS")) {
            std::ofstream(std::string(VYRE_TEST_DATA_DIR) + "/character_sheet/" + name) << got;
        }
        EXPECT_EQ(got, golden(name));
    }
}

TEST_F(character_sheet, skill_ratings_by_their_bands) {
    struct rating_case {
        int value, divisor;
        const char* text;
        byte colour;
    } cases[] = {
        {-1, 6, "Very Bad", TERM_L_DARK},  {0, 12, "Bad", TERM_RED},
        {24, 12, "Poor", TERM_L_RED},      {4, 1, "Fair", TERM_ORANGE},
        {5, 0, "Good", TERM_YELLOW},       {6, 1, "Very Good", TERM_YELLOW},
        {8, 1, "Excellent", TERM_L_GREEN}, {13, 1, "Superb", TERM_GREEN},
        {17, 1, "Heroic", TERM_L_GREEN},   {20, 1, "Legendary[7]", TERM_L_GREEN},
    };
    for (const rating_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(skill_rating(c.value, c.divisor), c.text);
        // The colour comes back through a global set by the call above, so it must be read after
        // that call and before the next.
        EXPECT_EQ(skill_rating_color, c.colour);
    }
}

TEST_F(character_sheet, melee_damage_by_style_and_body) {
    EXPECT_STREQ(sheet_melee_damage(), "4d5+12"); // two blows of 2d5, +2 +4 each
    // The sword stays in its slot; style and blow count alone turn the dice text into a range.
    player->melee_style = SKILL_HAND;
    player->num_blow = 1;
    EXPECT_STREQ(sheet_melee_damage(), "2-8");
}

// Above 18 the text shows value - 18, so 117 gives 18/99, and from 220 on it shows stars. Linear
// mode adds one point per full ten: 27 stays 18, 28 gives 19, and 238 gives 18 + 22 = 40.
TEST_F(character_sheet, stat_texts) {
    struct stat_case {
        int value;
        bool linear;
        const char* text;
    } cases[] = {
        {3, false, "     3"},   {18, false, "    18"},  {19, false, " 18/01"},  {117, false, " 18/99"},
        {118, false, "18/100"}, {237, false, "18/219"}, {238, false, "18/***"}, {27, true, "    18"},
        {28, true, "    19"},   {238, true, "    40"},
    };
    // The option is global and the fixture does not reset it. The EXPECT checks do not leave the
    // test, so the restore after the loop is reached even when a case fails.
    byte saved = linear_stats;
    for (const stat_case& c : cases) {
        SCOPED_TRACE(c.value);
        linear_stats = c.linear;
        char out[8];
        format_stat(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
    linear_stats = saved;
}

// Indexes the record holds that no table row answers are shown as "?" instead of being followed.
TEST_F(character_sheet, indexes_outside_their_tables_are_not_followed) {
    player->psex = 200;
    player->pclass = 200;
    player->pgod = 250;
    player->combat_tactic = 99;
    player->move_mode = 99;
    player->body_monster = 60000;
    display_player(0);
    std::string s = term_text(session.term());
    // An unknown sex falls back to Neuter instead of the question mark that class and god get. For
    // the tactic only the label is checked, and the movement mode and body pass if drawing
    // returns.
    EXPECT_NE(s.find("Sex   : Neuter"), std::string::npos) << s;
    EXPECT_NE(s.find("Class : ?"), std::string::npos) << s;
    EXPECT_NE(s.find("God   : ?"), std::string::npos) << s;
    EXPECT_NE(s.find("Tactic:"), std::string::npos) << s;
}

TEST_F(character_sheet, intrinsic_flags_come_from_the_character_alone) {
    player->astral = 1;
    player->black_breath = 1;
    // Replaces the cold and fire flags from SetUp instead of adding to them.
    player->xtra_f2 = TR2_RES_POIS;
    u32 f1, f2, f3, f4, f5, esp;
    player_intrinsic_flags(&f1, &f2, &f3, &f4, &f5, &esp);
    EXPECT_TRUE(f3 & TR3_WRAITH);
    EXPECT_TRUE(f4 & TR4_BLACK_BREATH);
    EXPECT_TRUE(f2 & TR2_RES_POIS);
    EXPECT_EQ(f1, 0u);
}
