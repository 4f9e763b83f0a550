// Monsters hurt and killed by the player: experience and its fraction, the death messages, pets, races
// that cannot die, uniques, carried objects, piety and coins.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/shown_messages.h"

#include <string>

#include "gamedata/monster_info.h"
#include "gamedata/startup_tables.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "player/monster_death.h"
#include "player/player_type.h"

namespace {

// Damages a cave rat through monster_take_hit and checks the reward, the message and what remains.
// victim places a rat with 10 hit points and a chosen level and experience value, and kill deals
// 50, so it dies unless its race cannot. The level is set on the monster but the experience value
// on the race, where it holds until the next call to victim. Tests that change the race's flags or
// symbol put them back at the end.
struct monster_kill : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    void SetUp() override {
        shown_start();
        world.floor(1, 1, 20, 40);
        player->max_plv = 30;
        player->lev = 30;
        player->expfact = 100;
    }
    void TearDown() override { shown_stop(); }
    s16 victim(int level, s32 mexp) {
        s16 m = world.add(rat, 5, 5);
        m_list[m].level = byte(level);
        m_list[m].hp = 10, m_list[m].maxhp = 10;
        m_list[m].ml = 1;
        r_info[rat].mexp = mexp;
        return m;
    }
    bool kill(s16 m, const char* note = nullptr) {
        bool fear = false;
        return monster_take_hit(m, 50, &fear, note);
    }
};

TEST_F(monster_kill, ExperienceKeepsItsFraction) {
    player->exp = 0, player->exp_frac = 0;
    ASSERT_TRUE(kill(victim(20, 40)));
    // 40 × 20 / 30 is 26 and two thirds. The rest is kept in units of 1/65536, and two thirds of
    // 65536 cut down is 43690.
    EXPECT_EQ(player->exp, 26);
    EXPECT_EQ(player->exp_frac, 43690);
    ASSERT_TRUE(kill(victim(20, 40)));
    // 43690 twice is 87380, which passes 65536 and carries one point: 26 + 26 + 1 = 53, with 21844
    // left over.
    EXPECT_EQ(player->exp, 53); // two fractions make one more point
}

TEST_F(monster_kill, TheDeathMessageNamesTheKill) {
    kill(victim(1, 1));
    EXPECT_EQ(shown().back(), "You have slain the Cave rat.");
    s16 unseen = victim(1, 1);
    m_list[unseen].ml = 0;
    kill(unseen);
    EXPECT_EQ(shown().back(), "You have killed it.");
    // A note replaces the usual words and is joined straight onto the monster's name, hence its
    // leading space.
    kill(victim(1, 1), " dies from the arrow.");
    EXPECT_EQ(shown().back(), "The Cave rat dies from the arrow.");
}

// A race without a symbol was told as destroyed, not slain: strchr matched the symbol set's
// terminating NUL.
TEST_F(monster_kill, TheDeathWordFollowsTheRacesSymbol) {
    const char saved = r_info[rat].d_char;
    struct {
        const char* label;
        char symbol;
        const char* said;
    } rows[] = {
        {"a rat", 'r', "You have slain the Cave rat."},
        {"a vortex", 'v', "You have destroyed the Cave rat."},
        {"a race without a symbol", '\0', "You have slain the Cave rat."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        // Only the symbol changes, so the message still says "Cave rat" and the verb alone shows
        // the difference.
        r_info[rat].d_char = r.symbol;
        kill(victim(1, 1));
        EXPECT_EQ(shown().back(), r.said);
    }
    r_info[rat].d_char = saved;
}

TEST_F(monster_kill, PetsGiveNoExperience) {
    player->exp = 0;
    // The same level and value earn 26 points in the fraction test, so the zero here comes from
    // the pet status.
    s16 m = victim(20, 40);
    m_list[m].status = MSTATUS_PET;
    kill(m);
    EXPECT_EQ(player->exp, 0);
}

TEST_F(monster_kill, ARaceThatCannotDieTakesNothing) {
    s16 m = victim(1, 1);
    r_info[rat].flags7 |= RF7_NO_DEATH;
    // The 50 damage exceeds the 10 hit points, yet the call reports no death and subtracts
    // nothing.
    EXPECT_FALSE(kill(m));
    EXPECT_EQ(m_list[m].hp, 10);
    r_info[rat].flags7 &= ~RF7_NO_DEATH;
}

TEST_F(monster_kill, AWoundedMonsterMayTakeFright) {
    s16 m = victim(1, 1);
    m_list[m].hp = 100, m_list[m].maxhp = 100;
    bool fear = false;
    // 99 of 100 leaves the rat alive with one hit point, where fright is possible but not certain.
    // The timer is therefore checked only if fear was reported.
    EXPECT_FALSE(monster_take_hit(m, 99, &fear, nullptr));
    EXPECT_EQ(m_list[m].csleep, 0);
    EXPECT_EQ(m_list[m].hp, 1);
    if (fear) {
        EXPECT_GT(m_list[m].monfear, 0);
    }
}

TEST_F(monster_kill, CarriedObjectsFallAndTheMonsterIsGone) {
    s16 m = victim(1, 1);
    world.give(m);
    world.give(m);
    ASSERT_TRUE(kill(m));
    EXPECT_EQ(m_list[m].r_idx, 0);
    int on_floor = 0;
    for (int i = 1; i < o_max; i++)
        if (o_list[i].k_idx && !o_list[i].held_m_idx) on_floor++;
    // Both objects given to the rat must have lost their holder; one still marked as held would
    // not be counted.
    EXPECT_EQ(on_floor, 2);
    EXPECT_EQ(r_info[rat].r_pkills, 1);
}

TEST_F(monster_kill, EvilKillsPleaseTulkas) {
    player->pgod = GOD_TULKAS;
    player->grace = 0;
    r_info[rat].flags3 |= RF3_EVIL;
    kill(victim(10, 1));
    // Tulkas: max(2, 5) / 2 = 2.
    EXPECT_EQ(player->grace, 2);
    r_info[rat].flags3 &= ~RF3_EVIL;
}

TEST_F(monster_kill, MoneyMonstersByTheirName) {
    monster_race r{};
    r.d_char = '$';
    // The length is passed because the text contains NULs, at which a plain conversion would stop.
    // The 38 written characters and the literal's closing NUL make 39.
    std::string names = std::string("\0Creeping silver coins\0Creeping coins\0", 39);
    char* saved = r_name;
    r_name = names.data();
    r.name = 1;
    EXPECT_EQ(get_coin_type(&r), 5);
    // Offset 23 is past the leading NUL, the 21 letters and spaces of the first name and its NUL:
    // 1 + 21 + 1.
    r.name = 23;
    EXPECT_EQ(get_coin_type(&r), 0);
    // The silver name is used again with another symbol, so the name alone must not make a money
    // monster.
    r.d_char = 'r';
    r.name = 1;
    EXPECT_EQ(get_coin_type(&r), 0);
    // The table built here dies with the test, so the global pointer must not be left on it.
    r_name = saved;
}

} // namespace
