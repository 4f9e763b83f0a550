// Monster spells at the player: who casts, what is left out, the choice by the monster's state,
// failure and anti-magic, each group of spells with its messages and projections, and the lore.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_spell_parts.h"
#include "monsters/monster_spells.h"
#include "objects/object_flags.h"
#include "player/blow_projection.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

namespace {

// These tests exercise casting at the player, mostly through monster_cast_at_player, with
// remove_bad_spells, choose_attack_spell and summon_possible also called alone. The caster helper
// writes spell flags into the shared race and places a hostile monster; a test then adjusts the
// player or the monster, casts, and reads messages, recorded projections, player fields and lore.
// Random rules are tested by reseeding for each trial and checking that the total falls in a band
// around the expected share. Options, the race table and the player are global, so SetUp gives the
// baseline and tables that change them reset them for each row.
struct monster_spells : testing::Test {
    monster_fixture world;
    int race = monster_fixture::race("Cinder imp");
    bool8 was_in_progress = game_in_progress;

    void SetUp() override {
        shown_start();
        rand_seed_state(5);
        player_dead = FALSE;
        game_in_progress = TRUE;
        // All three options alter which spells are left out or how they are chosen, so each test
        // starts with them off and turns on what it needs.
        smart_learn = smart_cheat = stupid_monsters = FALSE;
        world.floor(1, 1, 30, 40);
        player->py = 10;
        player->px = 10;
        // Far more than one ordinary spell takes, so the player lives through the cast and the
        // loss can be measured.
        player->mhp = player->chp = 5000;
        player->lev = 10;
        // Without a saving throw the spells that allow one take effect. Rows that test resisting
        // raise it to 100.
        player->skill_sav = 0;
        monster_race* r = &r_info[race];
        // Only these three flags are cleared; the rest of the race's flags stay. Each changes
        // choice, failure or breath size, so tests add them on purpose.
        r->flags2 &= ~(RF2_SMART | RF2_STUPID | RF2_POWERFUL);
        r->flags4 = r->flags5 = r->flags6 = 0;
        r->freq_inate = r->freq_spell = 100;
    }
    void TearDown() override {
        player_dead = FALSE;
        game_in_progress = was_in_progress;
        smart_learn = smart_cheat = stupid_monsters = FALSE;
        shown_stop();
    }
    // A hostile, seen caster of the fixture race targeting the player, at a level that never fails.
    s16 caster(int y, int x, u32 f4, u32 f5, u32 f6) {
        // The flags go to the race, so a second call with other spells also rearms any caster of
        // this race still standing.
        monster_race* r = &r_info[race];
        r->flags4 = f4, r->flags5 = f5, r->flags6 = f6;
        s16 m = world.add(race, y, x);
        monster_type& mon = m_list[m];
        mon.status = MSTATUS_ENEMY;
        mon.ml = 1;
        // Zero means that the monster is after the player. Any other target makes
        // monster_cast_at_player decline.
        mon.target = 0;
        mon.level = 100;
        mon.cdis = static_cast<byte>(distance(y, x, player->py, player->px));
        return m;
    }
    static int count_shown(const std::string& text) {
        int n = 0;
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) n++;
        return n;
    }
};

TEST_F(monster_spells, who_casts_at_the_player) {
    struct row {
        const char* what;
        // Most rows spoil the monster itself, but a row may equally change the race, the cave or
        // the player, which is why the loop below resets all of these.
        void (*change)(monster_type& m);
        bool casts;
    };
    const row rows[] = {
        {"a seen hostile at distance 5", [](monster_type&) {}, true},
        {"its target is a monster", [](monster_type& m) { m.target = 1; }, false},
        {"distance 19", [](monster_type& m) { m.cdis = 19; }, false},
        {"confused", [](monster_type& m) { m.confused = 3; }, false},
        {"asleep by force (nice)", [](monster_type& m) { m.mflag |= MFLAG_NICE; }, false},
        {"a pet", [](monster_type& m) { m.status = MSTATUS_PET; }, false},
        {"no spell frequency",
         [](monster_type& m) { r_info[m.r_idx].freq_spell = r_info[m.r_idx].freq_inate = 0; }, false},
        {"a wall between", [](monster_type&) { cave_grid[10][12].feat = FEAT_WALL_EXTRA; }, false},
        {"the player is leaving the level", [](monster_type&) { player->leaving = 1; }, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        r_info[race].flags2 |= RF2_STUPID; // a random choice, never failing
        r_info[race].freq_inate = r_info[race].freq_spell = 100;
        // Zeroed for each row so that the count afterwards is exactly 1 for a cast and 0 for none.
        r_info[race].r_cast_spell = 0;
        cave_grid[10][12].feat = FEAT_FLOOR;
        player->leaving = 0;
        s16 m = caster(10, 15, 0, RF5_BO_POIS, 0);
        r.change(m_list[m]);
        EXPECT_EQ(monster_cast_at_player(m), r.casts);
        // A refused cast must leave the lore alone, so both checks have to agree.
        EXPECT_EQ(r_info[race].r_cast_spell, r.casts ? 1 : 0);
        delete_monster_idx(m);
    }
    player->leaving = 0;
}

TEST_F(monster_spells, a_spell_without_effect_is_cast_and_counted_in_the_lore) {
    s16 m = caster(10, 14, 0, RF5_BO_POIS, 0);
    r_info[race].flags2 |= RF2_STUPID;
    projection_recorder rec;
    ASSERT_TRUE(monster_cast_at_player(m));
    // This spell sends out no projection here, yet the cast returns true and is counted like any
    // other.
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(r_info[race].r_flags5 & RF5_BO_POIS);
    EXPECT_EQ(r_info[race].r_cast_spell, 1);
    m_list[m].ml = 0; // an unseen caster teaches nothing
    ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(r_info[race].r_cast_spell, 1);
}

TEST_F(monster_spells, a_smart_race_near_death_keeps_only_its_hindrances_half_of_the_time) {
    // The two flags serve different ends: the smart one brings in the rule under test, the stupid
    // one rules out failed magic, so each false result comes from the rule.
    r_info[race].flags2 |= RF2_SMART | RF2_STUPID;
    // A poison bolt is not one of the hindrances the rule keeps. When the rule strikes, the caster
    // has nothing left and the call returns false.
    s16 m = caster(10, 14, 0, RF5_BO_POIS, 0);
    int at_full = 0, near_death = 0;
    for (u32 seed = 1; seed <= 200; seed++) {
        rand_seed_state(seed);
        m_list[m].hp = m_list[m].maxhp = 1000;
        at_full += monster_cast_at_player(m);
        // Nine in a hundred of the full 1000, which is low enough for the rule to apply.
        m_list[m].hp = 90;
        near_death += monster_cast_at_player(m);
    }
    EXPECT_EQ(at_full, 200);
    // Half of 200 is 100; the band from 71 to 129 leaves room for chance.
    EXPECT_GT(near_death, 70);
    EXPECT_LT(near_death, 130);
}

TEST_F(monster_spells, bolts_need_a_clear_walk_unless_monsters_are_stupid) {
    s16 m = caster(10, 14, 0, RF5_BO_FIRE, 0);
    // Stands midway between the caster at column 14 and the player at column 10, so the bolt would
    // meet it first.
    s16 blocker = world.add(race, 10, 12);
    m_list[blocker].status = MSTATUS_ENEMY;
    projection_recorder rec;
    int casts = 0;
    for (int i = 0; i < 20; i++)
        casts += monster_cast_at_player(m);
    EXPECT_EQ(casts, 0);
    // With this option on, the check for a clear path is skipped, so the same blocked caster now
    // fires on each of 20 turns.
    stupid_monsters = TRUE;
    for (int i = 0; i < 20; i++)
        casts += monster_cast_at_player(m);
    EXPECT_EQ(casts, 20);
    EXPECT_EQ(rec.calls.size(), 20u);
}

TEST_F(monster_spells, known_defences_remove_spells) {
    struct row {
        const char* what;
        // The first two switch the options smart_learn and smart_cheat; the other two set the
        // flags of the race.
        bool learn, cheat, smart_race, stupid_race;
        // The word of learnt defences given to the monster before the call.
        u32 smart;
        void (*player_state)();
        u32 f4, f5, f6; // before
        u32 k4, k5, k6; // kept
    };
    const auto none = [] {};
    // Each row lists the spells before and after. Learnt reflection, for example, drops the arrow,
    // the fire and ice bolts and the missile, but keeps the fire breath, which is not a bolt.
    const row rows[] = {
        {"acid immunity learnt", true, false, true, false, 0x01000000, none, RF4_BR_ACID,
         RF5_BA_ACID | RF5_BO_ACID, 0, 0, 0, 0},
        {"reflection learnt", true, false, true, false, 0x20000000, none, RF4_ARROW_1 | RF4_BR_FIRE,
         RF5_BO_FIRE | RF5_MISSILE | RF5_BO_ICEE, 0, RF4_BR_FIRE, 0, 0},
        {"free action learnt", true, false, true, false, 0x40000000, none, 0, RF5_HOLD | RF5_SLOW | RF5_SCARE,
         0, 0, RF5_SCARE, 0},
        {"no mana learnt", true, false, true, false, 0x80000000, none, 0, RF5_DRAIN_MANA | RF5_BLIND, 0, 0,
         RF5_BLIND, 0},
        {"fear, blindness and disenchantment learnt", true, false, true, false, 0x1100 | 0x800, none,
         RF4_BR_DISE, RF5_SCARE | RF5_BLIND, RF6_HEAL, 0, 0, RF6_HEAL},
        {"cheating sees fire immunity", false, true, true, false, 0, [] { player->immune_fire = 1; },
         RF4_BR_FIRE, RF5_BO_FIRE | RF5_BA_FIRE | RF5_BO_COLD, 0, 0, RF5_BO_COLD, 0},
        {"cheating sees free action", false, true, true, false, 0, [] { player->free_act = 1; }, 0, RF5_HOLD,
         0, 0, 0, 0},
        {"what it learnt counts only with smart_learn", false, false, true, false, 0x01000000, none,
         RF4_BR_ACID, 0, 0, RF4_BR_ACID, 0, 0},
        {"a stupid race never leaves anything out", true, true, false, true, 0x01000000,
         [] { player->immune_acid = 1; }, RF4_BR_ACID, 0, 0, RF4_BR_ACID, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Clears the immunities that an earlier row gave the player. It has to come before
        // player_state(), or it would wipe this row's as well.
        player_record_wipe();
        r.player_state();
        smart_learn = r.learn;
        smart_cheat = r.cheat;
        r_info[race].flags2 = (r.smart_race ? RF2_SMART : 0) | (r.stupid_race ? RF2_STUPID : 0);
        s16 m = world.add(race, 3, 3);
        u32 f4 = r.f4, f5 = r.f5, f6 = r.f6;
        // A learnt word is forgotten one time in a hundred: the seeds used here keep it.
        for (u32 seed = 1; seed <= 20; seed++) {
            rand_seed_state(seed);
            m_list[m].smart = r.smart;
            // remove_bad_spells edits the flags in place, so each try must begin again from the
            // row's full set.
            f4 = r.f4, f5 = r.f5, f6 = r.f6;
            remove_bad_spells(m, &f4, &f5, &f6);
            // An unchanged word means that nothing was forgotten in this try, so its result is the
            // one to compare.
            if (m_list[m].smart == r.smart) break;
        }
        EXPECT_EQ(f4, r.k4);
        EXPECT_EQ(f5, r.k5);
        EXPECT_EQ(f6, r.k6);
        delete_monster_idx(m);
    }
}

TEST_F(monster_spells, a_race_that_is_not_smart_removes_half_as_often) {
    smart_learn = TRUE;
    s16 m = world.add(race, 3, 3);
    int removed = 0;
    for (u32 seed = 1; seed <= 400; seed++) {
        rand_seed_state(seed);
        m_list[m].smart = 0x00001000; // blindness resisted: a sure removal for a smart race
        u32 f4 = 0, f5 = RF5_BLIND, f6 = 0;
        remove_bad_spells(m, &f4, &f5, &f6);
        // Adds one for each trial in which the only spell was taken out.
        removed += f5 == 0;
    }
    // Half of 400 is 200, so anything from 151 to 249 passes.
    EXPECT_GT(removed, 150);
    EXPECT_LT(removed, 250);
}

TEST_F(monster_spells, the_choice_follows_the_monsters_state) {
    const int fire = spell5(RF5_BO_FIRE), blink = spell6(RF6_BLINK), tport = spell6(RF6_TPORT);
    const int heal = spell6(RF6_HEAL), kin = spell6(RF6_S_KIN), haste = spell6(RF6_HASTE);
    const int shriek = spell4(RF4_SHRIEK);
    struct row {
        const char* what;
        // speed_gap is how far the current speed lies below the monster's normal speed; dis is the
        // distance to the player in grids.
        int hp_percent, afraid, dis, speed_gap;
        std::set<int> list;
        int most;      // the spell the rule picks most often
        int low, high; // how often in 400 choices
    };
    // A band of 400 to 400 marks a rule that leaves nothing to chance. The others bracket a share:
    // 260 to 340 lies around three in four, 160 to 240 around one half. The leading number in each
    // name is the rule's place in the order, and each row is set up so that the earlier rules do
    // not apply.
    const row rows[] = {
        {"1: badly hurt, an escape", 30, 0, 8, 0, {fire, blink}, blink, 400, 400},
        {"1: afraid, an escape", 100, 5, 8, 0, {fire, tport}, tport, 400, 400},
        {"2: badly hurt, a heal and no escape", 30, 0, 8, 0, {fire, heal}, heal, 400, 400},
        {"3: the player close, attack and tactic", 100, 0, 2, 0, {fire, blink}, blink, 260, 340},
        {"4: hurt, a heal", 60, 0, 8, 0, {fire, heal}, heal, 260, 340},
        {"5: a summon half of the time", 100, 0, 8, 0, {fire, kin}, kin, 160, 240},
        {"6: an attack", 100, 0, 8, 0, {fire}, fire, 300, 380},
        {"7: a tactic far from the player", 100, 0, 8, 0, {blink}, blink, 160, 240},
        {"8: haste by the speed lost", 100, 0, 8, 30, {haste}, haste, 160, 240},
        {"9: an annoyance", 100, 0, 8, 0, {shriek}, shriek, 300, 380},
    };
    s16 m = world.add(race, 10, 10);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        monster_type& mon = m_list[m];
        mon.hp = mon.maxhp * r.hp_percent / 100;
        mon.monfear = static_cast<byte>(r.afraid);
        // The monster is slowed by the gap, so a gap of 30 gives the haste rule something to win
        // back, while 0 leaves it idle.
        mon.mspeed = static_cast<byte>(mon.speed - r.speed_gap);
        // The monster stays at (10, 10) and the player is moved down the column, so a distance of
        // 8 puts the player in row 18.
        player->py = static_cast<s16>(10 + r.dis);
        player->px = 10;
        std::vector<byte> list(r.list.begin(), r.list.end());
        int picked = 0;
        for (u32 seed = 1; seed <= 400; seed++) {
            rand_seed_state(seed);
            int s = choose_attack_spell(m, list.data(), static_cast<int>(list.size()));
            // Zero means that no spell was chosen. Anything else must come from the list handed
            // in.
            EXPECT_TRUE(s == 0 || r.list.count(s));
            picked += s == r.most;
        }
        EXPECT_GE(picked, r.low);
        EXPECT_LE(picked, r.high);
    }
}

TEST_F(monster_spells, breaths_take_a_share_of_the_hit_points_up_to_a_cap) {
    struct row {
        u32 f4;
        s32 hp;
        bool powerful;
        int gf, dam, rad;
        const char* text;
    };
    // A fire breath takes a third of the hit points: 300 gives 100. At 6000 a third would be 2000,
    // and the cap holds it at 1600.
    const row rows[] = {
        {RF4_BR_FIRE, 300, false, GF_FIRE, 100, 2, "breathes fire."},
        {RF4_BR_FIRE, 6000, true, GF_FIRE, 1600, 3, "breathes fire."},
        {RF4_BR_NETH, 600, false, GF_NETHER, 100, 2, "breathes nether."},
        {RF4_BR_NEXU, 3000, false, GF_NEXUS, 250, 2, "breathes nexus."},
        {RF4_BR_DISI, 30, false, GF_DISINTEGRATE, 10, 2, "breathes disintegration."},
        {RF4_ROCKET, 400, false, GF_ROCKET, 100, 2, "fires a rocket."},
    };
    r_info[race].flags2 |= RF2_STUPID;
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // A powerful race breathes with radius 3 instead of 2. The flag is taken off again at the
        // end of the row so that the next breath is an ordinary one.
        if (r.powerful) r_info[race].flags2 |= RF2_POWERFUL;
        s16 m = caster(10, 14, r.f4, 0, 0);
        m_list[m].hp = m_list[m].maxhp = r.hp;
        projection_recorder rec;
        shown_clear();
        ASSERT_TRUE(monster_cast_at_player(m));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].who, m);
        EXPECT_EQ(rec.calls[0].typ, r.gf);
        EXPECT_EQ(rec.calls[0].dam, r.dam);
        EXPECT_EQ(rec.calls[0].rad, r.rad);
        // A breath spreads like a ball: it affects grids and objects as well, and it lacks the
        // stop flag of a bolt.
        EXPECT_EQ(rec.calls[0].flg, u32(PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL));
        EXPECT_EQ(count_shown(r.text), 1);
        delete_monster_idx(m);
        r_info[race].flags2 &= ~RF2_POWERFUL;
    }
    s16 m = caster(10, 14, RF4_BR_COLD, 0, 0);
    // Blind, the player hears only that something breathes, without the element.
    player->blind = 5;
    shown_clear();
    projection_recorder rec;
    // Read before the cast, because the rows above have already raised the count.
    const byte counted = r_info[race].r_cast_inate;
    ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(count_shown("breathes."), 1);
    EXPECT_EQ(r_info[race].r_cast_inate, counted); // a blind player learns nothing of it
}

TEST_F(monster_spells, balls_and_bolts_project_at_the_player) {
    struct row {
        u32 f4, f5;
        // The damage is random, so the test gives its smallest and largest value instead of one
        // number.
        int gf, rad, low, high;
        u32 flg;
        const char* text;
    };
    // A ball reaches grids and objects around its centre, while a bolt stops at the first thing it
    // meets.
    const u32 ball = PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL, bolt = PROJECT_STOP | PROJECT_KILL;
    // The terms after the plus are the fixed part at the caster's level of 100. A fire bolt rolls
    // 9 to 72 and adds 33, so its damage must lie between 42 and 105.
    const row rows[] = {
        {0, RF5_BA_ACID, GF_ACID, 2, 16, 16 + 299, ball, "casts an acid ball."},
        {0, RF5_BA_WATE, GF_WATER, 4, 51, 51 + 249, ball, "You are engulfed in a whirlpool."},
        {RF4_BA_CHAO, 0, GF_CHAOS, 4, 210, 300, ball, "invokes a raw chaos."},
        {0, RF5_BO_FIRE, GF_FIRE, 0, 9 + 33, 72 + 33, bolt, "casts a fire bolt."},
        {0, RF5_BO_ACID, GF_ACID, 0, 7 + 33, 56 + 33, bolt, "casts a acid bolt."},
        {RF4_ARROW_1, 0, GF_ARROW, 0, 1, 6, bolt, "fires an arrow."},
        {0, RF5_MISSILE, GF_MISSILE, 0, 2 + 33, 12 + 33, bolt, "casts a magic missile."},
    };
    r_info[race].flags2 |= RF2_STUPID;
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        s16 m = caster(10, 14, r.f4, r.f5, 0);
        // Made anew for each row, so the first recorded call belongs to this row's cast.
        projection_recorder rec;
        shown_clear();
        ASSERT_TRUE(monster_cast_at_player(m));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].typ, r.gf);
        EXPECT_EQ(rec.calls[0].rad, r.rad);
        EXPECT_EQ(rec.calls[0].flg, r.flg);
        EXPECT_EQ(rec.calls[0].y, player->py);
        EXPECT_EQ(rec.calls[0].x, player->px);
        EXPECT_GE(rec.calls[0].dam, r.low);
        EXPECT_LE(rec.calls[0].dam, r.high);
        EXPECT_EQ(count_shown(r.text), 1);
        delete_monster_idx(m);
    }
}

TEST_F(monster_spells, a_bolt_teaches_the_element_and_reflection) {
    // Without this option nothing the caster meets is remembered, and the word checked below would
    // stay empty.
    smart_learn = TRUE;
    r_info[race].flags2 |= RF2_SMART;
    player->resist_fire = 1;
    player->reflect = 1;
    s16 m = caster(10, 14, 0, RF5_BO_FIRE, 0);
    projection_recorder rec;
    // A smart caster may choose nothing now and then; it casts within a few turns.
    bool cast = false;
    for (int i = 0; i < 20 && !cast; i++)
        cast = monster_cast_at_player(m);
    ASSERT_TRUE(cast);
    // One bolt teaches two things at once: the low bit is for the fire resistance and the high one
    // for the reflection, the same bit that the table of known defences uses.
    EXPECT_EQ(m_list[m].smart & (0x4 | 0x20000000), u32(0x4 | 0x20000000));
    // What it learnt takes the fire bolt out of its next choice.
    rec.calls.clear();
    // The bolt was the only spell, so once it is left out the caster has nothing to cast and the
    // call returns false.
    EXPECT_FALSE(monster_cast_at_player(m));
    EXPECT_TRUE(rec.calls.empty());
}

// A projection that kills its caster, as a reflected bolt can.
bool kill_the_caster(int who, int, int, int, int, int, u32) {
    // Deletes only a live monster, so a call for a slot already empty does nothing.
    if (who > 0 && m_list[who].r_idx) delete_monster_idx(who);
    return false;
}

TEST_F(monster_spells, a_caster_killed_by_its_own_bolt_leaves_its_lore_with_the_race) {
    // The private race is freed with the caster: the lore and learning after the bolt must not use it.
    smart_learn = TRUE;
    // A smart race goes through the learning step after the bolt, which is one of the places that
    // could touch the freed race.
    r_info[race].flags2 |= RF2_SMART;
    s16 m = caster(10, 14, 0, RF5_BO_FIRE, 0);
    // Owned by the monster and released with it, so from the moment the bolt kills, only the table
    // entry may be used.
    m_list[m].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[m].own_race = r_info[race];
    // The hook is global. It is put back right after the loop and before the checks, so no failed
    // check can leave the killer in place for other tests.
    blow_project = kill_the_caster;
    bool cast = false;
    // The loop ends at the first successful cast. Going on would ask the deleted monster to cast
    // again.
    for (int i = 0; i < 20 && !cast; i++)
        cast = monster_cast_at_player(m);
    blow_project = project;
    EXPECT_TRUE(cast);
    EXPECT_EQ(m_list[m].r_idx, 0);
    // The lore must have gone to the race table, since the private copy no longer exists.
    EXPECT_TRUE(r_info[race].r_flags5 & RF5_BO_FIRE);
    EXPECT_EQ(r_info[race].r_cast_spell, 1);
}

TEST_F(monster_spells, mind_and_body_spells_against_the_player) {
    struct row {
        const char* what;
        u32 f5, f6;
        int save;
        // Both callbacks are plain function pointers, so their lambdas capture nothing and work on
        // the global player.
        void (*before)();
        bool (*after)();
        const char* text;
    };
    // The numbers tell the rules apart. Blindness starts at 100 and ends at 12 to 15, so it is
    // replaced and not added to. The Hand of Doom takes between 3300 and 4500 of 5000 hit points,
    // which is 66 to 90 in 100.
    const row rows[] = {
        {"blindness is set, not added", RF5_BLIND, 0, 0, [] { player->blind = 100; },
         [] { return player->blind >= 12 && player->blind <= 15; }, "mumbles."},
        {"blindness resisted", RF5_BLIND, 0, 0, [] { player->resist_blind = 1; },
         [] { return player->blind == 0; }, "You are unaffected!"},
        {"a saving throw resists", RF5_CONF, 0, 100, [] {}, [] { return player->confused == 0; },
         "You disbelieve the feeble spell."},
        {"confusion adds", RF5_CONF, 0, 0, [] {},
         [] { return player->confused >= 4 && player->confused <= 7; }, "creates a mesmerizing illusion."},
        {"free action stops paralysis", RF5_HOLD, 0, 0, [] { player->free_act = 1; },
         [] { return player->paralyzed == 0; }, "You are unaffected!"},
        {"fear resisted", RF5_SCARE, 0, 0, [] { player->resist_fear = 1; },
         [] { return player->afraid == 0; }, "You refuse to be frightened."},
        {"the first curse wounds", RF5_CAUSE_1, 0, 0, [] {},
         [] { return player->chp < 5000 && player->chp >= 4976; }, "points at you and curses."},
        {"the curse resisted", RF5_CAUSE_2, 0, 100, [] {}, [] { return player->chp == 5000; },
         "You resist the effects!"},
        {"mortal wounds cut", RF5_CAUSE_4, 0, 0, [] {}, [] { return player->chp < 5000 && player->cut > 0; },
         "screaming the word DIE!"},
        {"the Hand of Doom takes most of the life, never all", 0, RF6_HAND_DOOM, 0, [] {},
         [] { return player->chp >= 5000 - 4500 && player->chp <= 5000 - 3300; },
         "Your feel your life fade away!"},
        {"a brain smash on a player who never saves still ends", RF5_BRAIN_SMASH, 0, -50, [] {},
         [] { return player->slow > 0; }, "Your mind is blasted by psionic energy."},
        {"mana drained", RF5_DRAIN_MANA, 0, 0, [] { player->csp = player->msp = 100; },
         [] { return player->csp < 100 && player->csp >= 49; }, "draws psychic energy from you!"},
    };
    r_info[race].flags2 |= RF2_STUPID;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Removes effects and resistances left by the row before. It takes position, hit points
        // and sanity with it, which is why they are all given again below.
        player_record_wipe();
        player->py = player->px = 10;
        player->mhp = player->chp = 5000;
        player->msane = player->csane = 5000;
        player->skill_sav = static_cast<s16>(r.save);
        // Runs after the defaults so that the row's own settings are the ones that last.
        r.before();
        s16 m = caster(10, 14, 0, r.f5, r.f6);
        shown_clear();
        ASSERT_TRUE(monster_cast_at_player(m));
        EXPECT_TRUE(r.after());
        EXPECT_EQ(count_shown(r.text), 1);
        EXPECT_FALSE(player_dead);
        delete_monster_idx(m);
    }
    // Without mana there is nothing to draw from.
    player->csp = 0;
    s16 m = caster(10, 14, 0, RF5_DRAIN_MANA, 0);
    shown_clear();
    // The cast still counts as made; only the drain and its message are left out.
    ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(count_shown("draws psychic energy"), 0);
}

TEST_F(monster_spells, curses_lay_curses_on_the_worn_equipment_by_their_chances) {
    struct row {
        const char* what;
        u32 f5, f6;
        int save;
        int cursed_low, cursed_high; // of 400 casts, each at a fresh set of ego items
        int heavy_low, heavy_high;
    };
    // The bands follow from the chances over 400 casts. The third curse takes hold 80 times in
    // 100, about 320 casts, and 15 in 100 of those are heavy, about 48; the bands are 285 to 355
    // and 25 to 75.
    const row rows[] = {
        {"the first curse: 33 in 100, never heavy", RF5_CAUSE_1, 0, 0, 100, 165, 0, 0},
        {"the second: 50, heavy 5", RF5_CAUSE_2, 0, 0, 165, 235, 2, 22},
        {"the third: 80, heavy 15", RF5_CAUSE_3, 0, 0, 285, 355, 25, 75},
        {"the Hand of Doom: always, heavy 20", 0, RF6_HAND_DOOM, 0, 400, 400, 50, 110},
        {"mortal wounds curse nothing", RF5_CAUSE_4, 0, 0, 0, 0, 0, 0},
        {"a saved throw lays no curse", RF5_CAUSE_3, 0, 100, 0, 0, 0, 0},
    };
    r_info[race].flags2 |= RF2_STUPID;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        s16 m = caster(10, 14, 0, r.f5, r.f6);
        int cursed = 0, heavy = 0, auras = 0;
        for (u32 seed = 1; seed <= 400; seed++) {
            rand_seed_state(seed);
            // Restored for each cast, or the losses of 400 curses would add up and kill the
            // player.
            player->mhp = player->chp = 5000;
            player->skill_sav = static_cast<s16>(r.save);
            // An ego item in every slot a curse picks from, so the heavy curse can take.
            for (int slot = INVEN_WIELD; slot < INVEN_WIELD + 12; slot++) {
                object_type& o = player->inventory_real[slot];
                // A fresh object drops the curse laid by the cast before, so no curse is counted
                // twice.
                o = object_type{};
                o.k_idx = 1;
                o.number = 1;
                // A non-zero name2 makes the object an ego item, which the heavy curse requires.
                o.name2 = 3;
            }
            shown_clear();
            ASSERT_TRUE(monster_cast_at_player(m));
            auras += count_shown("There is a malignant black aura surrounding you...");
            for (int slot = INVEN_WIELD; slot < INVEN_WIELD + 12; slot++) {
                const object_type& o = player->inventory_real[slot];
                cursed += (o.ident & IDENT_CURSED) != 0;
                heavy += (o.art_flags3 & TR3_HEAVY_CURSE) != 0;
            }
        }
        EXPECT_GE(cursed, r.cursed_low);
        EXPECT_LE(cursed, r.cursed_high);
        EXPECT_GE(heavy, r.heavy_low);
        EXPECT_LE(heavy, r.heavy_high);
        // Each curse announces itself once, so messages and cursed items must match in number.
        EXPECT_EQ(auras, cursed);
        delete_monster_idx(m);
    }
    // Takes the made-up equipment off the global player so that later tests do not start with it.
    player_record_wipe();
}

TEST_F(monster_spells, anti_magic_stops_only_magic_spells) {
    // A strength of 100 disrupts without fail, and the caster four grids away is well inside the
    // reach of 10.
    player->antimagic = 100;
    player->antimagic_dis = 10;
    r_info[race].flags2 |= RF2_STUPID;
    s16 m = caster(10, 14, 0, RF5_BO_FIRE, 0);
    projection_recorder rec;
    // A disrupted spell still counts as cast and uses the turn; only its projection is missing.
    ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(count_shown("Your anti-magic field disrupts"), 1);
    EXPECT_EQ(r_info[race].r_cast_spell, 1); // the lore still follows
    delete_monster_idx(m);
    // A breath and an arrow are not magic, so with the same field still up all ten casts must
    // project.
    m = caster(10, 14, RF4_BR_FIRE | RF4_ARROW_2, 0, 0);
    for (int i = 0; i < 10; i++)
        ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(rec.calls.size(), 10u);
}

TEST_F(monster_spells, magic_fails_by_the_casters_level_and_never_for_a_stupid_race) {
    s16 m = caster(10, 14, 0, RF5_BO_FIRE, 0);
    m_list[m].level = 1; // 24 in 100
    projection_recorder rec;
    int failed = 0;
    for (u32 seed = 1; seed <= 400; seed++) {
        rand_seed_state(seed);
        shown_clear();
        // The result is not checked, because this caster may also choose no spell at all. Only the
        // message of failure is counted.
        monster_cast_at_player(m);
        failed += count_shown("tries to cast a spell, but fails.");
    }
    // A chance of 24 in 100 would give 96 failures if each trial tried a spell. Some trials choose
    // none, so the band reaches well below that.
    EXPECT_GT(failed, 50);
    EXPECT_LT(failed, 140);
    // The level stays at 1, so the missing failures are owed to the flag alone.
    r_info[race].flags2 |= RF2_STUPID;
    shown_clear();
    for (int i = 0; i < 100; i++)
        monster_cast_at_player(m);
    EXPECT_EQ(count_shown("but fails."), 0);
}

TEST_F(monster_spells, no_summons_beside_a_between_gate) {
    s16 m = caster(10, 14, 0, 0, RF6_S_KIN);
    EXPECT_TRUE(summon_possible(player->py, player->px));
    bool cast = false; // a summoner chooses its summons half of the time
    for (int i = 0; i < 20 && !cast; i++)
        cast = monster_cast_at_player(m);
    ASSERT_TRUE(cast);
    // The loop stops at the first cast, so exactly one such message may appear.
    EXPECT_EQ(count_shown("magically summons its kin."), 1);
    // Diagonally next to the player. This one gate forbids the summons although there is free
    // floor all around.
    cave_grid[11][11].feat = FEAT_BETWEEN;
    EXPECT_FALSE(summon_possible(player->py, player->px));
    // The summons is the caster's only spell, so once it is dropped no try may succeed. Repeating
    // it rules out the chance of simply having chosen nothing.
    for (int i = 0; i < 20; i++)
        EXPECT_FALSE(monster_cast_at_player(m));
    // Glyphs and occupied grids are no room, but do not forbid the summons.
    cave_grid[11][11].feat = FEAT_FLOOR;
    // Covers the whole square within two grids of the player, except the player's own grid, so
    // that no room is left.
    for (int y = 8; y <= 12; y++)
        for (int x = 8; x <= 12; x++)
            if (y != 10 || x != 10) cave_grid[y][x].feat = FEAT_GLYPH;
    EXPECT_FALSE(summon_possible(player->py, player->px));
    // One free grid, two steps from the player, is room enough.
    cave_grid[12][10].feat = FEAT_FLOOR;
    EXPECT_TRUE(summon_possible(player->py, player->px));
}

TEST_F(monster_spells, haste_and_heal_on_the_caster) {
    r_info[race].flags2 |= RF2_STUPID;
    s16 m = caster(10, 14, 0, 0, RF6_HASTE);
    monster_type& mon = m_list[m];
    mon.speed = 245;
    // Five below the top of the byte, so repeated hastes run into 255 and must stay there.
    mon.mspeed = 250;
    // The byte speed is held at its top, never wrapped to a crawl.
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(mon.mspeed, 255);
    mon.speed = mon.mspeed = 110;
    ASSERT_TRUE(monster_cast_at_player(m));
    // From its normal speed of 110 the first haste gives 10. A second one on top gives only 2
    // more, for 122.
    EXPECT_EQ(mon.mspeed, 120);
    ASSERT_TRUE(monster_cast_at_player(m));
    EXPECT_EQ(mon.mspeed, 122);
    delete_monster_idx(m);

    m = caster(10, 14, 0, 0, RF6_HEAL);
    m_list[m].hp = 1;
    m_list[m].maxhp = 1000;
    m_list[m].monfear = 10;
    shown_clear();
    ASSERT_TRUE(monster_cast_at_player(m));
    // The spell restores 600 here: 1 + 600 = 601.
    EXPECT_EQ(m_list[m].hp, 601);
    EXPECT_EQ(m_list[m].monfear, 0);
    EXPECT_EQ(count_shown("looks healthier."), 1);
    EXPECT_EQ(count_shown("recovers its courage."), 1);
    ASSERT_TRUE(monster_cast_at_player(m));
    // Another 600 would make 1201, so the result is held at the maximum of 1000 and the message
    // changes to a complete healing.
    EXPECT_EQ(m_list[m].hp, 1000);
    EXPECT_EQ(count_shown("looks completely healed!"), 1);
}

} // namespace
