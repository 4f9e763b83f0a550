// The sidebar and status printers: each writes its text at its row and column in its colour.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/colors.h"
#include "game/player_turn.h"
#include "gamedata/options.h"
#include "interface/format_stat.h"
#include "interface/hitpoint_warning.h"
#include "interface/sidebar.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/map_picture.h"

namespace {

// The text of n cells at (row, col), and the colour of the first of them.
std::string text_at(int row, int col, int n) {
    // Term_peek_cell takes the column before the row, the other way round from this helper. A cell
    // with nothing drawn in it holds a zero byte, which is turned into a blank so that the result
    // always has n characters and can be compared with a padded literal.
    std::string out;
    for (int i = 0; i < n; i++) {
        byte a;
        char c;
        Term_peek_cell(col + i, row, &a, &c);
        out += c ? c : ' ';
    }
    return out;
}

// Reads a single cell, so the caller picks one inside the part whose colour matters: column 3 for
// the hit points, after the label, or column 6 for a stat's value. A padding blank will do, since
// it carries the colour of the number it pads.
byte colour_at(int row, int col) {
    byte a;
    char c;
    Term_peek_cell(col, row, &a, &c);
    return a;
}

// Puts the player at a known place and fixes the options that the printers read. TearDown runs
// after a failed expectation too, so one test's options or resting count do not leak into the
// next.
struct Sidebar : testing::Test {
    headless_session session;
    // These are read while the fixture is constructed, before SetUp changes player_char_health or
    // a test changes the other two.
    byte saved_linear = linear_stats, saved_feet = depth_in_feet, saved_health = player_char_health;
    void SetUp() override {
        reset_player_at(1, 1);
        hitpoint_warn = 3;
        player_char_health = FALSE;
    }
    void TearDown() override {
        linear_stats = saved_linear;
        depth_in_feet = saved_feet;
        player_char_health = saved_health;
        resting = command_repeat = 0;
        hitpoint_warn = 0;
    }
};

} // namespace

// Checks both scales against the same values. On the 18/xx scale the part above 18 follows the
// slash, so 68 gives 18/50 and 118 gives 18/100, which takes the last free cell. 237 is the last
// value with digits, 18/219, and from 238 on stars stand in. On the linear scale ten points make
// one step: 27 is still 18, 28 is 19, and 237 is 18 + 219 / 10 = 39. The linear value stops at 40,
// so 400 reads the same as 238.
TEST(FormatStat, SixCharactersOnEitherScale) {
    struct {
        int value;
        bool linear;
        const char* text;
    } cases[] = {
        {3, false, "     3"},   {18, false, "    18"},  {19, false, " 18/01"},  {68, false, " 18/50"},
        {117, false, " 18/99"}, {118, false, "18/100"}, {237, false, "18/219"}, {238, false, "18/***"},
        {18, true, "    18"},   {27, true, "    18"},   {28, true, "    19"},   {118, true, "    28"},
        {237, true, "    39"},  {238, true, "    40"},  {400, true, "    40"},
    };
    // There is no fixture here to put the option back, so the test does it by hand after the loop.
    byte saved = linear_stats;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.linear ? " linear" : ""));
        linear_stats = c.linear;
        // Six characters and the terminating zero take seven bytes.
        char out[8];
        format_stat(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
    linear_stats = saved;
}

// The fixture sets hitpoint_warn to 3. Out of 30 points the warning then begins between 10, which
// is yellow, and 9, which is red. Having more than the maximum, 31 of 30, counts as full.
TEST_F(Sidebar, PoolsByWarningLevel) {
    struct {
        s32 chp, mhp;
        byte colour;
    } cases[] = {
        {30, 30, TERM_L_GREEN}, {31, 30, TERM_L_GREEN}, {10, 30, TERM_YELLOW},
        {9, 30, TERM_RED},      {0, 30, TERM_RED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chp << "/" << c.mhp);
        player->chp = c.chp;
        player->mhp = c.mhp;
        player->necro_flags = 0;
        prt_hp();
        EXPECT_EQ(text_at(15, 0, 3), "HP ");
        EXPECT_EQ(colour_at(15, 0), TERM_RED);
        EXPECT_EQ(colour_at(15, 3), c.colour);
    }
    // The maximum is still 30 from the last case. For the undead flag both the label and its
    // colour change, and the points take light red where the living would show plain red.
    player->chp = 3;
    player->necro_flags = NECRO_UNDEAD;
    prt_hp();
    EXPECT_EQ(text_at(15, 0, 12), "DP    3/  30");
    EXPECT_EQ(colour_at(15, 0), TERM_L_DARK);
    EXPECT_EQ(colour_at(15, 3), TERM_L_RED);
    player->necro_flags = 0;
}

// The label tells the state as well as the colour. It is in capitals unless the current value is
// below the maximum, and the colon becomes an exclamation mark when the maximum is 118. A drained
// stat with a count running is orange instead of yellow.
TEST_F(Sidebar, StatRows) {
    struct {
        s16 cur, max, use, cnt;
        const char* text;
        byte colour;
    } cases[] = {
        {15, 15, 15, 0, "STR:      15", TERM_L_GREEN},
        {12, 15, 12, 0, "Str:      12", TERM_YELLOW},     // drained
        {12, 15, 12, 3, "Str:      12", TERM_ORANGE},     // drained, recovering
        {17, 15, 17, 0, "STR:      17", TERM_VIOLET},     // raised for now
        {118, 118, 118, 0, "STR!  18/100", TERM_L_GREEN}, // at the 18/100 maximum
    };
    // On the linear scale the last case would read 28 and not 18/100.
    linear_stats = FALSE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        player->stat_cur[0] = c.cur;
        player->stat_max[0] = c.max;
        player->stat_use[0] = c.use;
        player->stat_cnt[0] = c.cnt;
        prt_stat(0);
        EXPECT_EQ(text_at(8, 0, int(std::strlen(c.text))), c.text);
        // The value fills columns 6 to 11, aligned right, so for a value such as 15 this cell is a
        // padding blank in the value's colour.
        EXPECT_EQ(colour_at(8, 6), c.colour);
    }
}

// The cases run in order on one player, and each changes just the fields it names, so a later case
// inherits what earlier ones left. Reordering them can change what prt_state and prt_speed print.
// The resting count has five cells: 12345 is shown as 12300, while -1 and -2 are shown as stars
// and ampersands. A repeat count of 2500 shortens the label to keep within ten cells.
TEST_F(Sidebar, StatusLineFields) {
    struct {
        std::function<void()> set;
        void (*print)();
        int col;
        const char* text;
        byte colour;
    } cases[] = {
        {[] { player->food = 400; }, prt_hunger, 0, "Weak  ", TERM_RED},
        {[] { player->food = 1500; }, prt_hunger, 0, "Hungry", TERM_YELLOW},
        {[] { player->food = 20000; }, prt_hunger, 0, "Gorged", TERM_GREEN},
        {[] { player->blind = 3; }, prt_blind, 7, "Blind", TERM_ORANGE},
        {[] { player->blind = 0; }, prt_blind, 7, "     ", TERM_WHITE},
        {[] { player->confused = 1; }, prt_confused, 13, "Conf", TERM_ORANGE},
        {[] { player->afraid = 1; }, prt_afraid, 18, "Afraid", TERM_ORANGE},
        {[] { player->poisoned = 1; }, prt_poisoned, 25, "Poison", TERM_ORANGE},
        {[] { player->paralyzed = 2; }, prt_state, 38, "Paralyzed!", TERM_RED},
        {[] {
             // The paralysis of the case before is ended here, so that the resting count has the
             // field to itself.
             player->paralyzed = 0;
             resting = 7;
         },
         prt_state, 38, "Rest     7", TERM_WHITE},
        {[] { resting = 12345; }, prt_state, 38, "Rest 12300", TERM_WHITE},
        {[] { resting = 1200; }, prt_state, 38, "Rest  1200", TERM_WHITE},
        {[] { resting = 45; }, prt_state, 38, "Rest    45", TERM_WHITE},
        {[] { resting = -1; }, prt_state, 38, "Rest *****", TERM_WHITE},
        {[] { resting = -2; }, prt_state, 38, "Rest &&&&&", TERM_WHITE},
        {[] {
             resting = 0;
             command_repeat = 12;
         },
         prt_state, 38, "Repeat  12", TERM_WHITE},
        {[] { command_repeat = 2500; }, prt_state, 38, "Rep.  2500", TERM_WHITE},
        {[] {
             command_repeat = 0;
             // Searching stays on for the next case, where a speed of 100 prints blanks: the ten
             // points lost to searching are left out, and what remains is the normal 110.
             player->searching = 1;
         },
         prt_state, 38, "Searching ", TERM_WHITE},
        {[] { player->pspeed = 100; }, prt_speed, 49, "          ", TERM_WHITE}, // searching only
        {[] {
             player->searching = 0;
             // Speed is shown as the distance from 110, so 115 is +5 and 104 in the next case is
             // -6.
             player->pspeed = 115;
         },
         prt_speed, 49, "Fast (+5) ", TERM_L_GREEN},
        {[] { player->pspeed = 104; }, prt_speed, 49, "Slow (-6) ", TERM_L_UMBER},
        {[] { player->skill_points = 2; }, prt_skill_points, 60, "Skill", TERM_WHITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.set();
        c.print();
        EXPECT_EQ(text_at(23, c.col, int(std::strlen(c.text))), c.text);
        // A field of blanks shows no colour, so only its text is compared, which still proves that
        // the old word was wiped.
        if (c.text[0] != ' ') {
            EXPECT_EQ(colour_at(23, c.col), c.colour);
        }
    }
}

// All twelve cells of both rows are compared, trailing blanks included, so a printer that left
// part of a longer word behind would fail.
TEST_F(Sidebar, CutsAndStuns) {
    struct {
        s16 cut, stun;
        const char* cut_text;
        const char* stun_text;
    } cases[] = {
        {0, 0, "            ", "            "},
        {5, 10, "Graze       ", "Stun        "},
        {300, 60, "Deep gash   ", "Heavy stun  "},
        {1001, 101, "Mortal wound", "Knocked out "},
    };
    for (const auto& c : cases) {
        player->cut = c.cut;
        player->stun = c.stun;
        prt_cut();
        prt_stun();
        EXPECT_EQ(text_at(21, 0, 12), c.cut_text);
        EXPECT_EQ(text_at(22, 0, 12), c.stun_text);
    }
}

TEST_F(Sidebar, HealthBar) {
    // Entry 0 stays unused, because tracking index 0 means that no monster is tracked.
    std::vector<monster_type> monsters(3);
    // The global list points into a local vector, so it has to be cleared again before the test
    // returns.
    m_list = monsters.data();
    max_m_idx = 3;
    monsters[1].r_idx = 1;
    monsters[1].maxhp = 100;
    monsters[1].ml = TRUE;
    // A started tenth counts as a star: 9 of 100 gives one, 45 gives five and 95 gives ten. The
    // full bar at 95 therefore differs from the one at 100 in colour alone. Sleep overrides the
    // colour that the health would give.
    struct {
        s32 hp;
        s16 sleep;
        const char* bar;
        byte colour;
    } cases[] = {
        {95, 0, "[**********]", TERM_YELLOW}, {100, 0, "[**********]", TERM_L_GREEN},
        {9, 0, "[*---------]", TERM_RED},     {45, 0, "[*****-----]", TERM_ORANGE},
        {95, 5, "[**********]", TERM_BLUE},
    };
    track_monster_health(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        monsters[1].hp = c.hp;
        monsters[1].csleep = c.sleep;
        prt_health();
        EXPECT_EQ(text_at(20, 0, 12), c.bar);
        // Column 0 is the bracket; column 1 is a star in all of these cases.
        EXPECT_EQ(colour_at(20, 1), c.colour);
    }
    // An unseen monster keeps its bar but shows dashes, so its health is not given away.
    monsters[1].ml = FALSE;
    prt_health();
    EXPECT_EQ(text_at(20, 0, 12), "[----------]");
    // A tracked index past the list shows nothing rather than reading past it.
    track_monster_health(9);
    prt_health();
    EXPECT_EQ(text_at(20, 0, 12), "            ");
    // Tracking ends before the list goes, so that no index is left pointing at a monster that no
    // longer exists.
    track_monster_health(0);
    m_list = nullptr;
    max_m_idx = 0;
}

TEST_F(Sidebar, Depth) {
    cave_fixture level;
    // Static storage starts zeroed, so fields that are not set here read as zero.
    static dungeon_info_type dungeons[2];
    std::memcpy(dungeons[1].short_name, "Tow", 3);
    d_info = dungeons;
    current_dungeon_idx = 1;
    struct {
        s16 depth;
        u32 flags1;
        byte feet;
        const char* text;
    } cases[] = {
        {10, 0, 0, "       Tow 10"},
        {10, 0, 1, "   Tow 500 ft"},
        {10, DF1_TOWER, 1, "  Tow -500 ft"},
        {10, DF1_TOWER, 0, "      Tow -10"},
    };
    // The text is aligned right in 13 cells, columns 66 to 78. A level counts as 50 feet, so level
    // 10 reads 500 ft, and a tower puts a minus sign before either unit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dun_level = c.depth;
        level_flags1 = c.flags1;
        depth_in_feet = c.feet;
        prt_depth();
        EXPECT_EQ(text_at(23, 80 - 14, 13), c.text);
    }
    player->word_recall = 5;
    prt_depth();
    // Column 78 holds the last character of the aligned text, so it is drawn whatever the length.
    EXPECT_EQ(colour_at(23, 80 - 2), TERM_ORANGE);
    player->word_recall = 0;
    player->inside_quest = 3;
    // A quest is named even at depth 0; without one the same depth reads as town or wilderness.
    dun_level = 0;
    prt_depth();
    EXPECT_EQ(text_at(23, 80 - 14, 13), "        Quest");
    player->inside_quest = 0;
    prt_depth();
    EXPECT_EQ(text_at(23, 80 - 14, 13), "    Town/Wild");
    level_flags1 = 0;
    d_info = nullptr;
    current_dungeon_idx = 0;
}

// The level is below its maximum, 5 against 7, so its label is in small letters and its value
// yellow. The experience equals its maximum and gets capitals and green. The armour shown is the
// sum of the base and the bonus, 10 + 3 = 13.
TEST_F(Sidebar, LevelExperienceGoldArmour) {
    player->lev = 5;
    player->max_plv = 7;
    player->exp = 90;
    player->max_exp = 90;
    player->au = 1234;
    player->dis_ac = 10;
    player->dis_to_a = 3;
    prt_level();
    prt_exp();
    prt_gold();
    prt_ac();
    EXPECT_EQ(text_at(4, 0, 12), "Level      5");
    EXPECT_EQ(colour_at(4, 11), TERM_YELLOW);
    EXPECT_EQ(text_at(5, 0, 12), "EXP       90");
    EXPECT_EQ(colour_at(5, 11), TERM_L_GREEN);
    EXPECT_EQ(text_at(6, 0, 12), "AU      1234");
    EXPECT_EQ(text_at(14, 0, 12), "Cur AC    13");
}

// A text field keeps to the 13 cells it blanks: a race with its subrace does not run into the map.
TEST_F(Sidebar, TextFieldsStopAtTheMap) {
    // Stands for the first map column. The field covers columns 0 to 12, so the fourteenth letter
    // of the long name would land on this cell.
    Term_putstr(13, 1, -1, TERM_WHITE, "#");
    prt_field("Highland Human", 1, 0);
    EXPECT_EQ(text_at(1, 0, 14), "Highland Huma#");
    // The shorter name must also wipe the ten cells left over from the longer one.
    prt_field("Elf", 1, 0);
    EXPECT_EQ(text_at(1, 0, 14), "Elf          #");
}
