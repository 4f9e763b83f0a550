// The area effects on monsters on small levels: projection on the monsters in view, the meteor shower,
// aggravation, the genocides and their turning, the effect on a race, and probing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/game_modules.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/monster_area_effects.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Checks the effects that reach many monsters at once, in a small room stocked by level.monster,
// which returns each monster's index in m_list. Projection tests keep the calls in a recorder and
// compare their arguments; the others read the monsters, the player's hit points and the shown
// messages. The order of placing matters, since the effects walk the list from its start and some
// tests change it on the way. A second fixture adds a map panel and typed keys for the effects
// that ask the player to point at a monster.
const std::vector<std::string> room = {
    "###############",
    "#.............#",
    "#...@.........#",
    "#.............#",
    "#.............#",
    "###############",
};

// The races are looked up by name after the session and the level are built, since members are
// initialised in the order they are declared.
struct area_test : testing::Test {
    headless_session session;
    spell_level level{room};
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    int warden = monster_fixture::race("Warden of the Cold Stair");
    void SetUp() override {
        shown_start();
        rand_seed_state(11);
        delay_factor = 0;
        // The wrappers that take no power use the player's level, hence the 20 in their rows
        // below.
        player->lev = 20;
        player->mhp = player->chp = 500;
    }
    void TearDown() override {
        // One probing test turns wizard on; it must not carry over to the next test.
        wizard = FALSE;
        shown_stop();
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // Counts from 1 because index 0 stands for the player. A removed monster's record has r_idx 0,
    // so it matches no race.
    int live_of(int r_idx) {
        int n = 0;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx == r_idx) n++;
        return n;
    }
};

TEST_F(area_test, project_los_strikes_the_monsters_in_view_only) {
    projection_recorder rec(projection_seam::spells);
    s16 seen = level.monster(rat, 2, 8);
    s16 sensed = level.monster(rat, 4, 12, false); // known by telepathy, out of view
    // Known to the player but not in view: project_los must go by view and pass it over.
    m_list[sensed].ml = 1;
    level.monster(goblin, 1, 1);
    EXPECT_FALSE(project_los(GF_FIRE, 7));
    // The rat and the goblin are struck in the order they were placed, so the second call is the
    // goblin's on row 1.
    ASSERT_EQ(rec.calls.size(), 2u);
    const recorded_projection& r = rec.calls[0];
    EXPECT_EQ(r.who, 0);
    EXPECT_EQ(r.rad, 0);
    EXPECT_EQ(r.y, m_list[seen].fy);
    EXPECT_EQ(r.x, m_list[seen].fx);
    EXPECT_EQ(r.flg, u32(PROJECT_JUMP | PROJECT_KILL | PROJECT_HIDE));
    EXPECT_EQ(rec.calls[1].y, 1);
    // The recorder now answers that something was noticed, and project_los has to pass that on.
    rec.act = [](const recorded_projection&) { return true; };
    EXPECT_TRUE(project_los(GF_FIRE, 7));
}

// Held shut: a projection that removed a monster further on in the list still had its old grid struck.
TEST_F(area_test, project_los_never_strikes_a_monster_removed_on_the_way) {
    // The three rats stand on rows 2, 3 and 4, so the row of a call tells which one was struck.
    // Striking the first removes the second, and the walk must then go on from row 2 to row 4.
    projection_recorder rec(projection_seam::spells);
    level.monster(rat, 2, 8);
    s16 second = level.monster(rat, 3, 8);
    level.monster(rat, 4, 8);
    rec.act = [second](const recorded_projection&) {
        // The action runs for each projection, so it checks that the rat is still there before
        // removing it.
        if (m_list[second].r_idx) delete_monster_idx(second);
        return false;
    };
    project_los(GF_FIRE, 7);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].y, 2);
    EXPECT_EQ(rec.calls[1].y, 4);
}

// Wrappers that take a power get 33, which cannot be mistaken for the level's 20.
TEST_F(area_test, the_wrappers_of_project_los) {
    struct row {
        const char* label;
        std::function<bool()> cast;
        int typ, dam;
    } cases[] = {
        {"speed", project_los_speed, GF_OLD_SPEED, 20},
        {"slow", project_los_slow, GF_OLD_SLOW, 20},
        {"confuse", project_los_confuse, GF_OLD_CONF, 20},
        {"sleep", project_los_sleep, GF_OLD_SLEEP, 20},
        {"scare", project_los_scare, GF_FEAR, 20},
        {"banish evil", [] { return banish_evil(33); }, GF_AWAY_EVIL, 33},
        {"turn undead", turn_undead, GF_TURN_UNDEAD, 20},
        {"dispel undead", [] { return dispel_undead(33); }, GF_DISP_UNDEAD, 33},
        {"dispel evil", [] { return dispel_evil(33); }, GF_DISP_EVIL, 33},
        {"dispel good", [] { return dispel_good(33); }, GF_DISP_GOOD, 33},
        {"dispel all", [] { return dispel_monsters(33); }, GF_DISP_ALL, 33},
        {"dispel living", [] { return dispel_living(33); }, GF_DISP_LIVING, 33},
        {"dispel demons", [] { return dispel_demons(33); }, GF_DISP_DEMON, 33},
        {"confuse with power", [] { return project_los_confuse_power(33); }, GF_OLD_CONF, 33},
        {"charm", [] { return charm_monsters(33); }, GF_CHARM, 33},
        {"control animals", [] { return control_animals(33); }, GF_CONTROL_ANIMAL, 33},
        {"control demons", [] { return project_los_control_demons(33); }, GF_CONTROL_DEMON, 33},
        {"stun", [] { return project_los_stun(33); }, GF_STUN, 33},
        {"stasis", [] { return project_los_stasis(33); }, GF_STASIS, 33},
        {"psi", [] { return project_los_psi(33); }, GF_PSI, 33},
        {"banish all", [] { return project_los_banish_all(33); }, GF_AWAY_ALL, 33},
        {"turn evil", [] { return project_los_turn_evil(33); }, GF_TURN_EVIL, 33},
        {"turn all", [] { return turn_monsters(33); }, GF_TURN_ALL, 33},
        {"death ray", project_los_death_ray, GF_DEATH_RAY, 20},
    };
    // One rat draws one projection from each wrapper, whether it is meant for undead, demons or
    // the living: sorting by kind is left to the projection, not done by the wrapper.
    level.monster(rat, 2, 8);
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        projection_recorder rec(projection_seam::spells);
        c.cast();
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].typ, c.typ);
        EXPECT_EQ(rec.calls[0].dam, c.dam);
    }
}

// The count of meteors grows with the first argument: 0 gives exactly one and 4 gives 5 to 8. Each
// bursts with radius 2, adds PROJECT_JUMP to the caller's flags, and falls within 5 rows and 5
// columns of the player at row 2, column 4.
TEST_F(area_test, meteors_fall_on_grids_in_view_near_the_player) {
    projection_recorder rec(projection_seam::spells);
    project_meteor(0, GF_METEOR, 40, PROJECT_KILL);
    EXPECT_TRUE(rec.calls.empty()); // no grid is in view

    level.view(0, 0, cur_hgt - 1, cur_wid - 1);
    project_meteor(0, GF_METEOR, 40, PROJECT_KILL);
    ASSERT_EQ(rec.calls.size(), 1u); // radius 0: exactly one
    EXPECT_EQ(rec.calls[0].rad, 2);
    EXPECT_EQ(rec.calls[0].flg, u32(PROJECT_KILL | PROJECT_JUMP));

    rec.calls.clear();
    project_meteor(4, GF_METEOR, 40, 0);
    EXPECT_GE(rec.calls.size(), 5u);
    EXPECT_LE(rec.calls.size(), 8u);
    for (const recorded_projection& r : rec.calls) EXPECT_LE(std::max(std::abs(r.y - 2), std::abs(r.x - 4)), 5);
}

// Held shut: on a level without a permanent frame the tries around a player in the corner left the level.
TEST_F(area_test, meteor_tries_stay_on_a_level_without_a_frame) {
    // The player stands in the corner of a 3 by 5 level, so many of the grids around lie outside
    // it.
    spell_level open({"@....", ".....", "....."});
    open.view(0, 0, 2, 4);
    projection_recorder rec(projection_seam::spells);
    project_meteor(20, GF_METEOR, 40, 0);
    // With no meteors at all the loop below would pass without checking anything.
    EXPECT_FALSE(rec.calls.empty());
    for (const recorded_projection& r : rec.calls) EXPECT_TRUE(in_bounds(r.y, r.x));
}

// The caster stays asleep at its own speed. The far rat wakes but is not hastened, and the goblin
// in view is hastened while it stays neutral.
TEST_F(area_test, aggravation_wakes_and_hastens_but_spares_its_caster_and_the_neutral) {
    s16 caster = level.monster(rat, 2, 8);
    s16 far_sleeper = level.monster(rat, 4, 13, false);
    s16 neutral = level.monster(goblin, 3, 6);
    m_list[caster].csleep = m_list[far_sleeper].csleep = 50;
    m_list[neutral].status = MSTATUS_NEUTRAL;
    // Sixteen seeds, so that the neutral monster's status does not hold through one lucky draw.
    for (unsigned seed = 1; seed <= 16; seed++) {
        rand_seed_state(seed);
        aggravate_monsters(caster);
        EXPECT_EQ(m_list[neutral].status, MSTATUS_NEUTRAL);
    }
    EXPECT_EQ(m_list[caster].csleep, 50);
    EXPECT_EQ(m_list[caster].mspeed, r_info[rat].speed);
    EXPECT_EQ(m_list[far_sleeper].csleep, 0);
    EXPECT_EQ(m_list[far_sleeper].mspeed, r_info[rat].speed); // out of view
    // Sixteen castings leave it 10 faster, not 160: the haste does not add up.
    EXPECT_EQ(m_list[neutral].mspeed, r_info[goblin].speed + 10);
    EXPECT_TRUE(said("You feel a sudden stirring nearby!"));
}

TEST_F(area_test, aggravation_messages) {
    s16 m = level.monster(rat, 4, 13, false);
    m_list[m].csleep = 5;
    aggravate_monsters(0);
    // The whole list is compared, so the message for a monster in view must be absent.
    EXPECT_EQ(shown(), std::vector<std::string>{"You hear a sudden stirring in the distance!"});
    shown_clear();
    s16 fast = level.monster(goblin, 3, 6);
    m_list[fast].mspeed = 250; // already faster than the spell makes it
    aggravate_monsters(0);
    EXPECT_TRUE(shown().empty());
    // A speed above what the spell would give is kept, not lowered to the goblin's own plus 10.
    EXPECT_EQ(m_list[fast].mspeed, 250);
}

TEST_F(area_test, genocide_spares_uniques_and_quest_monsters) {
    s16 unique = level.monster(warden, 1, 10);
    // Gives the unique the rats' symbol, so that being unique is the one thing that saves it.
    r_info[warden].d_char = 'r';
    s16 quest = level.monster(rat, 3, 10);
    m_list[quest].mflag |= MFLAG_QUEST;
    level.monster(rat, 1, 2);
    level.monster(rat, 4, 12);
    s16 goblin_m = level.monster(goblin, 2, 6);
    EXPECT_TRUE(genocide_aux(true, 'r'));
    EXPECT_TRUE(m_list[unique].r_idx);
    EXPECT_TRUE(m_list[quest].r_idx);
    EXPECT_TRUE(m_list[goblin_m].r_idx);
    // Two of the three rats go and the quest rat stays. The player pays 1d4 for each removed, so 2
    // to 8 in all.
    EXPECT_EQ(live_of(rat), 1);
    int lost = 500 - player->chp;
    EXPECT_GE(lost, 2); // 1d4 for each of the two
    EXPECT_LE(lost, 8);
    // Nothing bears this symbol, so there is no effect to report.
    EXPECT_FALSE(genocide_aux(false, 'Z'));
}

TEST_F(area_test, mass_genocide_costs_a_hit_for_each_victim) {
    for (int x = 6; x <= 10; x++) level.monster(goblin, 3, x);
    s16 far_away = level.monster(goblin, 4, 13);
    // The room is too small for a real distance of 21, so it is written in by hand to put this
    // goblin out of reach.
    m_list[far_away].cdis = 21;
    EXPECT_TRUE(mass_genocide(true));
    EXPECT_EQ(live_of(goblin), 1);
    int lost = 500 - player->chp;
    EXPECT_GE(lost, 5); // five separate 1d3 hits
    EXPECT_LE(lost, 15);
}

// The level's flag refuses without a word, while the dungeon's refusal is told. The flag must be
// cleared in between, or the silent refusal would hide the second one.
TEST_F(area_test, genocide_refused_by_the_level_and_the_dungeon) {
    level.monster(goblin, 3, 6);
    level_flags2 = DF2_NO_GENO;
    EXPECT_FALSE(mass_genocide(true));
    EXPECT_TRUE(shown().empty());
    level_flags2 = 0;
    current_dungeon_idx = static_cast<s16>(DUNGEON_DEATH);
    EXPECT_FALSE(mass_genocide(true));
    EXPECT_FALSE(genocide(true));
    // One line each for the mass genocide and the genocide by race.
    EXPECT_EQ(shown(), std::vector<std::string>(2, "A mysterious force stops the genocide."));
    current_dungeon_idx = 1;
    EXPECT_EQ(live_of(goblin), 1);
}

// Placing order decides the result. The goblin comes first and is removed; then the orb rat stops
// the walk, which spares the rat after it. With at least one newcomer that makes three rats or
// more.
TEST_F(area_test, a_death_orb_race_turns_the_spell) {
    r_info[rat].flags2 |= RF2_DEATH_ORB;
    level.monster(goblin, 1, 2);
    s16 first = level.monster(rat, 2, 8);
    level.monster(rat, 3, 10);
    EXPECT_TRUE(mass_genocide(true));
    EXPECT_EQ(live_of(goblin), 0);            // before the orb in the list
    EXPECT_TRUE(m_list[first].r_idx);         // the orb itself stays
    EXPECT_GE(live_of(rat), 3);               // and a new group came
    EXPECT_TRUE(said("The spell seems to produce an ... interesting effect on the a Cave rat."));
}

// Held shut: after 500 failed draws the new group was placed on the last grid drawn, a wall.
TEST_F(area_test, a_death_orb_with_no_room_makes_nothing) {
    spell_level walled({"#####", "#####", "##.##", "#####", "#####"});
    // Lets the trap grid count as floor in this test's table of features.
    walled.world.cave.set_flags(FEAT_MON_TRAP, FF1_FLOOR);
    r_info[rat].flags2 |= RF2_DEATH_ORB;
    // The player shares the one open grid with the orb rat, so the draws for a new group find no
    // place for it.
    player->py = player->px = 2;
    s16 orb = walled.monster(rat, 2, 2);
    cave_set_feat(2, 2, FEAT_MON_TRAP);
    // Meeting the orb still counts as an effect, though nothing is placed and nothing is said.
    EXPECT_TRUE(genocide_aux(false, 'r'));
    EXPECT_EQ(live_of(rat), 1);
    EXPECT_TRUE(m_list[orb].r_idx);
    EXPECT_TRUE(shown().empty());
}

// The base SetUp runs first; the panel is then set to the level's corner, so that the cursor can
// reach the room's grids.
struct picked_race : area_test {
    void SetUp() override {
        area_test::SetUp();
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
};

TEST_F(picked_race, genocide_by_the_monster_the_player_picks) {
    level.monster(goblin, 2, 6);
    level.monster(goblin, 4, 10);
    s16 rat_m = level.monster(rat, 1, 2);
    // Two steps east of the player stands the first goblin. Pointing at it also removes the second
    // one, two rows down.
    keys("66{Space}");
    EXPECT_TRUE(genocide(false));
    EXPECT_EQ(live_of(goblin), 0);
    EXPECT_TRUE(m_list[rat_m].r_idx);
    // One step east is an empty grid, which brings the message and no genocide; Escape below also
    // ends in false.
    keys("6{Space}");
    EXPECT_FALSE(genocide(false));
    EXPECT_TRUE(said("You must select a monster."));
    keys("{Escape}");
    EXPECT_FALSE(genocide(false));
}

TEST_F(picked_race, invoke_on_race_strikes_each_of_the_race) {
    s16 a = level.monster(goblin, 2, 6), b = level.monster(goblin, 4, 10), other = level.monster(rat, 1, 2);
    // Enough hit points to outlive the 30 damage, so the loss can be read from records that are
    // still in use.
    for (s16 m : {a, b, other}) m_list[m].hp = m_list[m].maxhp = 1000;
    keys("66{Space}");
    EXPECT_TRUE(invoke_on_race(30, GF_MISSILE));
    EXPECT_LT(m_list[a].hp, 1000);
    EXPECT_LT(m_list[b].hp, 1000);
    EXPECT_EQ(m_list[other].hp, 1000);
}

TEST_F(area_test, probing_a_companion_shows_the_full_block) {
    s16 pal = level.monster(rat, 2, 6);
    s16 foe = level.monster(goblin, 3, 6);
    monster_type& m = m_list[pal];
    m.status = MSTATUS_COMPANION;
    // Speed is shown as the difference from 110, so 120 is printed as 10.
    m.hp = 7, m.maxhp = 9, m.ac = 12, m.mspeed = 120, m.exp = 40, m.level = 2;
    m.target = foe;
    m.blow[0] = {.method = 1, .effect = 1, .d_dice = 1, .d_side = 3};
    // Emptied blows are still listed, as 0d0.
    for (int b = 1; b < 4; b++) m.blow[b] = {};
    // Forgets what the player knows of the race, so that the equal flags at the end must come from
    // the probe.
    r_info[rat].r_flags1 = r_info[rat].r_flags2 = r_info[rat].r_flags3 = 0;
    probe_monster(pal);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Your Cave rat has 7(9) hit points, 12 ac, 10 speed.",
                           "Your Cave rat attacks with:",
                           "    Blow 0: 1d3",
                           "    Blow 1: 0d0",
                           "    Blow 2: 0d0",
                           "    Blow 3: 0d0",
                           "Your Cave rat target is the Tunnel goblin.",
                           "Your Cave rat has 40 exp and needs 162.",
                       }));
    EXPECT_EQ(r_info[rat].r_flags1, r_info[rat].flags1);
    EXPECT_EQ(r_info[rat].r_flags3, r_info[rat].flags3);
}

// Held shut: a target index naming no live monster (a stale or damaged one) was named from a cleared record.
TEST_F(area_test, probing_names_only_a_live_target) {
    // Index 0 is the player. The others name no live monster: one lies below the list, one is an
    // unused slot and one is far too large.
    struct row {
        s16 target;
        const char* line;
    } cases[] = {{0, "The Cave rat target is you."}, {-1, "The Cave rat target is nothing."},
                 {25, "The Cave rat target is nothing."}, {30000, "The Cave rat target is nothing."}};
    s16 pal = level.monster(rat, 2, 6);
    // The rat is no companion here, and without wizard it would get just the short line on hit
    // points, with no target.
    wizard = TRUE;
    for (const row& c : cases) {
        SCOPED_TRACE(c.line);
        m_list[pal].target = c.target;
        shown_clear();
        probe_monster(pal);
        EXPECT_TRUE(said(c.line));
    }
}

// A monster has to be both visible and in view to be probed: the first goblin fails on the one,
// the second on the other.
TEST_F(area_test, probing_every_visible_monster_in_view) {
    s16 seen = level.monster(rat, 2, 6);
    s16 hidden = level.monster(goblin, 3, 6);
    s16 out_of_view = level.monster(goblin, 4, 12, false);
    m_list[seen].ml = 1;
    m_list[hidden].ml = 0;
    m_list[out_of_view].ml = 1;
    m_list[seen].hp = 4;
    EXPECT_TRUE(probing());
    EXPECT_EQ(shown(), (std::vector<std::string>{"Probing...", "The Cave rat has 4 hit points.", "That's all."}));
    shown_clear();
    // With no monster left to probe, even the opening message has to stay away.
    m_list[seen].ml = 0;
    EXPECT_FALSE(probing());
    EXPECT_TRUE(shown().empty());
}

} // namespace
