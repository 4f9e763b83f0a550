// Total points and the high-score file: the score's steps, the file's order, limits and round trip, damaged
// files read without harm, and the Hall of Fame, entry, preview and plaque screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/durable_file.h"
#include "foundation/format.h"
#include "game/game_end_state.h"
#include "game/quests.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "interface/score_screens.h"
#include "interface/total_points.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// A record as a file holds it, with the fields the order and the screens read.
high_score stored(int points, const char* name, int level = 10, int race = 0, int cls = 0) {
    high_score r;
    // The whole record is zeroed first, so the bytes behind each text are fixed too and whole
    // records can be compared with memcmp.
    std::memset(&r, 0, sizeof r);
    // Numbers are kept as padded text, not as binary: 500 points become six blanks and "500".
    format_into(r.points, sizeof r.points, "%9d", points);
    format_into(r.name, sizeof r.name, "%s", name);
    format_into(r.race, sizeof r.race, "%2d", race);
    format_into(r.class_index, sizeof r.class_index, "%2d", cls);
    format_into(r.level, sizeof r.level, "%3d", level);
    format_into(r.cause, sizeof r.cause, "%s", "a test");
    return r;
}

// Gives each test its own score folder with a scores.raw that starts empty. Tests either write raw
// bytes with write_file or go through insert, then look at the file itself with names and
// file_bytes. The member order matters: path is built from apex, so apex has to be declared before
// it.
struct score_bench : testing::Test {
    temp_dir apex;
    char* saved_apex = OSTVALE_DIR_APEX;
    std::string path = apex.file("scores.raw");

    void SetUp() override {
        // The global keeps a pointer into apex.path, so that string must not change while the
        // fixture lives.
        OSTVALE_DIR_APEX = const_cast<char*>(apex.path.c_str());
        write_file("");
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before it reaches its own close, so the file is closed
        // here as well.
        score_file_close();
        OSTVALE_DIR_APEX = saved_apex;
    }
    void write_file(const std::string& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string file_bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> names() const {
        std::string bytes = file_bytes();
        std::vector<std::string> out;
        // Only whole records are taken: a file of one record and 70 further bytes gives one name,
        // and the tail is passed over.
        for (size_t at = 0; at + HIGH_SCORE_SIZE <= bytes.size(); at += HIGH_SCORE_SIZE) {
            high_score r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            // The field is read by its width, because a damaged record may have no terminating
            // zero in its name.
            out.push_back(SCORE_FIELD(r, name).text);
        }
        return out;
    }
    // Opens, inserts and closes in one step, so the file on disk is finished when a test reads it
    // back. The result is the place counted from 0, or -1 when the file is refused.
    int insert(const high_score& r) {
        EXPECT_TRUE(score_file_open(2));
        int place = score_file_insert(&r);
        score_file_close();
        return place;
    }
};

} // namespace

TEST_F(score_bench, records_stand_best_first_and_equal_points_keep_the_older_first) {
    EXPECT_EQ(insert(stored(500, "first")), 0);
    EXPECT_EQ(insert(stored(900, "best")), 0);
    // The file holds 900 and 500 by now. The new 500 goes behind the equal older one, so it takes
    // place 2 and not 1.
    EXPECT_EQ(insert(stored(500, "second")), 2);
    EXPECT_EQ(insert(stored(100, "last")), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"best", "first", "second", "last"}));
    EXPECT_EQ(file_bytes().size(), 4u * HIGH_SCORE_SIZE);
    // Every field comes back as written.
    high_score want = stored(900, "best", 33, 2, 1);
    // Replaces the four records with this single one, so the first read must return it and the
    // second must find nothing.
    write_file(std::string(reinterpret_cast<const char*>(&want), sizeof want));
    ASSERT_TRUE(score_file_open(0));
    high_score got;
    ASSERT_EQ(score_file_read(&got), 0);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
    EXPECT_EQ(SCORE_NUMBER(got, points), 900);
    EXPECT_EQ(SCORE_NUMBER(got, level), 33);
    EXPECT_NE(score_file_read(&got), 0); // the end of the file
}

TEST_F(score_bench, the_file_never_holds_more_than_a_hundred) {
    std::string bytes;
    for (int i = 0; i < SCORE_FILE_MAX; i++) {
        // The points run from 10000 down to 9901, so the bytes are already in the file's order,
        // with r0 the best and r99 the lowest.
        high_score r = stored(10000 - i, ("r" + std::to_string(i)).c_str());
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    write_file(bytes);
    // Worse than all hundred: it still takes the last place, as the file's rule says.
    EXPECT_EQ(insert(stored(1, "worst")), SCORE_FILE_MAX - 1);
    EXPECT_EQ(file_bytes().size(), size_t(SCORE_FILE_MAX) * HIGH_SCORE_SIZE);
    // The size stayed at a hundred records, so "worst" has pushed out r99 although r99 has more
    // points.
    EXPECT_EQ(names().back(), "worst");
    EXPECT_EQ(insert(stored(20000, "top")), 0);
    EXPECT_EQ(names().front(), "top");
    // "top" moves every record down one place, and "worst" falls off the end. r99 went earlier, so
    // r98 is the last one left.
    EXPECT_EQ(names().back(), "r98");
}

// Regression: the file was rewritten in place from whatever was read. A damaged or truncated file is
// refused with a message and left as it is; its records are still read within their fields.
TEST_F(score_bench, a_damaged_file_is_refused_and_left_as_it_is) {
    high_score a = stored(700, "kept");
    // A good record stands in front of the damage in both cases, so the refusal has to come from
    // what follows it and not from the first record.
    const std::string sound(reinterpret_cast<const char*>(&a), sizeof a);
    struct damage_case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"truncated", sound + std::string(70, 'B'), "The score file is damaged: it ends inside a record."},
        {"letters", sound + std::string(150, 'A'),
         "The score file is damaged: a record's points are not a number."},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(c.bytes);
        shown_start();
        EXPECT_EQ(insert(stored(600, "new")), -1);
        std::vector<std::string> said = shown();
        shown_stop();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], c.message);
        // Comparing all the bytes shows that the refused insert neither added the new record nor
        // cut off the damaged part.
        EXPECT_EQ(file_bytes(), c.bytes);
    }
    // Read within their widths all the same: the letters' name stops at its field.
    std::vector<std::string> n = names();
    // The file still holds the bytes of the last case, the good record and then the one made of
    // letters.
    ASSERT_EQ(n.size(), 2u);
    // Sixteen letters and no zero: the width of the name field ends the text, not a terminator.
    EXPECT_EQ(n[1].size(), 16u);
    high_score damaged;
    std::memset(&damaged, 'A', sizeof damaged);
    // A field without digits reads as 0, and the missing terminator does not carry the reading on
    // into the next field.
    EXPECT_EQ(SCORE_NUMBER(damaged, points), 0);
    EXPECT_EQ(SCORE_NUMBER(damaged, race), 0);
    // The same good record without the damage accepts the same insert, and 600 goes behind 700 at
    // place 1.
    write_file(sound);
    EXPECT_EQ(insert(stored(600, "new")), 1);
}

namespace {

// Adds a headless terminal and a fresh level 1 character to the score file bench. What the entry
// and the points depend on is reset here, so each test only sets what it needs: the noscore flags,
// the winner flag, the cause of death, the name and the clock.
struct score_screens : score_bench {
    headless_session session;
    char* saved_module = game_module;

    void SetUp() override {
        // The test framework calls only the most derived SetUp, so the base one has to be called
        // by hand, or there would be no score folder.
        score_bench::SetUp();
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        game_module = const_cast<char*>("Sample");
        player_record_wipe();
        player->lev = 1;
        noscore = 0;
        total_winner = 0;
        format_into(died_from, sizeof died_from, "%s", "a rat");
        format_into(player_name, sizeof player_name, "%s", "Hero");
        // The clock stands at zero, which makes the date on an entered score a fixed 01/01/70
        // instead of the current day.
        score_file_clock = [] { return std::time_t(0); };
    }
    void TearDown() override {
        game_module = saved_module;
        input_state_reset();
        // The base part is taken down last, in the reverse order of SetUp. It closes the file and
        // restores the folder pointer.
        score_bench::TearDown();
    }
    std::string screen() { return term_text(session.term()); }
};

} // namespace

TEST_F(score_screens, scores_that_are_not_entered_say_why) {
    struct refusal {
        u16 noscore;
        bool winner;
        const char* cause;
        const char* message;
    } cases[] = {
        {0x0001, false, "a rat", "Score not registered for wizards."},
        {0x0010, false, "a rat", "Score not registered for borgs."},
        {0x0100, true, "a rat", "Score not registered for cheaters."},
        {0, false, "Interrupting", "Score not registered due to interruption."},
        {0, false, "Quitting", "Score not registered due to quitting."},
    };
    // Each case needs its own cause of death as well as its flags, since the last two are refused
    // for the cause alone. The cheater is also a winner, which does not spare the score from
    // refusal.
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.message);
        noscore = c.noscore;
        total_winner = c.winner;
        format_into(died_from, sizeof died_from, "%s", c.cause);
        shown_start();
        ASSERT_TRUE(score_file_open(2));
        // The result is 0 here and also when a score is entered, so it does not tell the two
        // apart. The message and the empty file do.
        EXPECT_EQ(register_score(), 0);
        score_file_close();
        std::vector<std::string> said = shown();
        shown_stop();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], c.message);
        EXPECT_EQ(file_bytes().size(), 0u);
    }
}

TEST_F(score_screens, a_finished_character_is_entered_and_shown) {
    // The list stays up until a key is pressed, so the Escape that leaves it has to be queued
    // before the score is registered.
    test_keys::type_each(session.backend, "{Escape}");
    ASSERT_TRUE(score_file_open(2));
    EXPECT_EQ(register_score(), 0);
    score_file_close();
    ASSERT_EQ(names(), (std::vector<std::string>{"Hero"}));
    std::string s = screen();
    EXPECT_NE(s.find("Sample Hall of Fame"), std::string::npos) << s;
    EXPECT_NE(s.find("  1."), std::string::npos) << s;
    EXPECT_NE(s.find("Hero the ? ?, Level 1"), std::string::npos) << s; // no race or class tables loaded
    EXPECT_NE(s.find("Killed by a rat in the Town"), std::string::npos) << s;
    EXPECT_NE(s.find("(User 0, Date 01/01/70, Gold 0, Turn 0)."), std::string::npos) << s;
}

// The preview goes at its place among the stored records: places 1 and 2 are stored records 0 and 1,
// place 3 the preview, and the second page shows stored records 4 to 8 as places 6 to 10.
TEST_F(score_screens, the_preview_stands_among_the_stored_records) {
    std::string bytes;
    for (int i = 0; i < 20; i++) {
        // The first two records get 900 and 899 points, the others 98 down to 81. That leaves a
        // wide gap for the preview's 812.
        high_score r = stored(i < 2 ? 900 - i : 100 - i, ("s" + std::to_string(i)).c_str());
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    write_file(bytes);
    player->lev = 5; // 625 x 1.3 = 812 points: between the two best and the rest
    // These settings together give the factor of 130 percent. The 625 is the level to the fourth
    // power, and 812.5 is cut to 812.
    auto_scum = small_levels = empty_levels = TRUE;
    always_small_level = stupid_monsters = smart_learn = smart_cheat = FALSE;
    player->birth_maximize = player->birth_preserve = TRUE;
    test_keys::type_each(session.backend, "aa{Escape}");
    ASSERT_TRUE(score_file_open(0));
    high_score preview;
    high_score_from_player(&preview, "TODAY", "nobody (yet!)");
    // Slots count from 0 and the list from 1, so slot 2 is shown as place 3.
    ASSERT_EQ(score_file_find_slot(&preview), 2);
    // Throws away what was drawn so far, so the text searched below comes from the list alone.
    session.take_drawing();
    display_score_list(0, 15, 2, &preview);
    score_file_close();
    std::string all;
    // The list spans several pages and the screen holds only the last, so the lines are looked for
    // in all the drawing calls.
    for (const std::string& call : session.take_drawing())
        all += call + "\n";
    for (const char* line :
         {"  1.      900  s0", "  2.      899  s1", "  3.      812  Hero", "  4.       98  s2",
          "  5.       97  s3", "(from position 6)", "  6.       96  s4", " 10.       92  s8"})
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
}

TEST_F(score_screens, the_points_follow_their_steps) {
    auto_scum = small_levels = empty_levels = TRUE;
    always_small_level = stupid_monsters = smart_learn = smart_cheat = FALSE;
    player->birth_maximize = player->birth_preserve = TRUE;
    EXPECT_EQ(compute_total_points(), 1); // 1 x 130 / 100
    auto_scum = TRUE;
    stupid_monsters = TRUE;
    small_levels = empty_levels = FALSE;
    // Every penalty and no bonus: 100 - 5 - 5 - 20 - 50 = 20, so the floor of 10 is never reached.
    EXPECT_EQ(compute_total_points(), 0); // 1 x 20 / 100
    // The level counts to its fourth power: 10000 x 20 / 100 = 2000.
    player->lev = 10;
    EXPECT_EQ(compute_total_points(), 2000);
    // Up to three lost companions leave the total as it is, while five halve it. The loop ends
    // with five lost, so the winner case below starts from the halved 1000.
    struct companion_case {
        s16 lost;
        s32 points;
    } companions[] = {{0, 2000}, {2, 2000}, {3, 2000}, {5, 1000}};
    for (const companion_case& c : companions) {
        SCOPED_TRACE(c.lost);
        player->companion_killed = c.lost;
        EXPECT_EQ(compute_total_points(), c.points);
    }
    total_winner = TRUE;
    EXPECT_EQ(compute_total_points(), 1000 + 1000000); // the winner's bonus is not divided
    total_winner = FALSE;
    // Back to no lost companions, or the totals below would be halved too.
    player->companion_killed = 0;
    // Regression: 32-bit arithmetic overflowed at ordinary experience; the total is held to 32 bits.
    player->max_exp = 99999999;
    player->au = 2000000000;
    // Level 400 alone passes 32 bits: 400^4 is 25600000000, and 20 percent of that is still
    // 5120000000.
    player->lev = 400;
    EXPECT_EQ(compute_total_points(), INT32_MAX);
    // Regression: the total was cut to the record's nine digits; the record holds that limit itself.
    player->lev = 266;
    // Gold and experience are cleared so that the total comes from the level alone and can be
    // worked out exactly.
    player->au = player->max_exp = 0;
    EXPECT_EQ(compute_total_points(), 1001282307); // 266^4 x 20 / 100
    high_score record;
    high_score_from_player(&record, "01/01/01", "nothing");
    // The total has ten digits and fits 32 bits, so it is returned whole. The record's field takes
    // nine, so the record holds the largest nine-digit number instead of the first nine digits.
    EXPECT_STREQ(record.points, "999999999");
}

TEST_F(score_screens, a_failed_quest_counts_like_a_completed_one) {
    // With all of these off the factor leaves the level 1 character its single point, so the rest
    // of the total comes from the quests.
    auto_scum = small_levels = empty_levels = stupid_monsters = smart_learn = smart_cheat = FALSE;
    player->birth_maximize = player->birth_preserve = FALSE;
    std::vector<quest_type> quests(3);
    quests[0].status = QUEST_STATUS_COMPLETED;
    quests[0].level = 5;
    quests[1].status = 6; // failed
    quests[1].level = 1;
    quests[2].status = 1; // taken only
    // The quest table is global and points at a local vector below. It is put back at the end, and
    // the check in between is an EXPECT, which does not leave the test early.
    quest_type* saved = quest_aux;
    s16 saved_max = max_q_idx;
    quest_aux = quests.data();
    max_q_idx = 3;
    // A counted quest gives 2000 and 100 for each of its levels: 2000 + 500 for level 5 and 2000 +
    // 100 for level 1. The quest that was only taken adds nothing.
    EXPECT_EQ(compute_total_points(), 1 + 2500 + 2100);
    quest_aux = saved;
    max_q_idx = saved_max;
}

TEST_F(score_screens, plaques_list_the_qualifying_and_the_player) {
    std::string bytes;
    // The points are 945, 980 and 950, and the bytes are written as they stand, so the file is not
    // in point order. The plaques follow the file's order: l55 comes first although l50 has more
    // points.
    for (int level : {55, 20, 50}) {
        high_score r = stored(1000 - level, ("l" + std::to_string(level)).c_str(), level);
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    write_file(bytes);
    player->lev = 50;
    // The rows are blanked at the end; the lines are on the screen while the message waits for its key.
    test_keys::type_each(session.backend, "aaaa");
    display_plaques(1);
    std::vector<std::string> drawn = session.take_drawing();
    std::string all;
    for (const std::string& call : drawn)
        all += call + "\n";
    EXPECT_NE(all.find("Busts of Greatest Kings"), std::string::npos);
    EXPECT_NE(all.find("  1) l55 the ? (Level 55)"), std::string::npos) << all;
    // Level 50 still qualifies and level 20 does not. The skipped record uses up no number, so l50
    // is second.
    EXPECT_NE(all.find("  2) l50 the ? (Level 50)"), std::string::npos) << all;
    EXPECT_EQ(all.find("l20"), std::string::npos);
    // The player's level of 50 qualifies as well, and the line carries "You" where the stored ones
    // carry a number.
    EXPECT_NE(all.find("You) Hero the ? (Level 50)"), std::string::npos) << all;
}

TEST_F(score_screens, the_winners_crown) {
    player->max_exp = 5000;
    player->max_plv = 40;
    player->au = 7;
    test_keys::type_each(session.backend, "a");
    show_winner_crown();
    EXPECT_STREQ(died_from, "Ripe Old Age");
    // Experience and level are raised to the highest values the character had, here from level 1
    // to 40. Gold is added to rather than set: 7 becomes 10000007.
    EXPECT_EQ(player->exp, 5000);
    EXPECT_EQ(player->lev, 40);
    EXPECT_EQ(player->au, 10000007);
}

TEST_F(score_screens, race_lists_and_the_list_and_quit_mode) {
    std::string bytes;
    for (int i = 0; i < 3; i++) {
        // Only n1 is of race 5. The list for race 0 passes over it and numbers n0 and n2 as 1 and
        // 2.
        high_score r = stored(900 - i, ("n" + std::to_string(i)).c_str(), 20 + i, i == 1 ? 5 : 0);
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    write_file(bytes);
    display_race_best(0);
    std::string all = screen();
    EXPECT_NE(all.find("The Greatest of all the ?"), std::string::npos) << all;
    EXPECT_NE(all.find("  1) n0 the ? (Level  20)"), std::string::npos) << all;
    EXPECT_NE(all.find("  2) n2 the ? (Level  22)"), std::string::npos) << all;
    EXPECT_EQ(all.find("n1"), std::string::npos) << all; // another race
    // The race list opens and closes the score file by itself, so no handle may be left behind.
    EXPECT_EQ(score_file_handle, -1);
    // The call ends the process, so it runs in a child. The Escape is typed inside the block
    // because the child is the one that reads it.
    EXPECT_EXIT(
        {
            test_keys::type_each(session.backend, "{Escape}");
            show_scores_and_quit(0, 10);
        },
        testing::ExitedWithCode(0), "");
    // With no score file to open, the same call must end with status 255 and its message on the
    // error stream, without waiting for a key.
    OSTVALE_DIR_APEX = const_cast<char*>("/nowhere");
    EXPECT_EXIT(show_scores_and_quit(0, 10), testing::ExitedWithCode(255), "Score file unavailable.");
    OSTVALE_DIR_APEX = const_cast<char*>(apex.path.c_str());
}
