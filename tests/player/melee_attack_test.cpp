// The melee attack: the refusals before any blow, a weapon's blows that kill, and an aura that burns back.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/shown_messages.h"

#include <string>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "player/melee_attack.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

struct melee_attack : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    s16 m = 0;
    void SetUp() override {
        shown_start();
        world.floor(1, 1, 20, 40);
        m = world.add(rat, 5, 6);
        m_list[m].ml = 1;
        m_list[m].hp = m_list[m].maxhp = 5;
        m_list[m].status = MSTATUS_ENEMY;
        player->py = 5, player->px = 5;
        player->lev = player->max_plv = 1;
        player->expfact = 100;
        player->melee_style = SKILL_MASTERY;
        player->num_blow = 2;
        player->skill_thn = 1000;
        player->mhp = player->chp = 100;
        r_info[rat].flags2 &= ~(RF2_AURA_FIRE | RF2_AURA_ELEC);
        r_info[rat].flags7 &= ~RF7_IM_MELEE;
        object_type& sword = player->inventory_real[INVEN_WIELD];
        sword = object_type{};
        sword.k_idx = 1, sword.tval = TV_SWORD, sword.number = 1, sword.dd = 10, sword.ds = 10,
        sword.weight = 100;
    }
    void TearDown() override { shown_stop(); }
    bool saw(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
    bool saw_start(const std::string& text) {
        for (const std::string& s : shown())
            if (s.rfind(text, 0) == 0) return true;
        return false;
    }
};

TEST_F(melee_attack, ASwordKillsTheRat) {
    melee_attack_grid(5, 6, -1);
    EXPECT_EQ(cave_grid[5][6].m_idx, 0);
    EXPECT_EQ(m_list[m].r_idx, 0);
    EXPECT_TRUE(saw("You have slain the Cave rat."));
}

struct refusal_case {
    const char* name;
    void (*setup)(s16 m, int rat);
    const char* message;
};

TEST_F(melee_attack, NoBlowIsStruckWhenTheAttackIsRefused) {
    const refusal_case cases[] = {
        {"a friend", [](s16 m, int) { m_list[m].status = MSTATUS_PET; }, "You stop to avoid hitting "},
        {"fear", [](s16, int) { player->afraid = 5; }, "You are too afraid to attack the Cave rat!"},
        {"immune", [](s16, int rat) { r_info[rat].flags7 |= RF7_IM_MELEE; },
         "The Cave rat is immune to melee attacks."},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(m, rat);
        shown_clear();
        melee_attack_grid(5, 6, -1);
        EXPECT_EQ(m_list[m].hp, 5);
        EXPECT_TRUE(saw_start(c.message));
        m_list[m].status = MSTATUS_ENEMY;
        player->afraid = 0;
        r_info[rat].flags7 &= ~RF7_IM_MELEE;
    }
}

TEST_F(melee_attack, AFireAuraBurnsTheAttackerBack) {
    m_list[m].hp = m_list[m].maxhp = 30000;
    m_list[m].level = 50;
    r_info[rat].flags2 |= RF2_AURA_FIRE;
    player->num_blow = 1;
    rand_seed_state(11);
    melee_attack_grid(5, 6, -1);
    ASSERT_LT(m_list[m].hp, 30000); // the seeded blow hits
    EXPECT_TRUE(saw("You are suddenly very hot!"));
    EXPECT_LT(player->chp, 100);
    EXPECT_TRUE(r_info[rat].r_flags2 & RF2_AURA_FIRE);
    r_info[rat].flags2 &= ~RF2_AURA_FIRE;
}

TEST_F(melee_attack, APlainWeaponDisintegratesOnARingwraith) {
    r_info[rat].flags7 |= RF7_NAZGUL;
    rand_seed_state(11);
    melee_attack_grid(5, 6, -1);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 0);
    EXPECT_TRUE(saw("Your weapon *DISINTEGRATES*!"));
    EXPECT_EQ(m_list[m].hp, 5); // the blow did nothing and the weapon's other blows are gone
    r_info[rat].flags7 &= ~RF7_NAZGUL;
}

// An ego weapon that slays undead is no mundane weapon and still hurts a Ringwraith.
TEST_F(melee_attack, AnEgoWeaponOfSlayingHurtsARingwraith) {
    r_info[rat].flags7 |= RF7_NAZGUL;
    object_type& sword = player->inventory_real[INVEN_WIELD];
    sword.name2 = 1;
    sword.art_flags1 = TR1_SLAY_UNDEAD;
    sword.art_flags5 = TR5_RES_MORGUL;
    rand_seed_state(11);
    melee_attack_grid(5, 6, -1);
    EXPECT_FALSE(saw("The Ringwraith is IMPERVIOUS to the mundane weapon."));
    EXPECT_NE(player->inventory_real[INVEN_WIELD].k_idx, 0);
    EXPECT_EQ(m_list[m].r_idx, 0); // killed
    r_info[rat].flags7 &= ~RF7_NAZGUL;
}
} // namespace
