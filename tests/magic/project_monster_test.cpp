// The monster pass of projections: each effect type against races with resistances and
// susceptibilities, the sides a monster can be on, anger, knock-back, polymorph, teleport-other, script
// types, and a source that is gone before the pass reaches its later grids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_status.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// No PROJECT_GRID here, so these bolts do not ask for terrain changes and a row leaves the floor
// as it found it for the next one.
constexpr u32 bolt_flags = PROJECT_STOP | PROJECT_KILL | PROJECT_HIDE;
// Far above any damage dealt below, so a target survives and sturdy minus its hit points is
// exactly what it took.
constexpr int sturdy = 10000;

// The word number counts from 1, as in the flag names: 3 gives flags3. A 0 would index before the
// array, so callers must skip rows that name no word.
u32* race_word(monster_race& r, int word) {
    u32* words[9] = {&r.flags1, &r.flags2, &r.flags3, &r.flags4, &r.flags5,
                     &r.flags6, &r.flags7, &r.flags8, &r.flags9};
    return words[word - 1];
}
// The same numbering over the r_flags words, which record what the player has learnt of the race.
// A bolt that teaches a resistance sets the matching bit here, not in the race's own flags.
u32* lore_word(monster_race& r, int word) {
    u32* words[9] = {&r.r_flags1, &r.r_flags2, &r.r_flags3, &r.r_flags4, &r.r_flags5,
                     &r.r_flags6, &r.r_flags7, &r.r_flags8, &r.r_flags9};
    return words[word - 1];
}

// Every test gets its own small world with the player at row 5, column 2, and most targets further
// along the same row. The 8 is the length of the monster list: with slot 0 unused it holds seven
// monsters, which the test of the vanishing caster depends on.
struct project_monster_test : testing::Test {
    monster_fixture world{8};
    int rat = monster_fixture::race("Cave rat");
    // The race record as the world built it. Tests that add flags to the race copy it back at the
    // start of a row, so one row's flags and lore do not reach the next.
    monster_race saved_rat{};
    void SetUp() override {
        shown_start();
        clear_hook_lists();
        // One fixed seed makes the random damage and counters repeat from run to run; tests that
        // need many draws reseed for themselves.
        rand_seed_state(7);
        world.floor(1, 1, 10, 14);
        player->py = 5;
        player->px = 2;
        player->lev = 20;
        player->mhp = player->chp = 1000;
        saved_rat = r_info[rat];
    }
    void TearDown() override {
        clear_hook_lists();
        shown_stop();
    }
    // A visible rat of the side at the grid, with hit points to spare unless told otherwise.
    s16 rat_at(int y, int x, int status = MSTATUS_ENEMY, int hp = sturdy) {
        s16 m = world.add(rat, y, x);
        // The status is set after placing, so the side is the one the test asked for whatever the
        // placement chose.
        m_list[m].status = static_cast<s16>(status);
        // Marks the monster as seen by the player; the messages the tests compare name it as a
        // visible monster.
        m_list[m].ml = 1;
        // Current and maximum hit points start equal, so a test that wants room for healing has to
        // lower the current ones itself.
        m_list[m].hp = m_list[m].maxhp = hp;
        return m;
    }
    // Radius 0 confines the effect to one grid. A source of 0 is the player; any other number is
    // the index of the monster casting.
    bool bolt(int who, int y, int x, int dam, int typ) { return project(who, 0, y, x, dam, typ, bolt_flags); }
    // Matches a whole message, so the name, its article and the punctuation all count.
    bool was_shown(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // Matches part of a message, for checks where the name in front varies with the monster's
    // side, or where no message about it may appear at all.
    bool any_shown_with(const char* part) {
        for (const std::string& line : shown())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// Each row gives the race one property, fires 60 points of one type and checks the damage, the
// message and the lore. Fixed results have equal bounds: 180 is three times the 60, 6 a tenth of
// it. Results with a random part have a range, such as 15 to 25.
TEST_F(project_monster_test, each_type_against_resistances_and_susceptibilities) {
    struct row {
        const char* label;
        int typ;
        // Which flag word to change, from 1 to 9; 0 leaves the race plain.
        int word;
        u32 flag;
        u32 extra3; // a second flag of word 3
        // The message after the monster's name, or null when the row checks no message.
        const char* note;
        int least, most;
        // The lore word expected to gain the flag; 0 means the row does not check lore, not that
        // nothing was learnt.
        int lore_word;
        u32 lore_flag;
    };
    const row rows[] = {
        {"fire on a plain race", GF_FIRE, 0, 0, 0, nullptr, 60, 60, 0, 0},
        {"lightning on the susceptible", GF_ELEC, 9, RF9_SUSCEP_ELEC, 0, " is hit hard.", 180, 180, 9, RF9_SUSCEP_ELEC},
        {"lightning on the susceptible and immune", GF_ELEC, 9, RF9_SUSCEP_ELEC, RF3_IM_ELEC, " resists a lot.", 20,
         20, 3, RF3_IM_ELEC},
        {"fire on the immune", GF_FIRE, 3, RF3_IM_FIRE, 0, " resists a lot.", 6, 6, 3, RF3_IM_FIRE},
        {"cold on the susceptible", GF_COLD, 3, RF3_SUSCEP_COLD, 0, " is hit hard.", 180, 180, 3, RF3_SUSCEP_COLD},
        {"acid on the susceptible", GF_ACID, 9, RF9_SUSCEP_ACID, 0, " is hit hard.", 180, 180, 9, RF9_SUSCEP_ACID},
        {"acid on the immune", GF_ACID, 3, RF3_IM_ACID, 0, " resists a lot.", 6, 6, 3, RF3_IM_ACID},
        {"poison on the immune", GF_POIS, 3, RF3_IM_POIS, 0, " resists a lot.", 6, 6, 3, RF3_IM_POIS},
        {"plasma on the resistant", GF_PLASMA, 3, RF3_RES_PLAS, 0, " resists.", 15, 25, 3, RF3_RES_PLAS},
        {"water on the resistant", GF_WATER, 3, RF3_RES_WATE, 0, " resists.", 15, 25, 3, RF3_RES_WATE},
        {"nether on the undead", GF_NETHER, 3, RF3_UNDEAD, 0, " is immune.", 0, 0, 3, RF3_UNDEAD},
        {"nether on the resistant", GF_NETHER, 3, RF3_RES_NETH, 0, " resists.", 15, 25, 3, RF3_RES_NETH},
        {"nether on the evil", GF_NETHER, 3, RF3_EVIL, 0, " resists somewhat.", 30, 30, 3, RF3_EVIL},
        {"disenchantment on the resistant", GF_DISENCHANT, 3, RF3_RES_DISE, 0, " resists.", 15, 25, 3, RF3_RES_DISE},
        {"nexus on the resistant", GF_NEXUS, 3, RF3_RES_NEXU, 0, " resists.", 15, 25, 3, RF3_RES_NEXU},
        {"time on a time breather", GF_TIME, 4, RF4_BR_TIME, 0, " resists.", 15, 25, 0, 0},
        {"shards on a shard breather", GF_SHARDS, 4, RF4_BR_SHAR, 0, " resists.", 15, 25, 0, 0},
        {"light on the light-hurt", GF_LITE, 3, RF3_HURT_LITE, 0, " cringes from the light!", 120, 120, 3,
         RF3_HURT_LITE},
        {"darkness on an orc", GF_DARK, 3, RF3_ORC, 0, " resists.", 10, 17, 0, 0},
        {"holy fire on the good", GF_HOLY_FIRE, 3, RF3_GOOD, 0, " is immune.", 0, 0, 3, RF3_GOOD},
        {"holy fire on the evil", GF_HOLY_FIRE, 3, RF3_EVIL, 0, " is hit hard.", 120, 120, 3, RF3_EVIL},
        {"rock dissolving on the rock-hurt", GF_KILL_WALL, 3, RF3_HURT_ROCK, 0, " loses some skin!", 60, 60, 3,
         RF3_HURT_ROCK},
        {"dispelling evil on the evil", GF_DISP_EVIL, 3, RF3_EVIL, 0, " shudders.", 60, 60, 3, RF3_EVIL},
        {"unbreathable air on the nonliving", GF_UNBREATH, 3, RF3_NONLIVING, 0, " is immune.", 0, 0, 0, 0},
        {"confusion on the unconfusable", GF_CONFUSION, 3, RF3_NO_CONF, 0, " resists somewhat.", 30, 30, 0, 0},
        {"death on a unique", GF_DEATH, 1, RF1_UNIQUE, 0, " resists.", 0, 0, 0, 0},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        // Without this the flags would pile up from row to row, and a lore bit set by an earlier
        // row would let a later check pass unearned.
        r_info[rat] = saved_rat;
        if (c.word) *race_word(r_info[rat], c.word) |= c.flag;
        // Lets one row hold two properties at once: lightning on a race both susceptible and
        // immune must give 20, between the 180 of the one and the small share of the other, with
        // the message and lore of the immunity.
        r_info[rat].flags3 |= c.extra3;
        s16 m = rat_at(5, 6);
        shown_clear();
        // The projection counts as noticed even when the target is immune and loses nothing.
        EXPECT_TRUE(bolt(0, 5, 6, 60, c.typ));
        int dealt = sturdy - m_list[m].hp;
        EXPECT_GE(dealt, c.least);
        EXPECT_LE(dealt, c.most);
        if (c.note) {
            // A unique is named without an article, so the death row expects "Cave rat resists."
            // and the others "The Cave rat" plus the note.
            const char* name = (r_info[rat].flags1 & RF1_UNIQUE) ? "Cave rat" : "The Cave rat";
            EXPECT_TRUE(was_shown(std::string(name) + c.note));
        }
        if (c.lore_word) {
            EXPECT_TRUE(*lore_word(r_info[rat], c.lore_word) & c.lore_flag);
        }
        // Frees the grid and the list slot; the table has far more rows than the list has room
        // for.
        delete_monster_idx(m);
    }
}

// Covers effects that show in a field other than lost hit points. Each row carries a small
// function that reads the field it is about, so one loop can check them all.
TEST_F(project_monster_test, counters_speed_sleep_and_health) {
    struct row {
        const char* label;
        int typ;
        int dam;
        const char* note;
        // A plain function pointer is enough because the lambdas capture nothing; each converts
        // its field to int, whatever the field's own type.
        int (*counter)(const monster_type&);
        int least, most;
    };
    const row rows[] = {
        {"confusion", GF_CONFUSION, 60, " looks confused.", [](const monster_type& m) { return int(m.confused); },
         11, 25},
        {"sleep", GF_OLD_SLEEP, 60, " falls asleep!", [](const monster_type& m) { return int(m.csleep); }, 500, 500},
        {"slowing", GF_OLD_SLOW, 60, " starts moving slower.", [](const monster_type& m) { return int(m.mspeed); },
         100, 100},
        {"gravity's stun", GF_STUN, 60, " is dazed.", [](const monster_type& m) { return int(m.stunned); }, 6, 200},
        {"healing", GF_OLD_HEAL, 60, " looks healthier.", [](const monster_type& m) { return int(m.hp); }, 5060, 5060},
        {"turning", GF_TURN_ALL, 60, " flees in terror!", [](const monster_type& m) { return int(m.monfear); }, 1, 200},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        s16 m = rat_at(5, 6);
        // Below the maximum of 10000, so healing has room: 5000 plus 60 gives the 5060 of its row.
        m_list[m].hp = 5000;
        shown_clear();
        bolt(0, 5, 6, c.dam, c.typ);
        int v = c.counter(m_list[m]);
        EXPECT_GE(v, c.least);
        EXPECT_LE(v, c.most);
        EXPECT_TRUE(was_shown(std::string("The Cave rat") + c.note));
        delete_monster_idx(m);
    }
}

// Holds shut the speed byte wrapping past 255 to a crawl.
TEST_F(project_monster_test, hasting_a_fast_monster_stops_at_the_top_speed) {
    // Starts five below the largest value a byte can hold, so a raise of more than five has to be
    // clipped at 255 instead of wrapping.
    s16 m = rat_at(5, 6);
    m_list[m].speed = m_list[m].mspeed = 250;
    bolt(0, 5, 6, 10, GF_OLD_SPEED);
    EXPECT_EQ(m_list[m].mspeed, 255);
}

// Holds shut a charm read past the end of the charisma bonus table.
TEST_F(project_monster_test, a_charisma_index_past_the_table_still_charms) {
    // Set directly, beyond what the bonus table covers, so the charm has to limit the index before
    // it looks up the bonus.
    player->stat_ind[A_CHR] = 60;
    s16 m = rat_at(5, 6);
    bolt(0, 5, 6, 100, GF_CHARM);
    EXPECT_EQ(m_list[m].status, MSTATUS_FRIEND);
    EXPECT_TRUE(was_shown("The Cave rat suddenly seems friendly!"));
}

// Anger is separate from damage: it depends on the effect type and the side the target is on. A
// pet goes straight to enemy, a neutral only to MSTATUS_NEUTRAL_M, and a companion keeps its side
// and gives no angry message.
TEST_F(project_monster_test, the_players_projection_angers_only_by_its_type) {
    struct row {
        const char* label;
        int status_before;
        int typ;
        int status_after;
        bool angry;
    };
    const row rows[] = {
        {"a pet hit by fire turns hostile", MSTATUS_PET, GF_FIRE, MSTATUS_ENEMY, true},
        {"a pet healed stays a pet", MSTATUS_PET, GF_OLD_HEAL, MSTATUS_PET, false},
        {"a neutral hit by fire leans against the player", MSTATUS_NEUTRAL, GF_FIRE, MSTATUS_NEUTRAL_M, true},
        {"a companion refuses to change side", MSTATUS_COMPANION, GF_FIRE, MSTATUS_COMPANION, false},
        {"light angers only the light-hurt", MSTATUS_PET, GF_LITE, MSTATUS_PET, false},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        s16 m = rat_at(5, 6, c.status_before);
        shown_clear();
        bolt(0, 5, 6, 10, c.typ);
        EXPECT_EQ(m_list[m].status, c.status_after);
        EXPECT_EQ(any_shown_with(" gets angry!"), c.angry);
        delete_monster_idx(m);
    }
}

// A ball centred on the companion itself, so it stands where the damage is full. Neither its hit
// points nor the messages may show that it was there.
TEST_F(project_monster_test, a_companion_in_the_players_fireball_is_untouched) {
    s16 m = rat_at(5, 6, MSTATUS_COMPANION);
    shown_clear();
    project(0, 2, 5, 6, 80, GF_FIRE, PROJECT_KILL | PROJECT_HIDE);
    EXPECT_EQ(m_list[m].hp, sturdy);
    EXPECT_FALSE(any_shown_with("Cave rat"));
}

// A blow of 50 against 10 hit points would kill any of the targets. From a monster's bolt a unique
// or quest monster is left alive at 0 hit points; the player's bolt still kills a unique.
TEST_F(project_monster_test, uniques_and_quest_monsters_outlive_other_monsters_bolts) {
    struct row {
        const char* label;
        bool unique, quest;
        bool by_player;
        bool survives;
    };
    const row rows[] = {
        {"a unique hit by a monster", true, false, false, true},
        {"a unique hit by the player", true, false, true, false},
        {"a quest monster hit by a monster", false, true, false, true},
        {"a plain monster hit by a monster", false, false, false, false},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        r_info[rat] = saved_rat;
        if (c.unique) r_info[rat].flags1 |= RF1_UNIQUE;
        s16 caster = rat_at(5, 9);
        s16 m = rat_at(5, 6, MSTATUS_ENEMY, 10);
        // The quest mark sits on the single monster, not on the race, so the reset of the race has
        // nothing to undo here.
        if (c.quest) m_list[m].mflag |= MFLAG_QUEST;
        // Puts the caster on the other side from its enemy target.
        m_list[caster].status = MSTATUS_PET;
        bolt(c.by_player ? 0 : caster, 5, 6, 50, GF_MISSILE);
        // Alive means that both the grid still points at the monster and its record still holds
        // the race; a kill breaks this.
        EXPECT_EQ(cave_grid[5][6].m_idx == m && m_list[m].r_idx == rat, c.survives);
        if (c.survives) {
            EXPECT_EQ(m_list[m].hp, 0);
        }
        delete_monster_idx(m);
        delete_monster_idx(caster);
    }
}

// The player stands at column 2 and the target at column 4, so the push goes towards columns 5 and
// 6. Of a blow of 20, a free path costs just the 20. Being stopped after one grid costs 6 more,
// and being stopped at once costs 10 more. A single wall grid with room beyond it does not stop
// the push.
TEST_F(project_monster_test, knock_back_moves_or_crushes_against_a_wall) {
    struct row {
        const char* label;
        const char* behind; // the two grids behind the monster at column 4, away from the player
        int end_x;
        const char* note;
        int dealt;
    };
    const row rows[] = {
        {"room behind", "..", 6, " is knocked back!", 20},
        {"one grid of room", ".#", 5, " is knocked back and crushed!", 26},
        {"a thick wall right behind", "##", 4, " is severely crushed!", 30},
        {"a thin wall with room past it", "#.", 6, " is knocked back!", 20},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        // Lays the floor again, or the walls of the previous row would still stand behind the
        // monster.
        world.floor(1, 1, 10, 14);
        // Index 0 is column 5, right behind the monster, and index 1 is column 6.
        for (int i = 0; i < 2; i++)
            if (c.behind[i] == '#') cave_grid[5][5 + i].feat = FEAT_WALL_EXTRA;
        s16 m = rat_at(5, 4);
        shown_clear();
        bolt(0, 5, 4, 20, GF_FORCE);
        EXPECT_EQ(m_list[m].fx, c.end_x);
        // The monster's own position and the index in the grid are stored separately, and a move
        // must change both.
        EXPECT_EQ(cave_grid[5][c.end_x].m_idx, m);
        EXPECT_EQ(sturdy - m_list[m].hp, c.dealt);
        EXPECT_TRUE(was_shown(std::string("The Cave rat") + c.note));
        delete_monster_idx(m);
    }
}

// Holds shut the polymorphed monster's grid left empty by the deletion of the old one.
TEST_F(project_monster_test, polymorph_leaves_the_new_monster_on_the_grid) {
    bool changed = false;
    // Polymorph can leave the race unchanged, so seeds are tried until one really changes it.
    for (u32 seed = 1; seed <= 30 && !changed; seed++) {
        rand_seed_state(seed);
        s16 m = rat_at(5, 6);
        shown_clear();
        bolt(0, 5, 6, 10, GF_OLD_POLY);
        // Read from the grid and not from m, because a changed monster lives in another slot of
        // the list.
        s16 now = cave_grid[5][6].m_idx;
        // Index 0 means an empty grid. It stops the test here because the lines below use the
        // record at this index.
        ASSERT_NE(now, 0);
        if (m_list[now].r_idx == rat) {
            delete_monster_idx(now);
            continue;
        }
        changed = true;
        EXPECT_NE(now, m);
        EXPECT_EQ(m_list[m].r_idx, 0); // the old record is gone
        EXPECT_EQ(m_list[now].fy, 5);
        EXPECT_EQ(m_list[now].fx, 6);
        EXPECT_EQ(m_list[now].status, MSTATUS_ENEMY);
        EXPECT_TRUE(was_shown("The Cave rat changes!"));
    }
    // Without this the test would pass unchecked if none of the thirty seeds led to a change.
    EXPECT_TRUE(changed);
    // A unique must get its own race back. The flag is set only after the loop, as it would have
    // kept the rats above from changing.
    r_info[rat].flags1 |= RF1_UNIQUE;
    EXPECT_EQ(poly_r_idx(rat), rat);
}

TEST_F(project_monster_test, teleport_other_does_nothing_on_a_level_that_forbids_it) {
    // A much wider floor than the usual room, so that the second bolt has somewhere distant to
    // send the monster.
    world.floor(1, 1, 40, 120);
    s16 m = rat_at(5, 6);
    level_flags2 = DF2_NO_TELEPORT;
    bolt(0, 5, 6, 40, GF_AWAY_ALL);
    EXPECT_EQ(cave_grid[5][6].m_idx, m);
    EXPECT_EQ(m_list[m].hp, sturdy);
    // Lifts the ban, so the same bolt on the same monster now shows that the level flag alone held
    // it in place.
    level_flags2 = 0;
    bolt(0, 5, 6, 40, GF_AWAY_ALL);
    EXPECT_NE(cave_grid[5][6].m_idx, m);
    EXPECT_EQ(cave_grid[m_list[m].fy][m_list[m].fx].m_idx, m);
    // The strength of 40 is not taken as damage, whether or not the teleport happens.
    EXPECT_EQ(m_list[m].hp, sturdy);
}

TEST_F(project_monster_test, a_type_without_a_rule_touches_only_races_it_names) {
    // Turning the undead skips a living monster: nothing shown, nothing reported.
    s16 m = rat_at(5, 6);
    shown_clear();
    EXPECT_FALSE(bolt(0, 5, 6, 60, GF_TURN_UNDEAD));
    EXPECT_EQ(m_list[m].hp, sturdy);
    EXPECT_EQ(m_list[m].monfear, 0);
    EXPECT_TRUE(shown().empty());
}

// The module's own types: 200 handled by the script, 201 by nobody.
constexpr int spores = 200;
// Answers both questions the pass asks about a type: the "angry" form, whether it angers the
// target, and otherwise what it does. Returning false leaves the type unhandled, which is what
// happens to 201.
bool spore_script(const char* fmt) {
    const char* form = hook_arg_str(fmt);
    // Each call takes the next argument, so the source has to be read and dropped to reach the
    // type behind it.
    hook_arg_int(fmt); // who
    int typ = hook_arg_int(fmt);
    if (typ != spores) return false;
    if (std::strcmp(form, "angry") == 0) {
        // Zero means the type does not anger, so the pet keeps its side although the player fired
        // at it.
        hook_results[0].set_int(0);
        return true;
    }
    // The second number, 7, is the damage that replaces the 30 of the bolt. The 12 in the fifth
    // place confuses the target, and the message then tells of the confusion instead of the
    // spores.
    const s32 numbers[9] = {1, 7, 0, 0, 12, 0, 0, 0, 0};
    for (int i = 0; i < 9; i++)
        hook_results[i].set_int(numbers[i]);
    hook_results[9].set_text(" is dusted with spores.");
    hook_results[10].set_text("");
    return true;
}

TEST_F(project_monster_test, a_script_decides_a_module_type) {
    add_hook(HOOK_GF_EXEC, spore_script, "spores");
    s16 pet = rat_at(5, 6, MSTATUS_PET);
    shown_clear();
    EXPECT_TRUE(bolt(0, 5, 6, 30, spores));
    EXPECT_EQ(m_list[pet].status, MSTATUS_PET);
    EXPECT_EQ(sturdy - m_list[pet].hp, 7);
    EXPECT_TRUE(was_shown("Your Cave rat looks confused."));
    // A type no script handles angers the pet but does not touch it.
    shown_clear();
    EXPECT_FALSE(bolt(0, 5, 6, 30, spores + 1));
    EXPECT_EQ(m_list[pet].status, MSTATUS_ENEMY);
    // Still the 7 from the first bolt: the second one added nothing.
    EXPECT_EQ(sturdy - m_list[pet].hp, 7);
}

// Only the first monster the ball reaches calls the script: it deletes the ball's caster and a new
// monster takes the caster's slot on a grid the ball reaches later.
s16 vanishing_caster;
// The hook receives only its format string, so the test hands it the race and the caster's slot
// through these variables.
int newcomer_race;
bool caster_vanishes(const char* fmt) {
    // Leaves other forms unanswered, so the swap below waits for the question about a monster's
    // damage.
    if (std::strcmp(hook_arg_str(fmt), "monster") != 0) return false;
    if (vanishing_caster) {
        delete_monster_idx(vanishing_caster);
        // Cleared at once, so that later calls for the same ball do not delete the newcomer, whose
        // index is the same.
        vanishing_caster = 0;
        // Must come after the deletion: with the list full, the slot just freed is the one handed
        // out.
        s16 n = m_pop();
        monster_type& m = m_list[n];
        // Wipes whatever the old caster left in the record, so the hit points and experience
        // checked later can only come from this ball.
        m = monster_type{};
        m.r_idx = static_cast<s16>(newcomer_race);
        m.fy = 5;
        m.fx = 5;
        m.hp = m.maxhp = sturdy;
        m.status = MSTATUS_ENEMY;
        // The monster is built by hand and not by the placement code, so the grid has to be told
        // about it as well.
        cave_grid[5][5].m_idx = n;
    }
    const s32 numbers[9] = {1, 25, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; i++)
        hook_results[i].set_int(numbers[i]);
    return true;
}

// Holds shut a source deleted during its own projection: the monster that took its slot was spared as
// if it were the caster.
TEST_F(project_monster_test, a_caster_gone_midway_no_longer_spares_its_slot) {
    add_hook(HOOK_GF_EXEC, caster_vanishes, "vanish");
    s16 caster = rat_at(5, 9);
    // Five rats that only fill the list: with the caster and the target they make seven. Row 1 is
    // out of reach of a ball of radius 1 around row 5.
    for (int x = 1; x <= 5; x++)
        rat_at(1, x);
    s16 target = rat_at(5, 4);
    ASSERT_EQ(m_max, max_m_idx); // the list is full: a new monster takes the first free slot
    vanishing_caster = caster;
    newcomer_race = rat;
    // The centre at column 4 is handled before the ring around it. The script runs for the target
    // first and swaps the caster, and the ball then meets the newcomer at column 5.
    project(caster, 1, 5, 4, 25, spores, PROJECT_KILL | PROJECT_HIDE);
    EXPECT_EQ(sturdy - m_list[target].hp, 25);
    s16 newcomer = cave_grid[5][5].m_idx;
    ASSERT_EQ(newcomer, caster); // the slot was reused
    EXPECT_EQ(sturdy - m_list[newcomer].hp, 25);
    // The newcomer's record started blank, so any experience here would have been credited to it
    // for damage done in the old caster's name.
    EXPECT_EQ(m_list[newcomer].exp, 0u);
}

// Holds shut the sleep of a mental blow written into the record of the monster it has just killed.
TEST_F(project_monster_test, a_monster_killed_is_not_put_to_sleep) {
    // The side effects of the blow are drawn at random, so many seeds are needed to reach the draw
    // that would bring sleep.
    for (u32 seed = 1; seed <= 120; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        s16 m = rat_at(5, 6, MSTATUS_ENEMY, 5);
        bolt(0, 5, 6, 60, GF_PSI);
        // A race index of 0 marks a deleted record; the check on sleep means something only once
        // the monster is dead.
        ASSERT_EQ(m_list[m].r_idx, 0);
        EXPECT_EQ(m_list[m].csleep, 0);
    }
}

TEST_F(project_monster_test, a_demons_soul_is_caught_only_when_the_corpse_kind_exists) {
    struct row {
        const char* label;
        bool corpse_kind;
        bool soul;
    };
    const row rows[] = {{"without a corpse kind", false, false}, {"with one", true, true}};
    r_info[rat].flags3 |= RF3_DEMON;
    // Rules out an ordinary corpse drop, so an object of the corpse kind can only come from the
    // trapped soul.
    r_info[rat].flags9 &= ~RF9_DROP_CORPSE;
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        // Blanks the kind first, so the first row really has no corpse kind to make an object
        // from. That row has to come first: a soul left by the other one would still be in the
        // object list.
        world.kinds[2] = object_kind{};
        if (c.corpse_kind) {
            world.kinds[2].tval = TV_CORPSE;
            world.kinds[2].sval = SV_CORPSE_CORPSE;
        }
        s16 m = rat_at(5, 6, MSTATUS_ENEMY, 20);
        bolt(0, 5, 6, 60, GF_TRAP_DEMONSOUL);
        EXPECT_EQ(m_list[m].r_idx, 0);
        bool soul = false;
        // Slot 0 is skipped and o_max is one past the last used slot. All three values must match
        // on one object, and pval2 ties the soul to the race that was killed.
        for (int i = 1; i < o_max; i++)
            soul |= o_list[i].k_idx == 2 && o_list[i].pval == 100000 && o_list[i].pval2 == rat;
        EXPECT_EQ(soul, c.soul);
    }
}

// Drain life took a race whose symbol byte is 0 for one of the unliving symbols (strchr matches the
// set's terminating NUL), so such a race was never drained.
TEST_F(project_monster_test, drain_life_spares_only_the_unliving) {
    struct row {
        const char* label;
        char symbol;
        int dealt;
    };
    const row rows[] = {
        {"a rat", 'r', 50},
        {"a vortex", 'v', 0},
        {"a race without a symbol", 0, 50},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        r_info[rat] = saved_rat;
        // The unliving are told by the race's symbol, so changing this one byte turns the rat into
        // a vortex for the drain.
        r_info[rat].d_char = c.symbol;
        s16 m = rat_at(5, 6);
        bolt(0, 5, 6, 50, GF_OLD_DRAIN);
        EXPECT_EQ(sturdy - m_list[m].hp, c.dealt);
        delete_monster_idx(m);
    }
    r_info[rat] = saved_rat;
}

// The anger of a friend hit by the player's domination came first, and the domination then found an
// enemy to dominate and hurt; a friend is angered and nothing more.
TEST_F(project_monster_test, domination_only_angers_a_friend) {
    struct row {
        const char* label;
        int status_before;
        bool angry, thrall;
    };
    const row rows[] = {
        {"an enemy is dominated", MSTATUS_ENEMY, false, true},
        {"a pet", MSTATUS_PET, true, false},
        {"a friend", MSTATUS_FRIEND, true, false},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        s16 m = rat_at(5, 6, c.status_before);
        shown_clear();
        bolt(0, 5, 6, 100, GF_DOMINATION);
        EXPECT_EQ(any_shown_with(" gets angry!"), c.angry);
        EXPECT_EQ(any_shown_with(" is in your thrall!"), c.thrall);
        // Checks the status against the thrall column both ways: an enemy must become a pet, and a
        // pet that was angered must no longer be one.
        EXPECT_EQ(m_list[m].status == MSTATUS_PET, c.thrall);
        EXPECT_EQ(m_list[m].hp, sturdy);
        // One sum covers the stun, confusion and fear that a domination could leave behind.
        EXPECT_EQ(m_list[m].stunned + m_list[m].confused + m_list[m].monfear, 0);
        delete_monster_idx(m);
    }
}

// The player's sleep put a companion to sleep, though the player's side never touches one; a
// monster's sleep still does.
TEST_F(project_monster_test, the_players_sleep_passes_over_a_companion) {
    struct row {
        const char* label;
        int status;
        bool by_monster;
        int csleep;
    };
    const row rows[] = {
        {"an enemy", MSTATUS_ENEMY, false, 500},
        {"a companion", MSTATUS_COMPANION, false, 0},
        {"a companion put to sleep by a monster", MSTATUS_COMPANION, true, 500},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.label);
        s16 m = rat_at(5, 6, c.status);
        // Index 0 stands for the player as the source, so the same bolt call serves both kinds of
        // caster.
        s16 caster = c.by_monster ? rat_at(5, 3) : 0;
        bolt(caster, 5, 6, 60, GF_OLD_SLEEP);
        EXPECT_EQ(m_list[m].csleep, c.csleep);
        delete_monster_idx(m);
        // There is no monster to remove when the player was the source.
        if (caster) delete_monster_idx(caster);
    }
}

} // namespace
