// The melee attack: the refusals before any blow, a weapon's blows that kill, and an aura that burns back.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/quarks.h"
#include "game/game_state.h"
#include "gamedata/skill_info.h"
#include "foundation/random.h"
#include "magic/project.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_melee.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "player/abilities.h"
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

// A plain weapon that disintegrates on a Ringwraith used to clone the monster afterwards all the same.
TEST_F(melee_attack, ADisintegratedWeaponClonesNothing) {
    r_info[rat].flags7 |= RF7_NAZGUL;
    for (u32 seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(seed);
        object_type& sword = player->inventory_real[INVEN_WIELD];
        sword = object_type{};
        sword.k_idx = 1, sword.tval = TV_SWORD, sword.number = 1, sword.dd = 1, sword.ds = 1,
        sword.weight = 100;
        sword.art_flags4 = TR4_CLONE;
        shown_clear();
        rand_seed_state(seed);
        melee_attack_grid(5, 6, -1);
        if (!saw("Your weapon *DISINTEGRATES*!")) continue; // every blow missed
        EXPECT_FALSE(saw_start("Oh no ! Your weapon clones"));
    }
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

struct glowing_weapon_case {
    const char* name;
    bool projection_kills;
    size_t calls_at_most;
};

// While the weapon glows each blow that lands sends its projection at the target; a projection that
// kills ends the attack before the blow's own damage, so a freed slot is never hit.
TEST_F(melee_attack, AGlowingWeaponProjectsWithEachBlowThatLands) {
    for (const glowing_weapon_case& c : {glowing_weapon_case{"survives", false, 3},
                                         glowing_weapon_case{"killed by the projection", true, 1}}) {
        SCOPED_TRACE(c.name);
        projection_recorder projections;
        projections.kill_target = c.projection_kills;
        if (!m_list[m].r_idx) m = world.add(rat, 5, 6);
        m_list[m].ml = 1;
        m_list[m].hp = m_list[m].maxhp = 30000;
        player->num_blow = 3;
        player->tim_project = 5;
        player->tim_project_gf = GF_FIRE, player->tim_project_dam = 25, player->tim_project_rad = 1;
        player->tim_project_flag = PROJECT_KILL | PROJECT_GRID;
        shown_clear();
        rand_seed_state(11);
        melee_attack_grid(5, 6, -1);
        size_t misses = 0;
        for (const std::string& text : shown())
            misses += text == "You miss the Cave rat.";
        ASSERT_FALSE(projections.calls.empty());
        EXPECT_LE(projections.calls.size(), c.calls_at_most);
        if (!c.projection_kills) {
            EXPECT_EQ(projections.calls.size(), 3 - misses);
        }
        for (const recorded_projection& p : projections.calls) {
            EXPECT_EQ(p.who, 0);
            EXPECT_EQ(p.rad, 1);
            EXPECT_EQ(p.y, 5);
            EXPECT_EQ(p.x, 6);
            EXPECT_EQ(p.dam, 25);
            EXPECT_EQ(p.typ, GF_FIRE);
            EXPECT_EQ(p.flg, u32(PROJECT_KILL | PROJECT_GRID | PROJECT_JUMP));
        }
        if (c.projection_kills) {
            EXPECT_EQ(m_list[m].r_idx, 0);
            EXPECT_FALSE(saw_start("You have")); // no blow reaches the freed slot
        } else {
            EXPECT_LT(m_list[m].hp, 30000); // the blows still do their own damage
        }
    }
}

// After the weapon's blows the carried symbiote strikes too, but only a target that still lives.
TEST_F(melee_attack, TheSymbioteFollowsTheWeaponAgainstALivingTarget) {
    int bear = monster_fixture::race("Cave bear");
    r_info[bear].flags1 &= ~RF1_NEVER_BLOW;
    r_info[bear].blow[0] = monster_blow{RBM_BITE, RBE_NONE, 1, 1};
    for (int i = 1; i < 4; i++)
        r_info[bear].blow[i] = monster_blow{};
    object_type& symbiote = player->inventory_real[INVEN_CARRY];
    symbiote = object_type{};
    symbiote.k_idx = 1, symbiote.number = 1, symbiote.pval = s16(bear);

    m_list[m].hp = m_list[m].maxhp = 30000;
    melee_attack_grid(5, 6, -1);
    EXPECT_TRUE(saw("Your Cave bear bites the Cave rat."));

    m_list[m].hp = m_list[m].maxhp = 1;
    shown_clear();
    rand_seed_state(11);
    melee_attack_grid(5, 6, -1);
    ASSERT_EQ(m_list[m].r_idx, 0);
    EXPECT_FALSE(saw_start("Your Cave bear"));
}
// The module's skill and ability tables stand in for the test, with one skill or ability given.
struct skill_tables {
    std::vector<skill_type> skills = std::vector<skill_type>(60);
    std::vector<ability_type> abilities = std::vector<ability_type>(4);
    skill_tables() {
        s_info = skills.data(), max_s_idx = u16(skills.size());
        ab_info = abilities.data(), max_ab_idx = u16(abilities.size());
    }
    ~skill_tables() {
        s_info = nullptr, max_s_idx = 0;
        ab_info = nullptr, max_ab_idx = 0;
    }
};

// A kill with blows to spare costs only the share of the turn the blows took, with the ability only.
TEST_F(melee_attack, SpreadBlowsRefundTheBlowsNotMade) {
    skill_tables tables;
    for (bool spread : {false, true}) {
        SCOPED_TRACE(spread);
        tables.abilities[AB_SPREAD_BLOWS].acquired = spread;
        if (!m_list[m].r_idx) m = world.add(rat, 5, 6);
        m_list[m].hp = m_list[m].maxhp = 5;
        player->num_blow = 4;
        energy_use = 100;
        shown_clear();
        rand_seed_state(11);
        melee_attack_grid(5, 6, -1);
        ASSERT_EQ(m_list[m].r_idx, 0);
        int misses = 0;
        for (const std::string& text : shown())
            misses += text == "You miss the Cave rat.";
        EXPECT_EQ(energy_use, spread ? 100 * (misses + 1) / 4 : 100);
    }
}

TEST_F(melee_attack, ASleepingMonsterIsStabbedCruelly) {
    skill_tables tables;
    tables.skills[SKILL_BACKSTAB].value = 10000;
    m_list[m].hp = m_list[m].maxhp = 30000;
    m_list[m].csleep = 50;
    player->num_blow = 1;
    for (u32 seed = 1; seed < 10 && m_list[m].hp == 30000; seed++) {
        m_list[m].csleep = 50;
        rand_seed_state(seed);
        melee_attack_grid(5, 6, -1);
    }
    // The race is named with its article, as in lists.
    EXPECT_TRUE(saw("You cruelly stab the helpless, sleeping a Cave rat!"));
    EXPECT_EQ(m_list[m].csleep, 0);
}

// A race without a symbol was told a plain "You hit" as the symbols without flesh are: strchr matched
// the symbol set's terminating NUL.
TEST_F(melee_attack, APlainHitIsToldOnlyForTheSymbolsWithoutFlesh) {
    const char saved = r_info[rat].d_char;
    struct {
        const char* label;
        char symbol;
        bool plain;
    } rows[] = {
        {"a rat", 'r', false},
        {"a vortex", 'v', true},
        {"a race without a symbol", '\0', false},
    };
    player->num_blow = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        r_info[rat].d_char = r.symbol;
        m_list[m].hp = m_list[m].maxhp = 30000;
        shown_clear();
        for (u32 seed = 1; seed < 20 && m_list[m].hp == 30000; seed++) {
            rand_seed_state(seed);
            melee_attack_grid(5, 6, -1);
        }
        ASSERT_LT(m_list[m].hp, 30000);
        EXPECT_EQ(saw("You hit the Cave rat."), r.plain);
    }
    r_info[rat].d_char = saved;
}

// Regression: after a chaotic blow teleported the monster away, the next weapon hand struck it at its
// new, distant grid.
TEST_F(melee_attack, AMonsterTeleportedAwayTakesNoBlowOfTheNextHand) {
    const byte two_hands = r_info[0].body_parts[BODY_WEAPON];
    r_info[0].body_parts[BODY_WEAPON] = 2;
    player->inventory_real[INVEN_WIELD + 1] = player->inventory_real[INVEN_WIELD];
    for (int hand : {0, 1})
        player->inventory_real[INVEN_WIELD + hand].art_flags1 = TR1_CHAOTIC;
    player->num_blow = 1;
    const std::string gone = "The Cave rat disappears!";
    int first_hand_teleports = 0;
    // A first-hand teleport is about one seed in seventy: go on until a few were seen.
    for (u32 seed = 1; seed < 4000 && first_hand_teleports < 3; seed++) {
        // A fresh rat each time: a chaotic blow can also polymorph it into another monster.
        if (m_list[m].r_idx) delete_monster_idx(m);
        if (cave_grid[5][6].m_idx) delete_monster_idx(cave_grid[5][6].m_idx);
        m = world.add(rat, 5, 6);
        monster_type& rat_here = m_list[m];
        rat_here.ml = 1;
        rat_here.status = MSTATUS_ENEMY;
        rat_here.hp = rat_here.maxhp = 30000;
        shown_clear();
        rand_seed_state(seed);
        melee_attack_grid(5, 6, -1);
        const std::vector<std::string> said = shown();
        auto at = std::find(said.begin(), said.end(), gone);
        if (at == said.end() || m_list[m].fy == 5) continue;
        SCOPED_TRACE(seed);
        // With one blow a hand, one blow before the teleport means the first hand sent it.
        if (std::count_if(said.begin(), at, [](const std::string& t) { return t.rfind("You ", 0) == 0; }) == 1)
            first_hand_teleports++;
        EXPECT_TRUE(std::none_of(at, said.end(), [](const std::string& t) { return t.rfind("You ", 0) == 0; }));
    }
    EXPECT_GT(first_hand_teleports, 0);
    r_info[0].body_parts[BODY_WEAPON] = two_hands;
    player->inventory_real[INVEN_WIELD + 1] = object_type{};
}

// The black blade cares for no friendship.
TEST_F(melee_attack, TheBlackBladeAttacksAFriend) {
    m_list[m].status = MSTATUS_PET;
    player->inventory_real[INVEN_WIELD].art_name = u16(quark_add("'Stormbringer'"));
    melee_attack_grid(5, 6, -1);
    EXPECT_TRUE(saw("Your black blade greedily attacks your Cave rat!"));
    EXPECT_FALSE(saw_start("You stop to avoid hitting"));
}

} // namespace
