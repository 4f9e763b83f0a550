// Bare-handed blows and the bleeding and poison a blow leaves.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/barehand_blows.h"
#include "player/martial_arts.h"
#include "player/melee_damage.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

struct martial : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    s16 m = 0;
    void SetUp() override {
        shown_start();
        m = world.add(rat, 5, 5);
        m_list[m].ml = 1;
        m_list[m].hp = m_list[m].maxhp = 1000;
        r_info[rat].flags3 = r_info[rat].flags8 = r_info[rat].flags9 = 0;
        r_info[rat].r_flags3 = r_info[rat].r_flags8 = r_info[rat].r_flags9 = 0;
        r_info[rat].level = 0;
    }
    void TearDown() override { shown_stop(); }
};

// With no skill no row of the table can be drawn; the choice used to go on for ever.
TEST_F(martial, ABareHandedBlowWithoutSkillStillLands) {
    player->melee_style = SKILL_HAND;
    u32 special = 0;
    s16 d = martial_arts_blow(0, &m_list[m], &special);
    EXPECT_GE(d, 2);
    EXPECT_LE(d, 3 * 8 + 20); // at most a critical of the first row
}

TEST_F(martial, BlowsStayWithinTheTablesDice) {
    player->melee_style = SKILL_MASTERY;
    player->lev = 50;
    for (int i = 0; i < 100; i++) {
        u32 special = 0;
        s16 d = martial_arts_blow(0, &m_list[m], &special);
        ASSERT_GE(d, 2);
        ASSERT_LE(d, 7 * 240 / 2 + 25);
    }
}

TEST_F(martial, WoundsBleedTwiceTheDamageUnlessTheRaceCannotBleed) {
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_WOUND, 7);
    EXPECT_EQ(m_list[m].bleeding, 14);
    EXPECT_EQ(shown().back(), "The Cave rat is bleeding.");
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_WOUND, 1);
    EXPECT_EQ(shown().back(), "The Cave rat is bleeding more strongly.");
    m_list[m].bleeding = 0;
    r_info[rat].flags8 = RF8_NO_CUT;
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_WOUND, 7);
    EXPECT_EQ(m_list[m].bleeding, 0);
    EXPECT_TRUE(r_info[rat].r_flags8 & RF8_NO_CUT);
}

TEST_F(martial, PoisonByTheRacesResistance) {
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_POISON, 5);
    EXPECT_EQ(m_list[m].poisoned, 5);
    r_info[rat].flags9 = RF9_SUSCEP_POIS;
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_POISON, 5);
    EXPECT_EQ(m_list[m].poisoned, 15);
    EXPECT_EQ(shown().back(), "The Cave rat is more poisoned.");
    r_info[rat].flags3 = RF3_IM_POIS;
    apply_bleed_poison(&m_list[m], BLOW_SPECIAL_POISON, 5);
    EXPECT_EQ(m_list[m].poisoned, 15);
    EXPECT_TRUE(r_info[rat].r_flags3 & RF3_IM_POIS);
}

// A race without a symbol was spared the kick in the ankle as the symbols without legs are: strchr
// matched the symbol set's terminating NUL.
TEST_F(martial, TheKickInTheAnkleNeedsASymbolWithLegs) {
    const char saved = r_info[rat].d_char;
    const s16 saved_level = player->lev;
    player->melee_style = SKILL_MASTERY;
    player->lev = 12; // the kick's row and the rows below it
    struct {
        const char* label;
        char symbol;
        bool ankle;
    } rows[] = {
        {"a rat", 'r', true},
        {"a vortex", 'v', false},
        {"a race without a symbol", '\0', true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        r_info[rat].d_char = r.symbol;
        bool ankle = false;
        for (u32 seed = 1; seed <= 300 && !ankle; seed++) {
            rand_seed_state(seed);
            shown_clear();
            m_list[m].hp = m_list[m].maxhp;
            u32 special = 0;
            martial_arts_blow(0, &m_list[m], &special);
            for (const std::string& line : shown())
                ankle |= line == "You kick the Cave rat in the ankle.";
        }
        EXPECT_EQ(ankle, r.ankle);
    }
    r_info[rat].d_char = saved;
    player->lev = saved_level;
}

// The character sheet's style tables are the tables the styles strike with, whole (they used to be a
// single placeholder row).
TEST(style_tables, TheSheetReadsTheBlowTables) {
    ASSERT_EQ(barehand_blow_count, MARTIAL_ARTS_ROWS);
    ASSERT_EQ(bear_blow_count, BEAR_FORM_ROWS);
    EXPECT_EQ(barehand_blows[16].min_level, 48);
    EXPECT_EQ(barehand_blows[16].dice, 20);
    EXPECT_EQ(barehand_blows[16].sides, 12);
    EXPECT_EQ(bear_blows[7].min_level, 40);
    EXPECT_EQ(bear_blows[7].dice, 10);
}

} // namespace
