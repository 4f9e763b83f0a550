// The inn by the clock (rooms by night, by day for the undead, none for the poisoned or bleeding) and
// its food; the arena's board, its ceremony at 29 wins, the way into a fight and the gate out of it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/game_time.h"
#include "foundation/term.h"
#include "game/arena.h"
#include "game/game_state.h"
#include "game/inn.h"
#include "gamedata/player_info.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "support/player_world.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"

namespace {

// The turn of the hour on day 1.
s32 turn_of_hour(int hour) {
    return GAME_TURNS_DAY + hour * GAME_TURNS_HOUR - GAME_TIME_START;
}

struct inn_arena : ::testing::Test {
    building_world w;
    headless_session session;

    void SetUp() override {
        shown_start();
        player->mhp = 30, player->chp = 3;
        player->leaving = 0;
    }
    void TearDown() override {
        race_ptr->flags1 &= ~PR1_VAMPIRE;
        shown_stop();
    }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string screen() { return term_text(session.term()); }
};

// Each row asks for a room at an hour: refused rows leave the clock and the player alone; a night's
// sleep runs the clock minute by minute to the first minute of the guest's waking hour.
TEST_F(inn_arena, a_room_by_the_clock) {
    struct row {
        const char* name;
        bool vampire;
        int hour;
        s16 poisoned, cut;
        const char* said;
        int wakes; // the hour slept to; -1 refused
    } rows[] = {
        {"hour 17 is still day", false, 17, 0, 0, "The rooms are available only at night.", -1},
        {"hour 18 sleeps to 6", false, 18, 0, 0, "You awake refreshed for the new day.", 6},
        {"hour 2 sleeps to 6", false, 2, 0, 0, "You awake refreshed for the new day.", 6},
        {"a vampire by night", true, 20, 0, 0, "The rooms are available only at daylight for the Undeads.",
         -1},
        {"a vampire by day sleeps to 18", true, 10, 0, 0, "You awake refreshed for the new night.", 18},
        {"poisoned", false, 20, 5, 0, "You need a healer, not a room.", -1},
        {"cut", false, 20, 0, 5, "You need a healer, not a room.", -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        if (r.vampire)
            race_ptr->flags1 |= PR1_VAMPIRE;
        else
            race_ptr->flags1 &= ~PR1_VAMPIRE;
        player->chp = 3, player->leaving = 0;
        player->poisoned = r.poisoned, player->cut = r.cut;
        turn = turn_of_hour(r.hour) + 7 * GAME_TURNS_MINUTE;
        const s32 before = turn;
        EXPECT_EQ(inn_action(17), r.wakes >= 0);
        EXPECT_TRUE(said(r.said));
        if (r.wakes < 0) {
            EXPECT_EQ(turn, before);
            EXPECT_EQ(player->chp, 3);
            EXPECT_FALSE(player->leaving);
            continue;
        }
        EXPECT_EQ((turn - before) % GAME_TURNS_MINUTE, 0);
        EXPECT_EQ(bst(BST_HOUR, turn), r.wakes);
        EXPECT_NE(bst(BST_HOUR, turn - GAME_TURNS_MINUTE), r.wakes);
        EXPECT_EQ(player->chp, player->mhp);
        EXPECT_TRUE(player->leaving);
    }
}

// Food fills a living guest; a vampire is told there is none, and still pays (the service ran).
TEST_F(inn_arena, food_for_the_living_only) {
    player->food = 100;
    EXPECT_TRUE(inn_action(18));
    EXPECT_EQ(player->food, 14999);
    EXPECT_TRUE(said("The barkeep gives you some gruel and a beer."));
    race_ptr->flags1 |= PR1_VAMPIRE;
    player->food = 100;
    EXPECT_TRUE(inn_action(18));
    EXPECT_EQ(player->food, 100);
    EXPECT_TRUE(said("You're a vampire and I don't have any food for you!"));
}

// The opponent of the fourth fight is a race of the world's own, for as long as a test lives.
struct arena_opponent_set {
    s16 saved = arena_monsters[3];
    arena_opponent_set() { arena_monsters[3] = WORLD_RACE_PLAIN; }
    ~arena_opponent_set() { arena_monsters[3] = saved; }
    arena_opponent_set(const arena_opponent_set&) = delete;
    arena_opponent_set& operator=(const arena_opponent_set&) = delete;
};

// The board names the opponent for the wins; a count past the table (29 and more) has its own words.
// A negative count from a damaged savefile, or an opponent the module has no race for, names nobody
// rather than reading outside the tables, and no fight starts that no monster could end.
TEST_F(inn_arena, the_challenge_board) {
    arena_opponent_set opponent;
    const char* const nobody = "No challenger awaits you yet.";
    struct row {
        s16 wins;
        const char* said;
    } rows[] = {
        {3, "Do I hear any challenges against: "},
        {0, nobody}, // race 30 is past the world's three
        {29, "You are victorious. Enter the arena for the ceremony."},
        {31, "You have won against all foes."},
        {-3, nobody},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.wins);
        shown_clear();
        player->arena_wins = r.wins;
        arena_action(8);
        EXPECT_TRUE(said(r.said));
        if (r.said != nobody) continue;
        player->leaving = 0;
        arena_action(10);
        EXPECT_FALSE(player->inside_arena);
        EXPECT_FALSE(player->leaving);
    }
}

// At 29 wins entering pays the prize once and makes it 30; later visits only bask. Below 29 the
// player goes into a fight with the fight's timed effects cleared.
TEST_F(inn_arena, the_ceremony_once_and_then_the_glory) {
    player->au = 100;
    player->arena_wins = 29;
    arena_action(10);
    EXPECT_EQ(player->au, 10100);
    EXPECT_EQ(player->arena_wins, 30);
    EXPECT_NE(screen().find("Congratulations!  You have defeated all before you."), std::string::npos);
    EXPECT_FALSE(player->inside_arena);
    arena_action(10);
    EXPECT_EQ(player->au, 10100);
    EXPECT_EQ(player->arena_wins, 30);
    EXPECT_TRUE(said("You enter the arena briefly and bask in your glory."));
    // The prize saturates rather than wrapping the gold.
    player->au = INT32_MAX - 5;
    player->arena_wins = 29;
    arena_action(10);
    EXPECT_EQ(player->au, INT32_MAX);
}

TEST_F(inn_arena, a_fight_clears_the_timed_effects) {
    arena_opponent_set opponent;
    player->arena_wins = 3;
    player->hero = player->fast = player->poisoned = player->oppose_fire = 40;
    player->confusing = 1;
    player->exit_bldg = 1;
    player->py = 5, player->px = 7;
    arena_action(10);
    EXPECT_EQ(player->inside_arena, 1);
    EXPECT_EQ(player->exit_bldg, 0);
    EXPECT_TRUE(player->leaving);
    EXPECT_EQ(player->oldpy, 5);
    EXPECT_EQ(player->oldpx, 7);
    EXPECT_EQ(player->hero + player->fast + player->poisoned + player->oppose_fire + player->confusing, 0);
}

// The gate of the arena level once held every player in for good, a fight won or not; now it opens
// once the fight is won and stays shut before.
TEST_F(inn_arena, the_gate_opens_once_the_fight_is_won) {
    struct row {
        s8 won;
        bool leaves;
    } rows[] = {{0, false}, {1, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.won));
        shown_clear();
        player->inside_arena = 1, player->exit_bldg = r.won, player->leaving = 0;
        player->oldpy = 5, player->oldpx = 7;
        arena_gate();
        EXPECT_EQ(player->inside_arena, r.leaves ? 0 : 1);
        EXPECT_EQ(bool(player->leaving), r.leaves);
        EXPECT_EQ(said("The gate stays shut until the fight is won."), !r.leaves);
        EXPECT_EQ(player->oldpy, 5);
        EXPECT_EQ(player->oldpx, 7);
    }
    player->inside_arena = 0;
}

} // namespace
