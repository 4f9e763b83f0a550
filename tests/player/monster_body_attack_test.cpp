// The symbiote's and the worn body's blows: their words, the projection each effect sends, the target's
// auras striking back, thieving blows that flee, and the blow count of a worn body.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

#include <algorithm>
#include <string>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "magic/project.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_place.h"
#include "player/melee_attack.h"
#include "player/monster_body_attack.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Pits a cave bear, carried as a symbiote or worn as a body, against one cave rat beside the
// player, and checks what its blows say and send. SetUp builds that scene; each test then picks
// the bear's role with carry_bear or wear_bear, shapes its blow slots with set_bear_blows and
// attacks. Messages are read back through saw and count, projections from the recorder's call
// list. The rat's 30000 hit points and the fixed random seed keep the scene steady over repeated
// strikes.
struct body_attack : testing::Test {
    monster_fixture world{40};
    projection_recorder projections;
    int rat = monster_fixture::race("Cave rat");
    int bear = monster_fixture::race("Cave bear");
    s16 m = 0;
    bool fear = false, dead = false;

    void SetUp() override {
        shown_start();
        world.floor(1, 1, 20, 40);
        m = world.add(rat, 5, 6);
        m_list[m].ml = 1;
        m_list[m].hp = m_list[m].maxhp = 30000;
        m_list[m].ac = 0;
        m_list[m].status = MSTATUS_ENEMY;
        player->py = 5, player->px = 5;
        // The player is placed by writing the coordinates, so the grid's monster index is cleared
        // to make sure no monster shares it.
        cave_grid[5][5].m_idx = 0;
        player->lev = player->max_plv = 7;
        player->mhp = player->chp = 500;
        // Auras and immunities start cleared, so a burn or its absence comes from the flags a test
        // sets itself.
        r_info[rat].flags2 &= ~(RF2_AURA_FIRE | RF2_AURA_ELEC);
        r_info[bear].flags3 &= ~(RF3_IM_FIRE | RF3_IM_ELEC);
        r_info[bear].flags1 &= ~RF1_NEVER_BLOW;
        set_bear_blows(RBM_BITE, RBE_HURT, 1);
        // Seeding comes last, so the hit rolls start from the same state whatever the setup drew
        // before.
        rand_seed_state(3);
    }
    void TearDown() override { shown_stop(); }

    // The bear strikes with n blows of one kind, each of damage dice×1.
    void set_bear_blows(int method, int effect, int n, int dice = 10) {
        // All four slots are written, zeroed from n on, so no blow of an earlier call survives.
        // One-sided dice make the damage fixed: 10 dice give exactly 10.
        for (int i = 0; i < 4; i++)
            r_info[bear].blow[i] =
                i < n ? monster_blow{byte(method), byte(effect), byte(dice), 1} : monster_blow{0, 0, 0, 0};
    }
    void carry_bear() {
        object_type& o = player->inventory_real[INVEN_CARRY];
        o = object_type{};
        // The object's pval holds the race index, which ties the carried object to the bear.
        o.k_idx = 1, o.number = 1, o.pval = s16(bear), o.elevel = 50;
    }
    void wear_bear() {
        player->body_monster = s16(bear);
        r_info[bear].body_parts[BODY_WEAPON] = 0;
    }
    // Compares whole messages, so a text that is only part of a longer message is not found.
    bool saw(const std::string& text) {
        std::vector<std::string> all = shown();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    int count(const std::string& text) {
        std::vector<std::string> all = shown();
        return int(std::count(all.begin(), all.end(), text));
    }
};

TEST_F(body_attack, TheSymbioteBitesThroughTheArmour) {
    carry_bear();
    set_bear_blows(RBM_BITE, RBE_HURT, 1, 20);
    // Without the cap, 200 would take 20 × 200 / 250 = 16 and leave 4, so the expected 8 proves
    // the cap.
    m_list[m].ac = 200; // counts as 150
    symbiote_attack(m, &fear, &dead, 5, 6);
    EXPECT_TRUE(saw("Your Cave bear bites the Cave rat."));
    ASSERT_EQ(projections.calls.size(), 1u);
    const recorded_projection& c = projections.calls[0];
    EXPECT_EQ(c.who, 0); // the player's
    EXPECT_EQ(c.rad, 0);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ(c.x, 6);
    EXPECT_EQ(c.dam, 8); // 20 less 20 × 150 / 250
    EXPECT_EQ(c.typ, GF_MISSILE);
    EXPECT_EQ(c.flg, u32(PROJECT_KILL | PROJECT_STOP));
    EXPECT_EQ(r_info[bear].r_blows[0], 1);
    EXPECT_FALSE(fear || dead); // the caller's flags stay
}

// The bear is carried and worn at once, and each row's worn flag picks the attack function. That
// lets sleep and abomination, which differ between the two roles, appear once for each.
TEST_F(body_attack, EachEffectSendsItsProjection) {
    struct row {
        const char* name;
        int effect;
        bool worn;
        int typ; // 0: nothing is sent
        int dam;
    };
    // Read from the race data, so the sleep row holds whatever level the module gives the bear.
    const int bear_level = r_info[bear].level;
    const row rows[] = {
        {"hurt", RBE_HURT, false, GF_MISSILE, 10},
        {"poison", RBE_POISON, false, GF_POIS, 10},
        {"drain", RBE_EXP_40, true, GF_NETHER, 10},
        {"terrify", RBE_TERRIFY, true, GF_TURN_ALL, 10},
        {"symbiote's sleep takes its race's level", RBE_PARALYZE, false, GF_OLD_SLEEP, bear_level},
        {"worn body's sleep takes twice the player's level", RBE_PARALYZE, true, GF_OLD_SLEEP, 14},
        {"symbiote's abomination disenchants", RBE_ABOMINATION, false, GF_DISENCHANT, 10},
        {"worn body's abomination sends nothing", RBE_ABOMINATION, true, 0, 0},
        {"eating sends nothing", RBE_EAT_FOOD, false, 0, 0},
    };
    carry_bear();
    wear_bear();
    player->num_blow = 1;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        set_bear_blows(RBM_TOUCH, r.effect, 1);
        projections.calls.clear();
        // Blows that miss send nothing: strike until one lands (each landing says its words).
        shown_clear();
        // The limit of 20 tries turns a blow that never lands into a failed assertion instead of
        // an endless loop.
        for (int tries = 0; tries < 20 && shown().empty(); tries++) {
            if (r.worn)
                body_monster_attack(m, &fear, &dead, 5, 6);
            else
                symbiote_attack(m, &fear, &dead, 5, 6);
        }
        ASSERT_FALSE(shown().empty());
        // Words were shown by now, so an empty call list is due to the effect and not to a lack of
        // strikes.
        if (!r.typ) {
            EXPECT_TRUE(projections.calls.empty());
            continue;
        }
        ASSERT_EQ(projections.calls.size(), 1u);
        EXPECT_EQ(projections.calls[0].typ, r.typ);
        EXPECT_EQ(projections.calls[0].dam, r.dam);
    }
}

TEST_F(body_attack, ATouchedAuraBurnsBackUnlessTheAttackerIsImmune) {
    carry_bear();
    r_info[rat].flags2 |= RF2_AURA_FIRE;
    set_bear_blows(RBM_CLAW, RBE_NONE, 1); // an effect-less blow always lands
    symbiote_attack(m, &fear, &dead, 5, 6);
    EXPECT_TRUE(saw("You are suddenly very hot!"));
    // The aura also enters the race's remembered flags once the player has felt it.
    EXPECT_TRUE(r_info[rat].r_flags2 & RF2_AURA_FIRE);
    // The blow has no effect of its own to send, so the single call is the aura's.
    ASSERT_EQ(projections.calls.size(), 1u);
    EXPECT_EQ(projections.calls[0].who, m); // from the target at the player
    EXPECT_EQ(projections.calls[0].y, 5);
    EXPECT_EQ(projections.calls[0].x, 5);
    EXPECT_EQ(projections.calls[0].typ, GF_FIRE);

    // A method that does not touch, or an attacker that is immune, is not burned.
    projections.calls.clear();
    set_bear_blows(RBM_GAZE, RBE_NONE, 1);
    symbiote_attack(m, &fear, &dead, 5, 6);
    // Immunity is given only after the gaze has struck. Set earlier, it would hide a gaze that
    // wrongly counted as touching.
    r_info[bear].flags3 |= RF3_IM_FIRE;
    set_bear_blows(RBM_CLAW, RBE_NONE, 1);
    symbiote_attack(m, &fear, &dead, 5, 6);
    EXPECT_TRUE(projections.calls.empty());
}

// A target the blow killed is gone: the later blows and its auras must not act on the freed slot.
TEST_F(body_attack, AKilledTargetEndsTheBlows) {
    carry_bear();
    r_info[rat].flags2 |= RF2_AURA_FIRE;
    set_bear_blows(RBM_CLAW, RBE_HURT, 4);
    // The recorder removes the target when the projection is sent, which is why the loop can watch
    // r_idx for the death. A try whose blows all miss leaves the rat in place for the next one.
    projections.kill_target = true;
    for (int tries = 0; tries < 20 && m_list[m].r_idx; tries++)
        symbiote_attack(m, &fear, &dead, 5, 6);
    ASSERT_EQ(m_list[m].r_idx, 0);
    EXPECT_EQ(projections.calls.size(), 1u);
    // Any of the four slots may hold the first blow to land, so the counters are summed instead of
    // checking one slot.
    const byte* counted = r_info[bear].r_blows;
    EXPECT_EQ(counted[0] + counted[1] + counted[2] + counted[3], 1); // only the killing blow
    EXPECT_FALSE(saw("You are suddenly very hot!"));
}

TEST_F(body_attack, AWornBodyStrikesWithAtMostNumBlowBlows) {
    wear_bear();
    player->melee_style = SKILL_MASTERY;
    set_bear_blows(RBM_HIT, RBE_HURT, 4);
    struct row {
        int num_blow, blows;
    };
    // A num_blow of 2 uses two of the four slots, 0 strikes not at all, and 9 stops at the four
    // blows the body has.
    for (const row& r : {row{2, 2}, row{0, 0}, row{9, 4}}) {
        SCOPED_TRACE(r.num_blow);
        player->num_blow = r.num_blow;
        shown_clear();
        melee_attack_grid(5, 6, -1);
        // Hits and misses are added together, so the count of blows does not depend on the rolls.
        EXPECT_EQ(count("You hit the Cave rat.") + count("You miss the Cave rat."), r.blows);
    }
}

TEST_F(body_attack, ThievingBlowsMakeThePlayerFleeLaughing) {
    carry_bear();
    set_bear_blows(RBM_TOUCH, RBE_EAT_GOLD, 4);
    // Stops at the first successful theft, since by then the player has left the grid beside the
    // rat.
    for (int tries = 0; tries < 20 && !saw("You and your Cave bear flee laughing!"); tries++)
        symbiote_attack(m, &fear, &dead, 5, 6);
    EXPECT_TRUE(saw("You and your Cave bear flee laughing!"));
    EXPECT_TRUE(projections.calls.empty());
    EXPECT_FALSE(player->py == 5 && player->px == 5); // teleported away
}

TEST_F(body_attack, AnUnseenTargetIsOnlyHeard) {
    carry_bear();
    m_list[m].ml = 0;
    // A blow without an effect always lands, so one strike is enough to produce the message.
    set_bear_blows(RBM_BITE, RBE_NONE, 1);
    symbiote_attack(m, &fear, &dead, 5, 6);
    EXPECT_TRUE(saw("You hear noise."));
    EXPECT_FALSE(saw("Your Cave bear bites it."));
}

} // namespace
