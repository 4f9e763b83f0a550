// The sub-window views drawn into a headless sub-window: messages, chat, the visible-monster list with
// its colours, the object and monster recall, and the main screen left alone.
#include <gtest/gtest.h>

#include <string>

#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "foundation/term.h"
#include "gamedata/monster_info.h"
#include "interface/subwindows.h"
#include "interface/window_flags.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/monster_fixture.h"

namespace {

struct subwindows : testing::Test {
    monster_fixture world;
    headless_session session;
    u32 saved_flags[WINDOW_FLAG_WINDOWS];
    int rat = monster_fixture::race("Cave rat");
    int imp = monster_fixture::race("Cinder imp");
    int warden = monster_fixture::race("Warden of the Cold Stair");

    void SetUp() override {
        std::copy(window_flag, window_flag + WINDOW_FLAG_WINDOWS, saved_flags);
        std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, 0u);
        message_ring_init();
        tracked_race = tracked_ego = 0;
        tracked_object = nullptr;
        dun_level = 3;
    }
    void TearDown() override {
        std::copy(saved_flags, saved_flags + WINDOW_FLAG_WINDOWS, window_flag);
        message_ring_init();
        tracked_object = nullptr;
        tracked_race = 0;
    }
    // Window w of cols x rows cells showing the view.
    void give(int w, u32 flag, int cols, int rows) {
        window_flag[w] |= flag;
        term_type* old = Term;
        Term_select(session.term(w));
        Term_set_size(cols, rows);
        Term_select(old);
    }
    // Text written straight into window w, as something it showed before.
    void scribble(int w, const char* text) {
        term_type* old = Term;
        Term_select(session.term(w));
        Term_erase_run(0, 0, 255);
        Term_putstr(0, 0, -1, TERM_WHITE, text);
        Term_refresh();
        Term_select(old);
    }
    // What window w shows, without its empty rows at the bottom.
    std::string shown(int w) const {
        std::string text = screen_text(session.backend, w);
        text.erase(text.find_last_not_of('\n') + 1);
        return text;
    }
    s16 seen_monster(int r_idx) {
        s16 m = world.add(r_idx, 1, 1 + m_max);
        m_list[m].ml = TRUE;
        return m;
    }
};

// The ten newest of twelve, newest at the bottom; the main screen does not get the view a savefile or
// a "W:" line gave it.
TEST_F(subwindows, a_ten_row_message_window_shows_the_newest_at_the_bottom) {
    for (int k = 0; k < 12; k++)
        message_add(MESSAGE_GAME, ("message " + std::to_string(k)).c_str(), k % 2 ? TERM_RED : TERM_WHITE);
    give(1, PW_MESSAGE, 40, 10);
    window_flag[0] |= PW_MESSAGE;
    std::string main_before = shown(0);
    refresh_message_window();
    check_golden_in("subwindows", "messages_10_rows", shown(1));
    EXPECT_EQ(session.backend.cell(1, 0, 9).attr, TERM_RED); // message 11
    EXPECT_EQ(shown(0), main_before);
}

TEST_F(subwindows, the_chat_window_skips_game_messages) {
    give(1, PW_IRC, 30, 4);
    refresh_irc_window();
    EXPECT_EQ(shown(1), "");
    const char* chat[] = {"<ann> hello", "<bo> hi there", "<ann> going down"};
    for (int k = 0; k < 3; k++) {
        message_add(MESSAGE_GAME, "You feel hungry.", TERM_WHITE);
        message_add(MESSAGE_CHAT, chat[k], TERM_L_GREEN);
    }
    refresh_irc_window();
    check_golden_in("subwindows", "chat_4_rows", shown(1));
}

// Two rats, an imp and the warden in a three-row window: the third race opens a second column 26 cells
// over. A dead rat and an unseen imp count for nothing.
TEST_F(subwindows, the_visible_monster_list_counts_races_in_columns) {
    give(1, PW_M_LIST, 60, 3);
    seen_monster(rat);
    seen_monster(rat);
    m_list[seen_monster(rat)].hp = -1;
    seen_monster(imp);
    world.add(imp, 5, 5);
    seen_monster(warden);
    refresh_m_list_window();
    check_golden_in("subwindows", "monster_list_two_columns", shown(1));
    EXPECT_EQ(r_info[rat].total_visible, 2);
}

TEST_F(subwindows, the_visible_monster_list_colours_by_kills_depth_and_uniqueness) {
    struct row {
        const char* what;
        s16 kills;
        s16 level;
        bool unique;
        byte colour;
    } rows[] = {
        {"killed, deeper, unique", 1, 9, true, TERM_RED},
        {"killed, deeper", 1, 9, false, TERM_VIOLET},
        {"killed, not deeper, unique", 1, 3, true, TERM_L_BLUE},
        {"killed, not deeper", 1, 3, false, TERM_SLATE},
        {"never killed, unique", 0, 9, true, TERM_L_BLUE},
        {"never killed", 0, 9, false, TERM_GREEN},
    };
    give(1, PW_M_LIST, 40, 5);
    seen_monster(rat);
    monster_race* r = &r_info[rat];
    monster_race saved = *r;
    for (const row& c : rows) {
        SCOPED_TRACE(c.what);
        r->r_tkills = c.kills;
        r->level = byte(c.level);
        r->flags1 = c.unique ? (saved.flags1 | RF1_UNIQUE) : (saved.flags1 & ~RF1_UNIQUE);
        refresh_m_list_window();
        EXPECT_EQ(session.backend.cell(1, 0, 1).attr, c.colour);
    }
    *r = saved;
}

// A one-row window has no row for the races: the header alone, no division by h - 1 = 0.
TEST_F(subwindows, a_one_row_monster_list_shows_its_header_only) {
    give(1, PW_M_LIST, 40, 1);
    seen_monster(rat);
    seen_monster(imp);
    refresh_m_list_window();
    EXPECT_EQ(shown(1), "You can see 2 monsters:");
}

TEST_F(subwindows, the_monster_list_with_none_seen_a_mimic_and_hallucination) {
    give(1, PW_M_LIST, 40, 4);
    give(2, PW_M_LIST, 40, 4);
    refresh_m_list_window();
    EXPECT_EQ(shown(1), "You see no monsters.");

    // A mimic counts once the object it holds has been seen, whether the monster is seen or not.
    monster_race saved = r_info[imp];
    r_info[imp].flags9 |= RF9_MIMIC;
    s16 mimic = world.add(imp, 4, 4);
    s16 held = world.give(mimic);
    refresh_m_list_window();
    EXPECT_EQ(shown(1), "You see no monsters.");
    o_list[held].marked = TRUE;
    refresh_m_list_window();
    EXPECT_EQ(first_rows(shown(1), 1), "You can see 1 monster:");
    r_info[imp] = saved;

    // Hallucination writes one line and leaves the other windows of the pass as they were.
    scribble(2, "before");
    player->image = 10;
    refresh_m_list_window();
    player->image = 0;
    EXPECT_EQ(shown(1), "You can not see clearly");
    EXPECT_EQ(first_rows(shown(2), 1), "before");
}

TEST_F(subwindows, the_recall_windows) {
    give(1, PW_MONSTER, 60, 12);
    give(2, PW_OBJECT, 60, 6);
    // Nothing tracked: the monster window keeps what it showed.
    scribble(1, "kept");
    refresh_monster_window();
    EXPECT_EQ(shown(1), "kept");
    track_monster_race(rat, 0);
    refresh_monster_window();
    EXPECT_NE(shown(1).find("Cave rat"), std::string::npos);

    // An object the player knows nothing about.
    scribble(2, "old text");
    s16 o = world.give(seen_monster(imp));
    tracked_object = &o_list[o];
    refresh_object_window();
    EXPECT_EQ(shown(2), "You see nothing special.");
    // Known but not fully: a power the object hides stays hidden here as on the examine screen (the
    // window's text went through the file form, which tells every flag).
    o_list[o].ident |= IDENT_KNOWN;
    o_list[o].art_flags1 |= TR1_STR;
    o_list[o].pval = 2;
    refresh_object_window();
    EXPECT_EQ(shown(2), "You see nothing special.");
    o_list[o].ident |= IDENT_MENTAL;
    refresh_object_window();
    EXPECT_NE(shown(2).find("strength"), std::string::npos) << shown(2);
    tracked_object = nullptr;
    refresh_object_window();
    EXPECT_EQ(shown(2), "");
}

} // namespace
