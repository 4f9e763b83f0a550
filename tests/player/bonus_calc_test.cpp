// The bonus calculation against hand-computed values: stat indexes, blows, armour, to-hit, speed,
// launchers, resistances from race, class and equipment, a monster body, gods and the abilities.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/abilities.h"
#include "player/body_parts.h"
#include "player/bonus_calc.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"

namespace {

// Checks calc_bonus against results worked out by hand. A test sets stats, skills, worn items,
// race, class or god, runs calc_bonus and reads the totals it leaves in the player record, along
// with the messages and the update flags it raised. The bool argument asks for a silent run. Some
// messages and flags depend on what changed since the run before, so the order of the runs inside
// a test matters.
const int STAT_18_100 = 118; // index 25

class bonus_calc : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        // Lays out the slots of the plain body before anything is worn. The test with two weapons
        // calls it again, because its mimic arms need a second weapon slot.
        calc_body();
    }
    void TearDown() override {
        clear_hook_lists();
        player_world_stop();
        shown_stop();
    }
    // Looks for the exact text anywhere among the messages kept so far, so it says nothing about
    // their order or number.
    static bool was_shown(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
    // Sets the current value and the maximum alike, so the stat never counts as drained.
    static void set_stat(int stat, int value) {
        player->stat_cur[stat] = player->stat_max[stat] = s16(value);
    }
};

// The stat's raw value, the pval of an amulet that changes it, and the index expected. Raw values
// above 18 stand for 18/xx as 18 + xx, so 118 is 18/100.
struct index_case {
    int value, add, index;
};

TEST_F(bonus_calc, StatIndexesFromTheValueInUse) {
    // Up to 18 the index is the value less 3; above that each full 10 points add one, so 237 gives
    // 15 + 21 = 36, and 37 is the top. A bonus moves by 1 up to 18 and by 10 beyond: 16 + 3 goes
    // 17, 18, 28, index 16, while 28 - 2 goes 18, 17, index 14.
    const index_case cases[] = {
        {3, 0, 0},    {18, 0, 15},  {27, 0, 15}, {28, 0, 16}, {118, 0, 25}, {237, 0, 36},
        {238, 0, 37}, {250, 0, 37}, {18, 2, 17}, {16, 3, 16}, {28, -2, 14},
    };
    for (const index_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " + " << c.add);
        set_stat(A_STR, c.value);
        // Takes off the amulet of the case before, which would otherwise go on changing the stat
        // in the cases that add nothing.
        player->inventory_real[INVEN_NECK] = object_type{};
        if (c.add)
            world_wear(INVEN_NECK, 40, 1, 3)->art_flags1 = TR1_STR,
                                          player->inventory_real[INVEN_NECK].pval = c.add;
        calc_bonus(false);
        EXPECT_EQ(player->stat_ind[A_STR], c.index);
    }
}

TEST_F(bonus_calc, AChangedConstitutionIndexAsksForHitPointsOnly) {
    // Cleared first so that the flags can be compared for equality: one request too many fails as
    // well.
    player->update = 0;
    set_stat(A_CON, 18);
    calc_bonus(false);
    EXPECT_EQ(player->update, u32(PU_HP));
    EXPECT_TRUE(player->window & PW_PLAYER);
    // Constitution keeps its new value here, so its index no longer changes and PU_HP must not
    // come up again.
    player->update = 0;
    set_stat(A_WIS, 18);
    set_stat(A_INT, 18);
    calc_bonus(false);
    EXPECT_EQ(player->update, u32(PU_MANA | PU_SANITY | PU_SPELLS));
}

struct blow_case {
    const char* name;
    int str, dex, weight;
    // Runs last, once the stats are set and the sword is worn, so that it can change the weapon,
    // the class, the skills or the abilities just before the calculation.
    void (*setup)();
    int blows;
};

TEST_F(bonus_calc, BlowsByStrengthDexterityAndWeaponWeight) {
    // The class allows 6 blows, counts weapons as at least 3 lb and multiplies by 5.
    const blow_case cases[] = {
        {"strong and quick with 12 lb: power 5, dexterity 6", STAT_18_100, STAT_18_100, 120, [] {}, 5},
        {"a 60 lb weapon: power 1", STAT_18_100, STAT_18_100, 600, [] {}, 3},
        {"average stats with a light weapon", 10, 10, 30, [] {}, 1},
        {"the class's most", STAT_18_100, STAT_18_100, 120, [] { cp_ptr->blow_num = 2; }, 2},
        {"one more with the blow ability", STAT_18_100, STAT_18_100, 120,
         [] { cp_ptr->blow_num = 2, ab_info[AB_MAX_BLOW1].acquired = 1; }, 3},
        {"a weapon of extra blows", 10, 10, 30,
         [] {
             // The pval is added to the single blow that average stats give with a light sword: 1
             // + 2 = 3.
             player->inventory_real[INVEN_WIELD].art_flags1 = TR1_BLOWS,
             player->inventory_real[INVEN_WIELD].pval = 2;
         },
         3},
        {"full sword skill", 10, 10, 30, [] { world_set_skill(SKILL_SWORD, 50); }, 3},
        {"blows by level", 10, 10, 30, [] { cp_ptr->extra_blows = 100, player->lev = 10; }, 21},
        // Neither the weapon nor the class gives a weight: counted as 1 instead of dividing by zero.
        {"a weightless weapon: power 11", 10, 10, 0, [] { cp_ptr->blow_wgt = 0; }, 3},
    };
    for (const blow_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the class, ability and skill changes of one setup out of
        // the next. The new player needs calc_body again before the sword goes on.
        player_world_stop();
        player_world_start();
        calc_body();
        set_stat(A_STR, c.str);
        set_stat(A_DEX, c.dex);
        world_wear(INVEN_WIELD, TV_SWORD, 1, c.weight);
        c.setup();
        calc_bonus(false);
        // The case of blows by level expects 21, which shows that those blows are not held to the
        // class's 6, whereas blows from strength and dexterity are held to blow_num.
        EXPECT_EQ(player->num_blow, c.blows);
    }
}

TEST_F(bonus_calc, BareHandedBlowsByTheSkillAndTheArmourWorn) {
    player->melee_style = SKILL_HAND;
    world_set_skill(SKILL_HAND, 35);
    calc_bonus(false);
    // Thresholds 9, 19, 29 and 34 are exceeded: 4, and one more.
    EXPECT_EQ(player->num_blow, 5);
    // A third of skill 35, rounded down. The heavy armour below takes all of it away.
    EXPECT_EQ(player->to_h, 11);
    world_wear(INVEN_BODY, 37, 1, 300); // over 100 + 4 × 35
    calc_bonus(false);
    // Over the limit of 240 the 4 blows from the thresholds are halved to 2, and the one more is
    // still added.
    EXPECT_EQ(player->num_blow, 3);
    EXPECT_EQ(player->to_h, 0);
    EXPECT_TRUE(was_shown("The weight of your armor disrupts your balance."));
}

TEST_F(bonus_calc, TwoWeaponsOfDifferentSkillsGetNoSkillBonus) {
    // The extra arms give a second weapon slot, which calc_body must lay out before the second
    // weapon is worn.
    player->mimic_flags = MIMIC_ARMS;
    calc_body();
    world_set_skill(SKILL_SWORD, 50);
    world_set_skill(SKILL_HAFTED, 50);
    world_wear(INVEN_WIELD, TV_SWORD, 1, 30);
    calc_bonus(false);
    EXPECT_EQ(weapon_skill(), SKILL_SWORD);
    // Full skill adds its whole value to hitting and half of it to damage: 50 and 25.
    EXPECT_EQ(player->to_h_melee, 50);
    EXPECT_EQ(player->to_d_melee, 25);
    world_wear(INVEN_WIELD + 1, TV_HAFTED, 1, 30);
    calc_bonus(false);
    // Both skills stand at 50, yet a sword beside a hafted weapon leaves no single skill to use.
    // The answer is then -1 and neither bonus counts.
    EXPECT_EQ(weapon_skill(), -1);
    EXPECT_EQ(player->to_h_melee, 0);
    EXPECT_EQ(player->num_blow, 1);
}

TEST_F(bonus_calc, ArmourCountsTheBaseAlwaysAndTheBonusShownOnlyWhenKnown) {
    set_stat(A_DEX, STAT_18_100);
    object_type* mail = world_wear(INVEN_BODY, 37, 1, 200);
    // Left unidentified for the first run: the base of 20 shows at once, while the 5 counts in
    // to_a but stays out of dis_to_a until the mail is known.
    mail->ac = 20, mail->to_a = 5;
    object_type* ring = world_wear(INVEN_RING, 45, 1, 1);
    ring->to_h = 3, ring->to_d = 4, ring->ident = IDENT_KNOWN;
    world_wear(INVEN_WIELD, TV_SWORD, 1, 30)->to_h = 7;
    calc_bonus(false);
    // DEX 18/100 adds 6 to armour and 6 to hitting.
    EXPECT_EQ(player->ac, 20);
    EXPECT_EQ(player->dis_ac, 20);
    // The mail's 5 and the 6 from dexterity. The shown value below has the 6 alone.
    EXPECT_EQ(player->to_a, 11);
    EXPECT_EQ(player->dis_to_a, 6);
    EXPECT_EQ(player->to_h, 9); // the weapon's own bonus stays with the weapon
    EXPECT_EQ(player->to_d, 4);
    EXPECT_TRUE(player->redraw & PR_ARMOR);
    // Only the knowledge changes, so the shown bonus catches up with the real 11 while the real
    // one stays as it was.
    mail->ident = IDENT_KNOWN;
    calc_bonus(false);
    EXPECT_EQ(player->dis_to_a, 11);
}

TEST_F(bonus_calc, ToHitAndDamageFromStrengthAndDexterity) {
    set_stat(A_STR, STAT_18_100);
    set_stat(A_DEX, STAT_18_100);
    calc_bonus(false);
    // Dexterity gives 6 and strength 5; the damage bonus of 6 comes from strength alone.
    EXPECT_EQ(player->to_h, 11);
    EXPECT_EQ(player->dis_to_h, 11);
    EXPECT_EQ(player->to_d, 6);
    set_stat(A_STR, 3);
    set_stat(A_DEX, 3);
    calc_bonus(false);
    EXPECT_EQ(player->to_h, -6);
    EXPECT_EQ(player->to_d, -2);
    EXPECT_EQ(player->to_a, -4);
}

TEST_F(bonus_calc, SpeedFromItemsLoadAndHunger) {
    world_wear(INVEN_FEET, 30, 1, 20)->art_flags1 = TR1_SPEED;
    // Normal speed is 110, and the boots' pval is added to it: 113. Their weight of 20 also counts
    // in the load worked out below.
    player->inventory_real[INVEN_FEET].pval = 3;
    calc_bonus(false);
    EXPECT_EQ(player->pspeed, 113);
    EXPECT_TRUE(player->redraw & PR_SPEED);
    // STR 10 carries 1200; 900 is 300 over half of it, 2 steps of 120.
    world_wear(5, 80, 1, 880);
    calc_bonus(false);
    EXPECT_EQ(player->pspeed, 111);
    // A player this full loses another 10 speed on top of the load's 2: 113 - 2 - 10 = 101.
    player->food = PY_FOOD_MAX;
    calc_bonus(false);
    EXPECT_EQ(player->pspeed, 101);
}

TEST_F(bonus_calc, AZeroCarryingLimitFromAScriptSlowsWithoutDividingByZero) {
    // The first value returned says that the script has answered, and the second is the limit it
    // sets, here 0.
    exec_lua("function no_limit(v) return 1, 0 end");
    add_hook_script(HOOK_CALC_WEIGHT, "no_limit", "none");
    world_wear(5, 80, 1, 40);
    calc_bonus(false);
    // The step is a tenth of the limit, which would be 0, so it counts as 1 and the load of 40
    // costs 40 speed: 110 - 40.
    EXPECT_EQ(player->pspeed, 70);
}

TEST_F(bonus_calc, LaunchersBySkillAmmunitionAndStrength) {
    world_set_skill(SKILL_BOW, 32);
    world_wear(INVEN_BOW, TV_BOW, 12, 30);
    calc_bonus(false);
    EXPECT_EQ(player->ammo_tval, TV_ARROW);
    // Half of the bow skill of 32.
    EXPECT_EQ(player->to_h_ranged, 16);
    EXPECT_EQ(player->num_fire, 3);
    EXPECT_EQ(player->xtra_might, 2);
    // An item of extra shots gives one whatever its pval.
    object_type* ring = world_wear(INVEN_RING, 45, 1, 1);
    ring->art_flags3 = TR3_XTRA_SHOTS, ring->pval = 5;
    calc_bonus(false);
    EXPECT_EQ(player->num_fire, 4);
    // STR 10 holds 1.4 lb of launcher; 30 lb costs 2 × (14 − 30).
    player->inventory_real[INVEN_BOW].weight = 300;
    calc_bonus(false);
    EXPECT_EQ(player->heavy_shoot, 1);
    EXPECT_EQ(player->to_h, -32);
    // A launcher too heavy to hold loses the extra shots of both the skill and the ring, so 4
    // falls to 1.
    EXPECT_EQ(player->num_fire, 1);
    EXPECT_TRUE(was_shown("You have trouble wielding such a heavy bow."));
}

TEST_F(bonus_calc, ResistancesFromRaceLevelsClassLevelsAndEquipment) {
    // The index is the level at which the flags begin. Entry 1 works from the start, while entry 5
    // must stay without effect until the player reaches level 5 below.
    race_ptr->oflags2[1] = TR2_RES_FIRE;
    race_ptr->oflags2[5] = TR2_RES_DARK;
    cp_ptr->oflags2[1] = TR2_RES_COLD;
    cp_ptr->oflags3[1] = TR3_SEE_INVIS;
    world_wear(INVEN_NECK, 40, 1, 3)->art_flags2 = TR2_RES_POIS | TR2_SENS_FIRE;
    calc_bonus(false);
    EXPECT_EQ(player->resist_fire, 1);
    EXPECT_EQ(player->resist_dark, 0);
    EXPECT_EQ(player->resist_cold, 1);
    EXPECT_EQ(player->resist_pois, 1);
    EXPECT_EQ(player->see_inv, 1);
    EXPECT_EQ(player->sensible_fire, 0); // any fire resistance cancels it
    EXPECT_TRUE(player->update & PU_MONSTERS);
    player->lev = 5;
    calc_bonus(false);
    EXPECT_EQ(player->resist_dark, 1);
}

TEST_F(bonus_calc, LightResistanceAndVulnerabilityCancelExceptOnTheFirstRecalculationOfALevel) {
    race_ptr->flags1 = PR1_HURT_LITE;
    world_wear(INVEN_NECK, 40, 1, 3)->art_flags2 = TR2_RES_LITE;
    // While quiet_update is on, the race's weakness and the amulet's resistance stand side by
    // side; once it is off they cancel and both fall to 0. It is a global that TearDown does not
    // reset, so the test itself has to turn it off again.
    quiet_update = true;
    calc_bonus(false);
    EXPECT_EQ(player->resist_lite, 1);
    EXPECT_EQ(player->sensible_lite, 1);
    quiet_update = false;
    calc_bonus(false);
    EXPECT_EQ(player->resist_lite, 0);
    EXPECT_EQ(player->sensible_lite, 0);
}

TEST_F(bonus_calc, AMonsterBodyGivesItsRacesAbilitiesInsteadOfTheRaces) {
    monster_race& r = r_info[WORLD_RACE_PLAIN];
    // The race's speed of 120 stands in place of the normal 110 and is not added to it.
    r.ac = 30, r.speed = 120;
    r.flags2 = RF2_INVISIBLE | RF2_SMART;
    r.flags3 = RF3_IM_FIRE | RF3_NO_SLEEP;
    r.flags7 = RF7_CAN_FLY;
    // Given to the player's own race only to show that it is ignored: resist_cold stays 0 in the
    // monster's body.
    race_ptr->oflags2[1] = TR2_RES_COLD;
    player->body_monster = WORLD_RACE_PLAIN;
    calc_bonus(false);
    EXPECT_EQ(player->ac, 30);
    EXPECT_EQ(player->pspeed, 120);
    EXPECT_EQ(player->invis, 20);
    EXPECT_EQ(player->stat_add[A_INT], 1);
    EXPECT_EQ(player->resist_fire, 1);
    // A monster's immunity to fire gives its wearer resistance and no more.
    EXPECT_EQ(player->immune_fire, 0);
    EXPECT_EQ(player->free_act, 1);
    EXPECT_EQ(player->ffall, 1);
    EXPECT_EQ(player->resist_cold, 0);
}

TEST_F(bonus_calc, AWorshipperOfEruIsUneasyWithAnUnblessedBlade) {
    player->pgod = GOD_ERU;
    object_type* sword = world_wear(INVEN_WIELD, TV_SWORD, 1, 30);
    calc_bonus(false);
    EXPECT_EQ(player->icky_wield, 1);
    EXPECT_EQ(player->to_h, -15);
    EXPECT_TRUE(was_shown("You do not feel comfortable with your weapon."));
    // Changed on the sword still worn. The message of comfort needs the uneasy run before it,
    // since it is told when the state changes.
    sword->art_flags3 = TR3_BLESSED;
    calc_bonus(false);
    EXPECT_EQ(player->icky_wield, 0);
    EXPECT_EQ(player->to_h, 0);
    EXPECT_TRUE(was_shown("You feel comfortable with your weapon."));
}

TEST_F(bonus_calc, GodsRaiseStatsByPiety) {
    player->pgod = GOD_TULKAS;
    // At this piety Tulkas adds 2 to constitution and 1 to strength, so a constitution of 10 is
    // used as 12.
    player->grace = 12000;
    calc_bonus(false);
    EXPECT_EQ(player->stat_add[A_CON], 2);
    EXPECT_EQ(player->stat_add[A_STR], 1);
    EXPECT_EQ(player->stat_use[A_CON], 12);
    player->pgod = GOD_MANWE;
    player->praying = 1;
    player->grace = 16000;
    calc_bonus(false);
    // Piety of 16000 adds 3 to the normal speed of 110.
    EXPECT_EQ(player->pspeed, 113);
    EXPECT_EQ(player->fly, 1);
    EXPECT_EQ(player->ffall, 1);
}

TEST_F(bonus_calc, AbilitiesFromRaceClassSkillsAndStats) {
    race_ptr->r_dis = 5;
    cp_ptr->c_dis = 10;
    cp_ptr->x_dis = 10;
    world_set_skill(SKILL_DISARMING, 50);
    race_ptr->r_stl = 2;
    calc_bonus(false);
    // 5 + 10, INT 10 adds 1, full skill adds 5 × 10.
    EXPECT_EQ(player->skill_dis, 66);
    EXPECT_EQ(player->skill_stl, 3);
    EXPECT_EQ(player->skill_dig, 5);
    race_ptr->r_stl = 40;
    player->combat_tactic = 0;
    calc_bonus(false);
    // The race's 40 is cut to 30, the most that stealth may reach.
    EXPECT_EQ(player->skill_stl, 30);
    // Nothing is worn and the stats are average, so the whole 15 comes from combat tactic 0.
    EXPECT_EQ(player->to_a, 15);
    EXPECT_EQ(player->skill_sav, 14);
}

TEST_F(bonus_calc, TimedStatesAddInTheirOrder) {
    player->blessed = 5;
    player->hero = 5;
    player->stun = 60;
    player->shield = 5, player->shield_power = 20;
    player->oppose_cc = 3;
    calc_bonus(false);
    // The blessing adds 10 and heroism 12, and a stun of 60 takes 20 from hitting and from damage
    // alike.
    EXPECT_EQ(player->to_h, 10 + 12 - 20);
    EXPECT_EQ(player->to_d, -20);
    // The shield's power of 20 and 5 from the blessing.
    EXPECT_EQ(player->to_a, 25);
    EXPECT_EQ(player->resist_chaos, 1);
    EXPECT_EQ(player->resist_conf, 1);
    EXPECT_EQ(player->resist_fear, 1);
}

// Regression: clearing the stun while rooted ran a whole calculation inside the running one, so the
// roots' damage counted twice (14 for 7) and a silent run said the stun was gone.
TEST_F(bonus_calc, RootsEndTheStunWithoutASecondCalculationInsideTheFirst) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "aloud");
        // Both timers are cleared so that the first run gives a base without roots or stun, and so
        // that the second pass does not inherit the roots of the first.
        player->tim_roots = player->stun = 0;
        calc_bonus(silent);
        const s16 unrooted = player->to_d_melee;
        shown_clear();
        // Cleared after the base run, so that a PU_BONUS found later can only come from the run
        // with the roots.
        player->update = 0;
        player->tim_roots = 5, player->tim_roots_dam = 7, player->tim_roots_ac = 0;
        player->stun = 10;
        calc_bonus(silent);
        EXPECT_EQ(player->to_d_melee, unrooted + 7);
        EXPECT_EQ(player->stun, 0);
        EXPECT_EQ(was_shown("You are no longer stunned."), !silent);
        EXPECT_TRUE(player->update & PU_BONUS) << "the penalty of the ended stun goes at the next run";
        // Carries out the calculation that was asked for. The roots' 7 must still count once, and
        // the stun's penalty on damage must be gone.
        process_pending_flags();
        EXPECT_EQ(player->to_d_melee, unrooted + 7);
        EXPECT_EQ(player->to_d, 0);
    }
}

TEST_F(bonus_calc, SilentRecalculationIgnoresBlackBreathAndSaysNothing) {
    world_wear(INVEN_NECK, 40, 1, 3)->art_flags4 = TR4_BLACK_BREATH;
    player->pgod = GOD_ERU;
    world_wear(INVEN_WIELD, TV_SWORD, 1, 30);
    calc_bonus(true);
    EXPECT_EQ(player->black_breath, 0);
    EXPECT_TRUE(shown().empty());
    // Even a silent run records that the weapon is uncomfortable, so the next run aloud finds no
    // change to tell of.
    EXPECT_EQ(player->old_icky_wield, 1);
    calc_bonus(false);
    EXPECT_EQ(player->black_breath, 1);
}

TEST_F(bonus_calc, MimicFormsGiveTheBlowsTheirScriptAnswersAndTheBearFightsWithItsSkill) {
    // The answer is the number of blows a form adds: the sword's 1 and 2 more make 3. The form
    // worn first is 7 and the bear is 4, so the bear's rules stay out of that run.
    exec_lua("function calc_mimic(form) return 2 end");
    exec_lua("function resolve_mimic_name(name) if name == 'Bear' then return 4 end return 0 end");
    player->mimic_form = 7;
    world_wear(INVEN_WIELD, TV_SWORD, 1, 30);
    calc_bonus(false);
    EXPECT_EQ(player->num_blow, 3);
    // The bear has no hands for a weapon: s / 5 + 2 blows, s / 5 off to-hit, s / 2 on damage.
    player->inventory_real[INVEN_WIELD] = object_type{};
    player->mimic_form = 4;
    player->melee_style = SKILL_BEAR;
    world_set_skill(SKILL_BEAR, 20);
    calc_bonus(false);
    // Skill 20 gives 20 / 5 + 2 = 6, and the 2 from calc_mimic come on top.
    EXPECT_EQ(player->num_blow, 8);
    EXPECT_EQ(player->to_h, -4);
    EXPECT_EQ(player->to_d, 10);
    // Removes both functions from Lua again, so that they do not answer for later tests.
    exec_lua("calc_mimic = nil resolve_mimic_name = nil");
}

} // namespace
