// Wishes: a wish for a wish, the side a wished monster takes from the first word, the races no wish
// brings, and the spot the monster is placed on.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "player/wishes.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives wishes on a bare 20 by 20 floor with the player at its middle. The first test types keys
// into the headless session and lets make_wish read them; the others hand a text straight to
// wish_monster and look at the index it returns, the monster list and the messages. SetUp starts
// the message record that the checks read and TearDown stops it. The race table and the monster
// list are shared, so the tests that change them per row undo it before the next.
struct wishes : testing::Test {
    monster_fixture f;
    headless_session session;
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
    }
    void TearDown() override { shown_stop(); }
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

TEST_F(wishes, a_wish_for_a_wish_is_refused) {
    // The word is found in either case, after leading blanks and inside a longer word such as
    // "wishbone".
    for (const char* keys : {"Potion of Wishing{Return}", "  WISH{Return}", "a wishbone{Return}"}) {
        SCOPED_TRACE(keys);
        shown_clear();
        // The keys must be queued before make_wish runs, since it takes its text from them.
        test_keys::type_keys(session.backend, keys);
        make_wish();
        EXPECT_EQ(shown(), std::vector<std::string>{"You can't wish for a wish !"});
    }
}

TEST_F(wishes, the_first_word_gives_the_monster_its_side) {
    struct {
        const char* text;
        int status;
        bool companion_there;
    } cases[] = {
        {"cave rat", MSTATUS_ENEMY, false},
        {"enemy cave rat", MSTATUS_ENEMY, false},
        {"neutral cave rat", MSTATUS_NEUTRAL, false},
        {"friendly cave rat", MSTATUS_FRIEND, false},
        {"pet cave rat", MSTATUS_PET, false},
        {"companion cave rat", MSTATUS_COMPANION, false},
        {"companion cave rat", MSTATUS_PET, true},
        {"pet ashen cave rat", MSTATUS_PET, false},
    };
    int rat = f.race("Cave rat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shown_clear();
        s16 present = 0;
        // With a companion already on the level, the same text yields a pet.
        if (c.companion_there) {
            present = f.add(rat, 2, 2);
            m_list[present].status = MSTATUS_COMPANION;
        }
        s16 m = wish_monster(c.text);
        ASSERT_NE(m, 0);
        EXPECT_EQ(m_list[m].r_idx, rat);
        EXPECT_EQ(m_list[m].status, c.status);
        // Just the row naming "ashen" expects an ego; the others must come out plain.
        EXPECT_EQ(m_list[m].ego != 0, std::string(c.text).find("ashen") != std::string::npos);
        EXPECT_LE(distance(m_list[m].fy, m_list[m].fx, 10, 10), 5);
        EXPECT_TRUE(said("Your wish become truth!"));
        delete_monster_idx(m);
        // The earlier companion must go too, or it would change the side given in the next row.
        if (present) delete_monster_idx(present);
    }
}

TEST_F(wishes, uniques_and_races_kept_from_wishes_never_come) {
    int rat = f.race("Cave rat");
    struct {
        const char* text;
        u32 flags1, flags9;
    } cases[] = {
        {"warden of the cold stair", 0, 0},
        {"cave rat", RF1_UNIQUE, 0},
        {"cave rat", 0, RF9_SPECIAL_GENE},
        {"cave rat", 0, RF9_NEVER_GENE},
        {"a cave rat with a hat", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The flags go into the shared race table, so they are taken out again below; otherwise a
        // later row would be refused for an earlier row's flag.
        r_info[rat].flags1 |= c.flags1;
        r_info[rat].flags9 |= c.flags9;
        shown_clear();
        EXPECT_EQ(wish_monster(c.text), 0);
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(m_cnt, 0);
        r_info[rat].flags1 &= ~c.flags1;
        r_info[rat].flags9 &= ~c.flags9;
    }
}

// After a hundred refused spots the last one was used whatever it was: a walled-in player's wish placed
// a monster in the rock.
TEST_F(wishes, no_spot_near_the_player_places_nothing) {
    for (int y = 1; y <= 20; y++)
        for (int x = 1; x <= 20; x++)
            cave_grid[y][x].feat = FEAT_WALL_EXTRA;
    // The player's own grid is the one floor left, and it must not be used either.
    cave_grid[10][10].feat = FEAT_FLOOR;
    // Ten seeds are tried so that the result does not rest on one run of random picks.
    for (u32 s = 1; s <= 10; s++) {
        rand_seed_state(s);
        EXPECT_EQ(wish_monster("cave rat"), 0);
    }
    EXPECT_EQ(m_cnt, 0);
}

} // namespace
