// Monster spells at monsters: whom a monster casts at, the message patterns, the level test, the
// target's counters, the Hand of Doom, the teleports and the controlled monster's chosen power.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/project.h"
#include "monsters/control.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_spell_parts.h"
#include "monsters/monster_spells.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

namespace {

// These tests drive monster_cast_at_monster directly and check its result, its messages, its
// projections and what it does to the target. The usual path is caster_with, which writes the
// spell flags into the shared race and sets up a pet facing a hostile rat on open floor; the test
// then bends one condition and casts. Where a projection_recorder is in scope, projections land in
// its calls list for inspection. The race table, level flags, chosen power and player are globals,
// so SetUp and TearDown bring the ones they cover back to a known state.
struct monster_spells_at_monsters : testing::Test {
    monster_fixture world;
    int race = monster_fixture::race("Cinder imp");
    int rat = monster_fixture::race("Cave rat");
    bool8 was_in_progress = game_in_progress;

    void SetUp() override {
        shown_start();
        // A set seed makes the random draws the same on each run.
        rand_seed_state(3);
        player_dead = FALSE;
        game_in_progress = TRUE;
        // A value of -1 means that no power has been chosen for a controlled monster.
        controlled_monster_spell = -1;
        world.floor(1, 1, 30, 40);
        player->py = 20;
        player->px = 20;
        monster_race* r = &r_info[race];
        // Assigned rather than added, so the race's other flags in this word go as well. A stupid
        // race never fails its magic, which lets the tests assert on a single cast.
        r->flags2 = RF2_STUPID;
        r->flags4 = r->flags5 = r->flags6 = 0;
        // At a frequency of 100 the caster tries a spell on each call, so a false result comes
        // from the condition under test and not from chance.
        r->freq_inate = r->freq_spell = 100;
    }
    void TearDown() override {
        player_dead = FALSE;
        game_in_progress = was_in_progress;
        controlled_monster_spell = -1;
        level_flags2 = 0;
        shown_stop();
    }
    s16 place(int r_idx, int y, int x, int status) {
        s16 m = world.add(r_idx, y, x);
        m_list[m].status = static_cast<s16>(status);
        m_list[m].ml = 1;
        // The range check reads this stored distance from the player, so it has to match the grid.
        // Tests overwrite it to put a monster out of range without moving it.
        m_list[m].cdis = static_cast<byte>(distance(y, x, player->py, player->px));
        return m;
    }
    // A pet of the fixture race at (10, 10) with the spells, targeting a seen hostile rat at (10, 14).
    s16 caster_with(u32 f4, u32 f5, u32 f6, s16* target) {
        // The flags belong to the race, not to the monster: changing them later changes the spells
        // of a caster already placed, and the tests below rely on this to switch spells.
        monster_race* r = &r_info[race];
        r->flags4 = f4, r->flags5 = f5, r->flags6 = f6;
        s16 m = place(race, 10, 10, MSTATUS_PET);
        // High enough for the rat to lose the level test. Tests about resisting lower it.
        m_list[m].level = 100;
        *target = place(rat, 10, 14, MSTATUS_ENEMY);
        m_list[m].target = *target;
        return m;
    }
    // Counts lines that contain the text, so a line holding it twice still counts once.
    static int count_shown(const std::string& text) {
        int n = 0;
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) n++;
        return n;
    }
};

TEST_F(monster_spells_at_monsters, a_pet_casts_at_its_hostile_target_and_the_target_back) {
    // Both monsters are of this race, so one flag arms the pet and its foe alike.
    r_info[race].flags5 = RF5_BO_FIRE;
    s16 pet = place(race, 10, 10, MSTATUS_PET);
    s16 foe = place(race, 10, 14, MSTATUS_ENEMY);
    m_list[pet].target = foe;
    m_list[foe].target = pet;
    projection_recorder rec;
    ASSERT_TRUE(monster_cast_at_monster(pet));
    ASSERT_TRUE(monster_cast_at_monster(foe));
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].who, pet);
    EXPECT_EQ(rec.calls[0].y, 10);
    EXPECT_EQ(rec.calls[0].x, 14);
    // The flags of a bolt: it stops at the first thing in its way and harms monsters.
    EXPECT_EQ(rec.calls[0].flg, u32(PROJECT_STOP | PROJECT_KILL));
    EXPECT_EQ(rec.calls[1].who, foe);
    EXPECT_EQ(rec.calls[1].x, 10);
    // The casts were seen, so the race's lore now holds the bolt.
    EXPECT_TRUE(r_info[race].r_flags5 & RF5_BO_FIRE);
}

TEST_F(monster_spells_at_monsters, no_cast_without_a_live_target_in_range_and_sight) {
    struct row {
        const char* what;
        // Receives both indices, so a row can spoil either the caster or the target.
        void (*change)(s16 caster, s16 target);
    };
    // Target 0 stands for the player and -1 for nobody. Neither may be taken as a monster index,
    // nor may an index past the end of the list.
    const row rows[] = {
        {"the player as target", [](s16 m, s16) { m_list[m].target = 0; }},
        {"no target", [](s16 m, s16) { m_list[m].target = -1; }},
        {"a target index past the list", [](s16 m, s16) { m_list[m].target = 30000; }},
        {"a deleted target", [](s16, s16 t) { delete_monster_idx(t); }},
        {"a target 19 grids from the player", [](s16, s16 t) { m_list[t].cdis = 19; }},
        {"a wall between", [](s16, s16) { cave_grid[10][12].feat = FEAT_WALL_EXTRA; }},
        {"a confused caster", [](s16 m, s16) { m_list[m].confused = 4; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The wall row leaves its wall standing, so the floor is laid again before each row.
        cave_grid[10][12].feat = FEAT_FLOOR;
        s16 target = 0;
        s16 m = caster_with(0, RF5_BO_FIRE, 0, &target);
        r.change(m, target);
        projection_recorder rec;
        EXPECT_FALSE(monster_cast_at_monster(m));
        EXPECT_TRUE(rec.calls.empty());
        // Empties the list so that the next row can put its pair on the same two grids.
        clear_m_list();
    }
}

TEST_F(monster_spells_at_monsters, heard_and_mumbled_messages) {
    struct row {
        u32 f4, f5;
        // The first two become the ml marks of caster and target. Together with blindness they
        // choose between a bare noise, an "It" line, a mumble and the full sentence.
        bool see_m, see_t, blind;
        const char* text;
    };
    // Sight of either side is enough for a breath to be described, with "It" for an unseen caster.
    // A bolt from an unseen caster is only mumbled, even when its target is in view.
    const row rows[] = {
        {RF4_BR_FIRE, 0, false, false, false, "You hear breathing noise."},
        {RF4_BR_FIRE, 0, false, true, false, "It breathes fire at the Cave rat."},
        {RF4_BR_FIRE, 0, true, true, false, "Your Cinder imp breathes fire at the Cave rat."},
        {RF4_ARROW_1, 0, false, false, false, "You hear a strange noise."},
        {0, RF5_BA_COLD, false, false, false, "You hear someone mumble."},
        {0, RF5_BO_FIRE, false, true, false, "It mumbles."},
        {0, RF5_BO_FIRE, true, true, true, "Your Cinder imp mumbles."},
        {0, RF5_BO_FIRE, true, false, false, "Your Cinder imp casts a fire bolt at it."},
        {0, RF5_BLIND, true, false, false, "Your Cinder imp casts a spell, burning its eyes."},
        {0, RF5_BLIND, true, true, false, "Your Cinder imp casts a spell, burning the Cave rat's eyes."},
        {0, RF5_SLOW, true, false, false, "Your Cinder imp drains power from its muscles."},
        {0, RF5_DRAIN_MANA, true, true, false, "Your Cinder imp draws psychic energy from the Cave rat."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        s16 target = 0;
        s16 m = caster_with(r.f4, r.f5, 0, &target);
        m_list[m].ml = r.see_m;
        m_list[target].ml = r.see_t;
        player->blind = r.blind ? 10 : 0;
        projection_recorder rec;
        shown_clear();
        ASSERT_TRUE(monster_cast_at_monster(m));
        EXPECT_EQ(count_shown(r.text), 1);
        clear_m_list();
    }
    player->blind = 0;
}

TEST_F(monster_spells_at_monsters, the_level_test_decides_the_curses) {
    s16 target = 0;
    s16 m = caster_with(0, RF5_CAUSE_1, 0, &target);
    m_list[m].level = 1; // the test is then the target's level above 11
    m_list[target].level = 12;
    m_list[target].hp = m_list[target].maxhp = 1000;
    // Ten casts in a row show that the outcome is no draw: level 12 is above 11, so the rat
    // resists each time. At level 11 the very next cast gets through.
    for (int i = 0; i < 10; i++)
        ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].hp, 1000);
    EXPECT_EQ(count_shown("The Cave rat resists!"), 10);
    m_list[target].level = 11;
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_LT(m_list[target].hp, 1000);
    // The first curse takes 24 hit points at the most, so 1000 can fall no lower than 976.
    EXPECT_GE(m_list[target].hp, 1000 - 24);
}

TEST_F(monster_spells_at_monsters, the_hand_of_doom_never_kills) {
    s16 target = 0;
    s16 m = caster_with(0, 0, RF6_HAND_DOOM, &target);
    m_list[target].level = 0;
    m_list[target].hp = m_list[target].maxhp = 100;
    ASSERT_TRUE(monster_cast_at_monster(m));
    // From 100 hit points the spell takes between 66 and 90, which leaves 10 to 34.
    EXPECT_GE(m_list[target].hp, 10);
    EXPECT_LE(m_list[target].hp, 34);
    // At one hit point there is nothing left to take, and repeated casts must still leave the
    // target alive.
    m_list[target].hp = 1;
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].hp, 1);
    r_info[rat].flags1 |= RF1_UNIQUE;
    // Raised again so that any damage to the unique would show; at 1 the never-kills rule would
    // hide it.
    m_list[target].hp = 100;
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].hp, 100);
    EXPECT_EQ(count_shown("is unaffected!"), 1);
}

TEST_F(monster_spells_at_monsters, the_targets_counters_saturate_and_its_speed_never_wraps) {
    // Byte counters raised past 255 wrapped to small numbers, and a slowed speed below 0 to a fast one.
    s16 target = 0;
    s16 m = caster_with(0, RF5_CONF, 0, &target);
    m_list[target].level = 1;
    // A few short of 255, so the raise runs into the top of the byte. The stun and fear counters
    // below start close to it for the same reason.
    m_list[target].confused = 250;
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].confused, 255);
    r_info[race].flags5 = RF5_SLOW;
    // Low enough for three slowing casts to use it up. The last of them must stop at 0.
    m_list[target].mspeed = 15;
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].mspeed, 0);
    r_info[race].flags5 = RF5_HOLD;
    m_list[target].stunned = 252;
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].stunned, 255);
    r_info[race].flags5 = RF5_SCARE;
    m_list[target].monfear = 253;
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(m_list[target].monfear, 255);
    EXPECT_EQ(m_list[target].csleep, 0);
}

TEST_F(monster_spells_at_monsters, a_mind_blast_that_kills_wakes_nothing_and_keeps_the_lore) {
    // The target's private race goes with it: neither the waking nor the lore may reach it afterwards.
    s16 target = 0;
    s16 m = caster_with(0, RF5_MIND_BLAST, 0, &target);
    m_list[target].level = 1;
    m_list[target].hp = 1;
    m_list[target].csleep = 50;
    m_list[target].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[target].own_race = r_info[rat];
    ASSERT_TRUE(monster_cast_at_monster(m));
    // A race index of 0 marks a deleted slot, which shows that the target really went.
    EXPECT_EQ(m_list[target].r_idx, 0);
    EXPECT_EQ(count_shown("collapses, a mindless husk."), 1);
    // The lore belongs to the caster's race, so it is still recorded after the target is gone.
    EXPECT_TRUE(r_info[race].r_flags5 & RF5_MIND_BLAST);
}

TEST_F(monster_spells_at_monsters, teleports_on_a_level_that_forbids_them) {
    level_flags2 = DF2_NO_TELEPORT;
    for (u32 f6 : {RF6_TPORT, RF6_TELE_AWAY}) {
        SCOPED_TRACE(f6);
        s16 target = 0;
        s16 m = caster_with(0, 0, f6, &target);
        shown_clear();
        // The cast counts as made, and so returns true, although the level stops its effect and
        // nothing is said.
        ASSERT_TRUE(monster_cast_at_monster(m));
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(m_list[m].fy, 10);
        EXPECT_EQ(m_list[m].fx, 10);
        EXPECT_EQ(m_list[target].fx, 14);
        clear_m_list();
    }
    s16 target = 0;
    // The level flag is still set here: a blink is not covered by the ban.
    s16 m = caster_with(0, 0, RF6_BLINK, &target);
    ASSERT_TRUE(monster_cast_at_monster(m));
    EXPECT_EQ(count_shown("Your Cinder imp blinks away."), 1);
}

TEST_F(monster_spells_at_monsters, drain_mana_at_full_health_only_draws) {
    s16 target = 0;
    s16 m = caster_with(0, RF5_DRAIN_MANA, 0, &target);
    ASSERT_TRUE(monster_cast_at_monster(m));
    // The caster is at full health, so there is one message for the drawing and none for healing.
    EXPECT_EQ(shown().size(), 1u);
    m_list[m].hp = 1;
    shown_clear();
    ASSERT_TRUE(monster_cast_at_monster(m));
    // The rat has no spells at all to draw from.
    EXPECT_EQ(count_shown("The Cave rat is unaffected!"), 1);
    EXPECT_EQ(m_list[m].hp, 1);
}

TEST_F(monster_spells_at_monsters, a_controlled_monsters_chosen_power_waits_for_a_clear_shot) {
    s16 target = 0;
    s16 m = caster_with(0, 0, 0, &target);
    // With no frequency of its own the race never casts by itself, so any cast below comes from
    // the chosen power.
    r_info[race].freq_inate = r_info[race].freq_spell = 0;
    m_list[m].mflag |= MFLAG_CONTROL;
    const int fire = spell5(RF5_BO_FIRE);
    controlled_monster_spell = fire;
    projection_recorder rec;
    m_list[target].cdis = 19;
    EXPECT_FALSE(monster_cast_at_monster(m));
    // A refused attempt must not spend the choice. It waits through the distance and then the wall
    // until the shot is clear.
    EXPECT_EQ(controlled_monster_spell, fire);
    m_list[target].cdis = 5;
    cave_grid[10][12].feat = FEAT_WALL_EXTRA;
    EXPECT_FALSE(monster_cast_at_monster(m));
    EXPECT_EQ(controlled_monster_spell, fire);
    cave_grid[10][12].feat = FEAT_FLOOR;
    // Another monster never takes the controlled monster's power.
    s16 other = place(race, 12, 10, MSTATUS_PET);
    m_list[other].target = target;
    EXPECT_FALSE(monster_cast_at_monster(other));
    EXPECT_EQ(controlled_monster_spell, fire);
    ASSERT_TRUE(monster_cast_at_monster(m));
    // The cast uses the choice up, so the same power does not go off again on the next turn.
    EXPECT_EQ(controlled_monster_spell, -1);
    // One projection from four attempts: the two refusals and the other pet's try sent nothing.
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].typ, GF_FIRE);
    EXPECT_EQ(rec.calls[0].x, 14);
}

} // namespace
