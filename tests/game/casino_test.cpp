// The casino with a seeded generator: each game's draws are foreseen from a copy of the generator,
// a seed is chosen that deals the case, and the gold after the game is what the rules pay. Then the
// wager's rules and the ways out of the table.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "foundation/random.h"
#include "game/casino.h"
#include "player/player_type.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"

namespace {

void reseed(u32 seed) {
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(seed);
}

// The first seed from 1 whose draws, read by deal, make the case; 0 when none in 20,000.
u32 seed_dealing(const std::function<bool()>& deal) {
    for (u32 seed = 1; seed <= 20000; seed++) {
        reseed(seed);
        if (deal()) return seed;
    }
    return 0;
}

s32 die(int sides) {
    return rand_div_int(sides) + 1;
}

struct casino : ::testing::Test {
    building_world w;
    headless_session session;
    byte saved_quick = Rand_quick;

    void SetUp() override {
        shown_start();
        player->lev = 5; // the largest wager is 500
        player->au = 1000;
    }
    void TearDown() override {
        Rand_quick = saved_quick;
        shown_stop();
    }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Plays the game from the seed with the keys; its result.
    bool play(int code, u32 seed, const std::string& keys) {
        shown_clear();
        session.backend.clear_script();
        test_keys::type_each(session.backend, keys);
        reseed(seed);
        return casino_game(code);
    }
};

TEST_F(casino, each_game_pays_by_its_rules) {
    struct row {
        const char* name;
        int code;
        const char* keys; // after the wager of 10
        std::function<bool()> deal;
        s32 gold_after;
    } rows[] = {
        {"In Between with equal black dice loses", 12, "n",
         [] {
             const s32 b1 = die(10), b2 = die(10);
             die(10);
             return b1 == b2;
         },
         990},
        {"In Between with the red die strictly between wins 3", 12, "n",
         [] {
             const s32 b1 = die(10), b2 = die(10), r = die(10);
             return b1 < r && r < b2;
         },
         1030},
        {"Craps: a point made before a 7 wins 1", 14, "n",
         [] {
             const s32 point = die(6) + die(6);
             if (point == 7 || point == 11 || point == 2 || point == 3 || point == 12) return false;
             for (;;) {
                 const s32 t = die(6) + die(6);
                 if (t == point) return true;
                 if (t == 7) return false;
             }
         },
         1010},
        {"Craps: a 7 before the point loses", 14, "n",
         [] {
             const s32 point = die(6) + die(6);
             if (point == 7 || point == 11 || point == 2 || point == 3 || point == 12) return false;
             for (;;) {
                 const s32 t = die(6) + die(6);
                 if (t == point) return false;
                 if (t == 7) return true;
             }
         },
         990},
        {"the Wheel takes 0 and pays 10", 15, "0{Return}n", [] { return rand_div_int(10) == 0; }, 1100},
        {"the Wheel: I'll put you down for 0.", 15, "-4{Return}n", [] { return rand_div_int(10) == 0; },
         1100},
        {"the Wheel: Ok, I'll put you down for 9.", 15, "12{Return}n", [] { return rand_div_int(10) == 9; },
         1100},
        {"three sixes pay 36", 16, "n", [] { return die(6) == 6 && die(6) == 6 && die(6) == 6; }, 1360},
        {"three lemons pay 4", 16, "n", [] { return die(6) == 1 && die(6) == 1 && die(6) == 1; }, 1040},
        {"two cherries and a plum pay 6", 16, "n", [] { return die(6) == 6 && die(6) == 6 && die(6) == 5; },
         1060},
        {"a lemon, a cherry and a cherry lose", 16, "n",
         [] { return die(6) == 1 && die(6) == 6 && die(6) == 6; }, 990},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const u32 seed = seed_dealing(r.deal);
        ASSERT_NE(seed, 0u);
        player->au = 1000;
        EXPECT_TRUE(play(r.code, seed, std::string("10{Return}") + r.keys));
        EXPECT_EQ(player->au, r.gold_after);
        const std::string name = r.name;
        if (name.rfind("the Wheel: ", 0) == 0) {
            EXPECT_TRUE(said(name.substr(11))); // a pick corrected
        }
        EXPECT_TRUE(said(r.gold_after >= 1000 ? "You came out a winner! We'll win next time, I'm sure."
                                              : "You lost gold! Haha, better head home."));
    }
}

// The two black dice were named "Black die" and "Black Die".
TEST_F(casino, in_between_names_both_black_dice_alike) {
    // The game stops at its question whether to play again, with its dice on the screen.
    quit_catcher catcher;
    EXPECT_THROW(play(12, 1, "10{Return}"), quit_called);
    const std::string screen = term_text(session.term());
    const size_t first = screen.find("Black die: ");
    ASSERT_NE(first, std::string::npos) << screen;
    EXPECT_NE(screen.find("Black die: ", first + 1), std::string::npos) << screen;
}

// The wager: empty or not a number starts at 1, more than the largest is cut to it, more than the
// gold (a digit string past 32 bits too) and no gold at all send the player away before any game.
TEST_F(casino, the_wager_rules) {
    const char* const away = "Hey! You don't have the gold - get out of here!";
    struct row {
        const char* name;
        s32 au;
        const char* wager;
        bool result;
        const char* said;
        s32 staked; // what a lost In Between takes; 0 when no game was played
    } rows[] = {
        {"an empty wager", 1000, "", true, "Ok, we'll start with $1.", 1},
        {"a word", 1000, "lots", true, "Ok, we'll start with $1.", 1},
        {"above the largest", 1000, "800", true, "I'll take $500 of that. Keep the rest.", 500},
        {"above the gold", 300, "400", false, away, 0},
        {"a number past 32 bits", 1000, "99999999999999999999", false, away, 0},
        {"no gold at all", 0, "", false, away, 0},
    };
    const u32 losing = seed_dealing([] {
        const s32 b1 = die(10), b2 = die(10);
        die(10);
        return b1 == b2;
    });
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player->au = r.au;
        EXPECT_EQ(play(12, losing, std::string(r.wager) + "{Return}n"), r.result);
        EXPECT_TRUE(said(r.said));
        EXPECT_EQ(player->au, r.au - r.staked);
    }
}

// Another game is played on 'y' with the same wager, but gold below the wager ends the visit.
TEST_F(casino, again_until_the_gold_runs_short) {
    const u32 two_losses = seed_dealing([] {
        for (int game = 0; game < 2; game++) {
            const s32 b1 = die(10), b2 = die(10);
            die(10);
            if (b1 != b2) return false;
        }
        return true;
    });
    ASSERT_NE(two_losses, 0u);
    player->au = 150;
    EXPECT_FALSE(play(12, two_losses, "100{Return}y"));
    EXPECT_EQ(player->au, 50);
    EXPECT_TRUE(said("Hey! You don't have the gold - get out of here!"));
    player->au = 1000;
    EXPECT_TRUE(play(12, two_losses, "100{Return}yn"));
    EXPECT_EQ(player->au, 800);
}

} // namespace
