// The recall chooser from key scripts: picking by letter, scrolling, the list shown, "@" by name with its
// refusals, keys outside the list, and the level stored by reset_recall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/dungeon_flags.h"
#include "foundation/message_ring.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "magic/recall_dungeon.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// Both tables and max_d_idx take their size from this, and the name chain in SetUp spells out 3, 5
// and 25, so a change here has to move with those indices.
const int dungeon_count = 26; // 0 the wilderness, then 1 .. 25

// Dungeons 1 to 24 were reached but 3 blocks recall, 5 wants level 30, and 25 was never reached.
struct recall_chooser : testing::Test {
    // Declared ahead of the kept_ members, so those copy the globals as they stand once the
    // session exists.
    headless_session session;
    // SetUp points d_info and max_dlv at these buffers, so neither vector may be resized while a
    // test runs.
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(dungeon_count);
    std::vector<s16> deepest = std::vector<s16>(dungeon_count);
    std::string names;
    dungeon_info_type* kept_info = d_info;
    char* kept_names = d_name;
    s16* kept_dlv = max_dlv;
    u16 kept_count = max_d_idx;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        // The tables store names as offsets, and this leading terminator makes offset 0 the empty
        // name, which dungeon 0 keeps.
        names.push_back('\0');
        for (int d = 1; d < dungeon_count; d++) {
            // The offset has to be read before the name is appended. Dungeon 1 gets 1; "Cave 1"
            // and its terminator take 7 bytes, so dungeon 2 gets 8.
            dungeons[d].name = static_cast<u32>(names.size());
            std::string name = d == 3    ? "Ashen Pit"
                               : d == 5  ? "High Spire"
                               : d == 25 ? "Hollow Deep"
                                         : "Cave " + std::to_string(d);
            names += name;
            names.push_back('\0');
            dungeons[d].mindepth = 5;
            dungeons[d].maxdepth = 100;
            deepest[d] = d == 25 ? 0 : 12;
        }
        dungeons[3].flags1 = DF1_NO_RECALL;
        dungeons[5].min_plev = 30;
        d_info = dungeons.data();
        // Taken only after the last append, because a growing string may move its buffer.
        d_name = names.data();
        max_dlv = deepest.data();
        max_d_idx = dungeon_count;
        player->lev = 10;
        player->recall_dungeon = 1;
        shown_start();
        auto_more = TRUE;
        ring_bell = TRUE;
    }
    // Runs before the fixture's members are destroyed, so the globals stop pointing into the
    // vectors and the string while those still exist.
    void TearDown() override {
        shown_stop();
        d_info = kept_info;
        d_name = kept_names;
        max_dlv = kept_dlv;
        max_d_idx = kept_count;
        auto_more = FALSE;
        input_state_reset();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
};

// The second page holds only Caves 22 to 24, which is why "+d" rings the bell. The names match on
// a part and in either case, as "spire" and "ASHEN" show. A refused name leaves the chooser open,
// so those rows need an Escape to end with -1.
TEST_F(recall_chooser, picks_a_dungeon_from_key_scripts) {
    struct row {
        const char* script;
        int dungeon;
        int bells;
        const char* message;
    } rows[] = {
        {"b", 2, 0, nullptr},
        {"B", 2, 0, nullptr},
        {"c", 4, 0, nullptr}, // the third listed: 3 blocks recall
        {"+a", 22, 0, nullptr},
        {"++a", 22, 0, nullptr}, // no page past the last
        {"+-b", 2, 0, nullptr},
        {"*b", 2, 0, nullptr},
        {"{Escape}", -1, 0, nullptr},
        {"+d{Escape}", -1, 1, nullptr}, // past the end of the list
        // A key below "a" would index before the list.
        {"0{Escape}", -1, 1, nullptr},
        {"@hollow{Return}", 25, 0, nullptr}, // by name, listed or not
        {"@ASHEN{Return}{Escape}", -1, 0, "This place blocks my magic!"},
        {"@spire{Return}{Escape}", -1, 0, "You cannot go there yet!"},
        {"@nowhere{Return}{Escape}", -1, 0, "Never heard of that place!"},
        {"@{Escape}a", 1, 0, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        shown_clear();
        // The backend's count runs on across rows, so each row compares the difference.
        int bells = session.backend.beeps();
        keys(r.script);
        EXPECT_EQ(choose_recall_dungeon(), r.dungeon);
        EXPECT_EQ(session.backend.beeps() - bells, r.bells);
        // A leftover group would mean the chooser returned early; reading too far is caught by the
        // script end set in SetUp.
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
        // Starts true for rows without a message, so they pass whatever was shown.
        bool told = !r.message;
        for (const std::string& s : shown())
            told |= r.message && s == r.message;
        EXPECT_TRUE(told);
    }
}

TEST_F(recall_chooser, shows_the_list_a_page_at_a_time) {
    keys("*+{Escape}");
    EXPECT_EQ(choose_recall_dungeon(), -1);
    std::string screen = screen_text(session.backend);
    EXPECT_EQ(first_rows(screen, 5),
              "Select a dungeon (a-c), * to list, @ to select by name, +/- to scroll:\n"
              "                         Name\n"
              "                      a) Cave 22\n"
              "                      b) Cave 23\n"
              "                      c) Cave 24");
}

// Cave 2 runs from 5 to 100, yet both 99 and 100 are stored as 98, and 2 is raised to 5. With
// up_to_deepest the limit is the level already reached, so 40 becomes 12. A level of 0 or an
// Escape returns false and leaves both the dungeon and its level alone.
TEST_F(recall_chooser, reset_recall_stores_the_level) {
    struct row {
        const char* script;
        bool up_to_deepest;
        bool result;
        int dungeon, level;
    } rows[] = {
        {"b100{Return}", false, true, 2, 98}, {"b99{Return}", false, true, 2, 98},
        {"b2{Return}", false, true, 2, 5}, // below the first level
        {"b40{Return}", true, true, 2, 12},   {"b0{Return}", false, false, 1, 12},
        {"{Escape}", false, false, 1, 12},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        player->recall_dungeon = 1;
        // max_dlv points into this vector, so a successful row overwrites the entry and the next
        // one needs it put back.
        deepest[2] = 12;
        keys(r.script);
        EXPECT_EQ(reset_recall(r.up_to_deepest), r.result);
        EXPECT_EQ(player->recall_dungeon, r.dungeon);
        EXPECT_EQ(deepest[2], r.level);
    }
    // No digit is typed, so the prompt's row can be compared with the number it offers; its range
    // is Cave 2's mindepth and maxdepth.
    keys("b{Return}");
    reset_recall(false);
    EXPECT_EQ(first_rows(screen_text(session.backend), 1), "Which level in Cave 2(5-100)? 1");
}

} // namespace
