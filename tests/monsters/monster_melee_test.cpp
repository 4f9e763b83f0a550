// Monster melee: the hit tests, critical blows, a monster's blows against the player with the player's
// defences, monsters hurting monsters, and the messages about them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_place.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives the melee functions with Cave rats placed on a small floor beside a player at (5, 5).
// SetUp starts message capture, fixes the random seed and gives the player known health; the tests
// then write blows, status and race flags straight into m_list, r_info and player before calling
// the code. Results are read back from hit points, freed monster slots, captured lines and the
// message ring. Tests of chance repeat a call many times and check the count against loose bounds,
// so they do not hang on one roll. TearDown clears player_dead and ends the capture that SetUp
// began.
struct monster_melee : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    void SetUp() override {
        shown_start();
        rand_seed_state(11);
        player_dead = FALSE;
        world.floor(1, 1, 10, 10);
        player->py = 5;
        player->px = 5;
        // Far more health than the few blows here can take, and a round figure the tests compare
        // with to show that no damage was done.
        player->mhp = player->chp = 1000;
        player->lev = 10;
    }
    void TearDown() override {
        player_dead = FALSE;
        shown_stop();
    }
    // Status and visibility are forced after placement, so neither depends on how the fixture
    // creates a monster. The returned index stays usable until that monster dies or is deleted.
    s16 hostile(int y, int x) {
        s16 m = world.add(rat, y, x);
        m_list[m].status = MSTATUS_ENEMY;
        m_list[m].ml = 1;
        return m;
    }
    // Counts captured lines, not occurrences: a line holding the text twice adds one.
    int count_shown(const std::string& text) {
        int n = 0;
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) n++;
        return n;
    }
};

TEST_F(monster_melee, critical_level_by_damage) {
    struct row { int dice, sides, damage, expected; };
    // The level has two parts: 1 for rolling the most possible, plus a step set by the damage. For
    // 2d20 the most is 40 and nineteen twentieths of it is 38, so 39 qualifies; it is above 33,
    // which gives 5, but earns no extra 1. 1d34 rolling 34 gets both and reaches 6.
    const row rows[] = {
        {4, 10, 30, 0},  // below nineteen twentieths of the most
        {1, 26, 26, 5},  // the most, above 25: 1 + 4
        {1, 34, 34, 6},  // above 33
        {1, 46, 46, 7},  // above 45
        {2, 20, 39, 5},  // not the most: 0 + 5
        {1, 21, 21, 4},  // above 18 and the most
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.damage);
        int exact = 0;
        // Reseeding before each call makes every sample repeatable on its own, whatever the
        // earlier calls drew.
        for (u32 seed = 1; seed <= 50; seed++) {
            rand_seed_state(seed);
            int c = blow_critical_level(r.dice, r.sides, r.damage);
            // Chance can only add levels, so the expected value is a floor. A blow that fails the
            // damage threshold must stay at exactly 0.
            EXPECT_GE(c, r.expected);
            if (r.expected == 0) {
                EXPECT_EQ(c, 0);
            }
            exact += c == r.expected;
        }
        EXPECT_GT(exact, 40); // the extra levels come two times in a hundred
    }
}

// 10 on 1d10 is the most possible, so it passes the damage threshold, but it is too small to
// qualify by size alone. One in ten of 200 seeds is about 20, well inside the bounds.
TEST_F(monster_melee, a_small_hit_is_critical_only_by_chance) {
    int critical = 0;
    for (u32 seed = 1; seed <= 200; seed++) {
        rand_seed_state(seed);
        critical += blow_critical_level(1, 10, 10) > 0;
    }
    EXPECT_GT(critical, 0);
    EXPECT_LT(critical, 60); // about one in ten
}

TEST_F(monster_melee, the_hit_test_hits_one_in_twenty_even_against_great_armour) {
    // Armour this high defeats an ordinary comparison with the hit power, leaving the automatic
    // hits: one in twenty of 2000 tries is about 100.
    player->ac = 30000;
    int hits = 0;
    for (int i = 0; i < 2000; i++) hits += test_hit_player(60, 1);
    EXPECT_GT(hits, 50);
    EXPECT_LT(hits, 150);
    int monster_hits = 0;
    for (int i = 0; i < 2000; i++) monster_hits += test_hit_monster(60, 50, 0);
    EXPECT_GT(monster_hits, 1800);
}

TEST_F(monster_melee, a_friendly_monster_never_attacks_and_a_never_blow_race_cannot) {
    s16 m = hostile(5, 6);
    m_list[m].status = MSTATUS_PET;
    EXPECT_FALSE(monster_attack_player(m, 1));
    // Hostile again, so the second refusal can come only from the race flag.
    m_list[m].status = MSTATUS_ENEMY;
    r_info[rat].flags1 |= RF1_NEVER_BLOW;
    EXPECT_FALSE(monster_attack_player(m, 1));
    EXPECT_EQ(player->chp, 1000);
}

TEST_F(monster_melee, a_blow_with_no_effect_always_hits_and_does_no_damage) {
    s16 m = hostile(5, 6);
    // With armour that stops nearly every ordinary blow, twenty messages from twenty attacks show
    // that this effect skips the hit test.
    player->ac = 30000;
    m_list[m].blow[0] = {RBM_BEG, RBE_NONE, 0, 0};
    // An empty second blow leaves one message for each attack, which the exact count below needs.
    m_list[m].blow[1] = {0, 0, 0, 0};
    for (int i = 0; i < 20; i++) EXPECT_TRUE(monster_attack_player(m, 1));
    EXPECT_EQ(player->chp, 1000);
    EXPECT_EQ(count_shown("begs you for money."), 20);
    EXPECT_GT(r_info[rat].r_blows[0], 0);
}

TEST_F(monster_melee, a_thief_killed_by_the_fire_aura_stops_and_never_flees) {
    s16 m = hostile(5, 6);
    // One hit point, so whatever the aura deals on the first touch is fatal.
    m_list[m].hp = 1;
    m_list[m].blow[0] = {RBM_TOUCH, RBE_EAT_GOLD, 1, 1};
    m_list[m].blow[1] = {RBM_TOUCH, RBE_EAT_GOLD, 1, 1};
    player->sh_fire = 1;
    player->paralyzed = 5; // no dexterity save
    player->au = 1000;
    EXPECT_TRUE(monster_attack_player(m, 1));
    // A zero race index marks the slot as freed. The attack must notice this between blows, since
    // the attacker no longer exists.
    EXPECT_EQ(m_list[m].r_idx, 0);
    EXPECT_EQ(count_shown("is suddenly very hot!"), 1);
    EXPECT_EQ(count_shown("Your purse feels lighter."), 1); // the second blow is never rolled
    EXPECT_EQ(count_shown("The thief flees laughing!"), 0);
}

TEST_F(monster_melee, a_thief_that_survives_flees) {
    s16 m = hostile(5, 6);
    m_list[m].blow[0] = {RBM_TOUCH, RBE_EAT_GOLD, 1, 1};
    m_list[m].blow[1] = {0, 0, 0, 0};
    player->paralyzed = 5;
    // With no gold the theft still counts as carried out: the message changes, but the thief flees
    // all the same.
    player->au = 0;
    EXPECT_TRUE(monster_attack_player(m, 1));
    EXPECT_EQ(count_shown("Nothing was stolen."), 1);
    EXPECT_EQ(count_shown("The thief flees laughing!"), 1);
}

TEST_F(monster_melee, monsters_hurting_monsters) {
    struct row {
        const char* name;
        u32 flags1, flags7;
        int status;
        bool dies;
        int hp_after; // when it lives
    };
    const row rows[] = {
        {"plain", 0, 0, MSTATUS_ENEMY, true, 0},
        {"cannot die", 0, RF7_NO_DEATH, MSTATUS_ENEMY, false, 5},
        {"hostile unique", RF1_UNIQUE, 0, MSTATUS_ENEMY, false, 1},
        {"friendly unique", RF1_UNIQUE, 0, MSTATUS_FRIEND, true, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Killer and victim share one race entry, so a row's flags apply to both and must be put
        // back before the next row.
        u32 saved1 = r_info[rat].flags1, saved7 = r_info[rat].flags7;
        r_info[rat].flags1 |= r.flags1;
        r_info[rat].flags7 |= r.flags7;
        s16 killer = hostile(2, 2);
        s16 victim = hostile(2, 3);
        // 20 damage against 5 hit points would kill outright. What is left shows the rule applied:
        // 5 means the blow was undone, 1 means a hostile unique was held at the brink.
        m_list[victim].hp = 5;
        m_list[victim].status = (s16)r.status;
        u32 exp_before = m_list[killer].exp;
        bool fear = false;
        EXPECT_EQ(hurt_monster_by_monster(killer, victim, 20, &fear, nullptr), r.dies);
        if (r.dies) {
            EXPECT_EQ(m_list[victim].r_idx, 0);
            EXPECT_GT(m_list[killer].exp, exp_before);
        } else {
            EXPECT_EQ(m_list[victim].hp, r.hp_after);
        }
        r_info[rat].flags1 = saved1;
        r_info[rat].flags7 = saved7;
        delete_monster_idx(killer);
        // A dead victim has already given up its slot; only a survivor is removed here, so that
        // the next row can use the same grids.
        if (m_list[victim].r_idx) delete_monster_idx(victim);
    }
}

// A race without a symbol was told as destroyed by another monster, not killed: strchr matched the
// symbol set's terminating NUL.
TEST_F(monster_melee, a_kill_by_a_monster_is_told_by_the_victims_symbol) {
    const char saved = r_info[rat].d_char;
    const auto saved_disturb = disturb_other;
    disturb_other = FALSE; // recorded in the message ring
    struct row {
        const char* name;
        char symbol;
        const char* said;
    };
    const row rows[] = {
        {"a rat", 'r', "The Cave rat is killed."},
        {"a vortex", 'v', "The Cave rat is destroyed."},
        {"a race without a symbol", '\0', "The Cave rat is killed."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        r_info[rat].d_char = r.symbol;
        s16 killer = hostile(2, 2);
        s16 victim = hostile(2, 3);
        m_list[victim].hp = 5;
        // Taken after both monsters are placed, so the search below covers only what the kill
        // itself added. Age 0 is the newest message.
        const int before = message_count();
        bool fear = false;
        // Fatal on failure, because the rest of the row looks for a death message and removes only
        // the killer.
        ASSERT_TRUE(hurt_monster_by_monster(killer, victim, 20, &fear, nullptr));
        bool said = false;
        for (int age = 0; age < message_count() - before; age++)
            said |= std::string(message_text_at(age)) == r.said;
        EXPECT_TRUE(said);
        delete_monster_idx(killer);
    }
    r_info[rat].d_char = saved;
    disturb_other = saved_disturb;
}

TEST_F(monster_melee, a_zero_maximum_never_divides_by_zero_in_the_fear_test) {
    s16 killer = hostile(2, 2);
    s16 victim = hostile(2, 3);
    m_list[victim].hp = 50;
    // 1 damage leaves 49 hit points, so the victim survives and the fear test has to compare its
    // health with a maximum of zero.
    m_list[victim].maxhp = 0;
    bool fear = false;
    EXPECT_FALSE(hurt_monster_by_monster(killer, victim, 1, &fear, nullptr));
}

TEST_F(monster_melee, messages_about_monsters_are_only_recorded_without_disturb_other) {
    disturb_other = FALSE;
    // Cleared first, so that the PW_MESSAGE bit seen at the end must come from this one message.
    player->window = 0;
    int before = message_count();
    monster_msg("%s bites %s.", "A rat", "a goblin");
    EXPECT_EQ(message_count(), before + 1);
    EXPECT_STREQ(message_text_at(0), "A rat bites a goblin.");
    EXPECT_TRUE(player->window & PW_MESSAGE);
}

TEST_F(monster_melee, a_monster_attacking_itself_does_nothing) {
    s16 m = hostile(5, 6);
    m_list[m].blow[0] = {RBM_HIT, RBE_HURT, 5, 5};
    // A 5d5 blow costs at least 5 when it lands, so unchanged hit points show that none did. The
    // call still returns true.
    int hp = m_list[m].hp;
    EXPECT_TRUE(monster_attack_monster(m, m));
    EXPECT_EQ(m_list[m].hp, hp);
}

} // namespace
