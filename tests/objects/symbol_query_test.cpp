// The symbol query and the research service on the sample's races: the headings, the seen races
// sorted by kills or by level and browsed from the top, the recall toggled, and research marking the
// shown race seen with its kill count and wakefulness left as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hook_sort.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "objects/commands.h"
#include "objects/symbol_query.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/quit_catcher.h"

namespace {

// Drives the symbol query and the research service with scripted keys and checks the text left on
// the screen. SetUp marks all races unseen, so a test lists only what see_kobolds or cheat_know
// adds. screen_after types the keys, lets the command run until it returns or the keys run out,
// and hands back the screen; top_after cuts that to its first row, where the heading or the race's
// title stands. The kill and level orders differ, so a wrong sort shows in the titles. Race
// records and options are globals, which is why both ends of a test reset them.
struct SymbolQuery : testing::Test {
    monster_fixture world;
    headless_session session;
    int scavenger = monster_fixture::race("Kobold scavenger");
    int archer = monster_fixture::race("Kobold archer");
    int chieftain = monster_fixture::race("Kobold chieftain");
    int warcaller = monster_fixture::race("Kobold warcaller");

    void SetUp() override {
        input_state_reset();
        cheat_know = FALSE;
        expand_list = FALSE;
        for (int i = 0; i < max_r_idx; i++)
            r_info[i].r_sights = 0;
    }
    void TearDown() override {
        cheat_know = FALSE;
        expand_list = FALSE;
        input_state_reset();
    }
    // The kobolds seen, with these player kills and levels.
    void see_kobolds(std::vector<int> pkills, std::vector<int> levels) {
        // This order pairs the arguments with the races: kills {5, 1, 0, 3} give the scavenger 5,
        // the archer 1, the chieftain 0 and the warcaller 3. Both vectors need four entries, as
        // they are indexed unchecked.
        const int races[] = {scavenger, archer, chieftain, warcaller};
        for (int i = 0; i < 4; i++) {
            r_info[races[i]].r_sights = 1;
            r_info[races[i]].r_pkills = s16(pkills[size_t(i)]);
            r_info[races[i]].level = byte(levels[size_t(i)]);
            r_info[races[i]].x_attr = r_info[races[i]].d_attr; // as the visuals' reset leaves them
            r_info[races[i]].x_char = r_info[races[i]].d_char;
        }
    }
    // Runs the command on the keys; the screen when it waited for one more key (or when it ended).
    template <typename F> std::string screen_after(const std::string& keys, F command) {
        // Several calls may share one test, so keys left from the previous run are dropped first.
        session.backend.clear_script();
        // Running out of keys ends the command by a quit, which arrives below as quit_called; the
        // screen then still shows what the command was waiting on.
        session.backend.set_script_end(headless_script_end::quit);
        test_keys::type_each(session.backend, keys);
        quit_catcher catcher;
        try {
            command();
            Term_refresh(); // as the game loop does after a command
        } catch (const quit_called&) {
        }
        // The exception can leave the command in the middle of its input, so the input state is
        // reset before another command runs.
        input_state_reset();
        return screen_text(session.backend);
    }
    std::string top_after(const std::string& keys) {
        std::string s = screen_after(keys, do_cmd_identify_symbol);
        return s.substr(0, s.find('\n'));
    }
};

} // namespace

TEST_F(SymbolQuery, HeadingsForASymbolTheListKeysAndANameSearch) {
    struct {
        const char* keys;
        const char* heading;
    } cases[] = {
        {"o", "o - Orc."},
        {"&", "& - Unknown Symbol."},
        {"{Ctrl+a}", "Full monster list."},
        {"{Ctrl+u}", "Unique monster list."},
        {"{Ctrl+n}", "Non-unique monster list."},
        {"{Return}KoBold{Return}", "Monsters with a name \"kobold\""},
    };
    // No race seen: each query shows its heading and lists nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The name search echoes its text in lower case: KoBold typed, "kobold" in the heading.
        EXPECT_EQ(top_after(c.keys), c.heading);
    }
}

TEST_F(SymbolQuery, ScreensOfTheQuestionAndTheFirstRace) {
    see_kobolds({5, 1, 0, 3}, {4, 6, 12, 9});
    // The first k names the symbol and stops at the question; a second k answers it with the sort
    // by kills.
    check_golden_in("symbol", "question", screen_after("k", do_cmd_identify_symbol) + "\n");
    check_golden_in("symbol", "first_by_kills", screen_after("kk", do_cmd_identify_symbol) + "\n");
}

TEST_F(SymbolQuery, SortedByKillsOrByLevelHighestFirst) {
    // By kills the order is scavenger 5, warcaller 3, archer 1, chieftain 0; by level it is
    // chieftain 12, warcaller 9, archer 6, scavenger 4.
    see_kobolds({5, 1, 0, 3}, {4, 6, 12, 9});
    struct {
        const char* keys;
        const char* title;
    } cases[] = {
        {"kk", "The Kobold scavenger ('k')/('k'): [(r)ecall, ESC]"},
        {"kk{Space}", "The Kobold warcaller ('k')/('k'): [(r)ecall, ESC]"},
        {"kk{Space}{Space}", "The Kobold archer ('k')/('k'): [(r)ecall, ESC]"},
        {"kp", "The Kobold chieftain ('k')/('k'): [(r)ecall, ESC]"},
        {"kp{Space}", "The Kobold warcaller ('k')/('k'): [(r)ecall, ESC]"},
        {"ky", "The Kobold warcaller ('k')/('k'): [(r)ecall, ESC]"}, // unsorted: the highest race number
        {"kn", "k - Kobold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(top_after(c.keys), c.title);
    }
}

TEST_F(SymbolQuery, PastTheEndsWrapsOnlyWithExpandList) {
    // The chieftain, with no kills, is last by kills, so stepping back from the first race wraps
    // to it. Three spaces reach it from the front and the fourth passes the end. Without
    // expand_list either step ends the query and leaves the heading.
    see_kobolds({5, 1, 0, 3}, {4, 6, 12, 9});
    struct {
        bool expand;
        const char* keys;
        const char* top;
    } cases[] = {
        {false, "kk-", "k - Kobold."},
        {true, "kk-", "The Kobold chieftain ('k')/('k'): [(r)ecall, ESC]"},
        {false, "kk{Space}{Space}{Space}{Space}", "k - Kobold."},
        {true, "kk{Space}{Space}{Space}{Space}", "The Kobold scavenger ('k')/('k'): [(r)ecall, ESC]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        expand_list = c.expand;
        EXPECT_EQ(top_after(c.keys), c.top);
    }
}

TEST_F(SymbolQuery, RecallTogglesOverTheScreen) {
    see_kobolds({5, 1, 0, 3}, {4, 6, 12, 9});
    const std::string recall = screen_after("kkr", do_cmd_identify_symbol);
    EXPECT_EQ(recall.substr(0, recall.find('\n')), "The Kobold scavenger ('k')/('k'): [(r)ecall, ESC]");
    // This check must stand beside the next one: with no newline, npos + 1 is 0 and the next line
    // would compare the title itself and pass.
    EXPECT_NE(recall.find('\n'), std::string::npos);
    EXPECT_NE(recall.substr(recall.find('\n') + 1), ""); // the paragraph below the title
    EXPECT_EQ(top_after("kkrr"), "The Kobold scavenger ('k')/('k'): [(r)ecall, ESC]");
    EXPECT_EQ(top_after("kkr{Escape}"), "k - Kobold.");
}

TEST_F(SymbolQuery, CheatKnowListsUnseenRaces) {
    cheat_know = TRUE;
    // The heading takes 18 columns and the padding 22, so the question begins at column 40.
    EXPECT_EQ(top_after("K"),
              std::string("K - Killer Beetle.") + std::string(22, ' ') + "Recall details? (k/p/y/n):");
}

// The comparison sorts upwards, while the query shows the highest first. In the first three rows
// kills and level disagree, so using the wrong key would reverse the result.
TEST(RaceSort, TiesFallThroughToTheRaceNumber) {
    monster_fixture world;
    const int a = monster_fixture::race("Cave rat"), b = monster_fixture::race("Blue mould");
    struct {
        u16 mode;
        int a_pkills, b_pkills, a_level, b_level;
        bool a_first;
    } cases[] = {
        {.mode = 4, .a_pkills = 1, .b_pkills = 2, .a_level = 9, .b_level = 1, .a_first = true},
        {.mode = 4, .a_pkills = 3, .b_pkills = 2, .a_level = 1, .b_level = 9, .a_first = false},
        {.mode = 2, .a_pkills = 3, .b_pkills = 2, .a_level = 1, .b_level = 9, .a_first = true},
        {.mode = 2, .a_pkills = 0, .b_pkills = 0, .a_level = 5, .b_level = 5, .a_first = a < b},
        {.mode = 0, .a_pkills = 9, .b_pkills = 0, .a_level = 9, .b_level = 0, .a_first = a < b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        r_info[a].r_pkills = s16(c.a_pkills), r_info[b].r_pkills = s16(c.b_pkills);
        // Total kills and experience are made equal so that neither can decide a tie; only the
        // race number is left.
        r_info[a].r_tkills = r_info[b].r_tkills = 0;
        r_info[a].level = byte(c.a_level), r_info[b].level = byte(c.b_level);
        r_info[a].mexp = r_info[b].mexp = 10;
        u16 races[2] = {u16(a), u16(b)};
        u16 mode = c.mode;
        // hook_sort compares and swaps through these global hooks, so they are set before the
        // call.
        sort_comp_hook = race_sort_compare;
        sort_swap_hook = race_sort_swap;
        hook_sort(races, &mode, 2);
        EXPECT_EQ(races[0] == a, c.a_first);
    }
}

TEST_F(SymbolQuery, ResearchShowsEveryRaceOfTheSymbolAndMarksTheShownOneSeen) {
    r_info[chieftain].level = 40; // the highest kobold, shown first
    // Values other than zero, so that a recall which overwrote or cleared them would be noticed.
    r_info[chieftain].r_tkills = 7;
    r_info[chieftain].r_wake = 3;
    // The service has to return by itself here: waiting for a key beyond these three fails the
    // test.
    session.backend.set_script_end(headless_script_end::fail);
    test_keys::type_each(session.backend, "kr{Escape}"); // the last key ends the recall
    // FALSE means that a recall was shown; the next test gets TRUE when none was.
    EXPECT_FALSE(research_monster());
    EXPECT_EQ(r_info[chieftain].r_sights, 1);
    EXPECT_EQ(r_info[chieftain].r_tkills, 7);
    EXPECT_EQ(r_info[chieftain].r_wake, 3);
    EXPECT_FALSE(cheat_know);
    EXPECT_EQ(r_info[archer].r_sights, 0); // never shown
    // Without the Escape the run stops while the recall is still up, so its title can be read from
    // the screen.
    const std::string screen = screen_after("kr", research_monster);
    EXPECT_NE(screen.find("The Kobold chieftain ('k')"), std::string::npos) << screen;
}

TEST_F(SymbolQuery, ResearchWithoutARecallLeavesTheServiceUnused) {
    struct {
        const char* keys;
        const char* row16;
    } cases[] = {
        {"{Escape}", ""},
        {"&", "          & - Unknown Symbol."},
        {"k{Escape}", "          k - Kobold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        session.backend.clear_script();
        session.backend.set_script_end(headless_script_end::fail);
        test_keys::type_each(session.backend, c.keys);
        // The session is shared by the cases, so the heading of the one before is blanked; the
        // Escape case expects an empty row.
        prt("", 16, 0);
        EXPECT_TRUE(research_monster());
        Term_refresh();
        std::string screen = screen_text(session.backend);
        size_t at = 0;
        // Skips 16 newlines, which leaves at on the first character of row 16, counted from 0.
        for (int i = 0; i < 16; i++)
            at = screen.find('\n', at) + 1;
        EXPECT_EQ(screen.substr(at, screen.find('\n', at) - at), c.row16);
    }
}
