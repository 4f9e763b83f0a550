// The aimed spells and touches against the projection each makes (where it aims, its radius, type,
// damage and flags), wall of stone, chaos, and a few real projections along a direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/invoke_chaos.h"
#include "magic/projection.h"
#include "magic/touch_spells.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Short forms of the projection flags, so that an expected flag word fits on the line of its case.
// The words are compared whole, so an extra flag fails a case just as a missing one does.
constexpr u32 STOP = PROJECT_STOP, GRID = PROJECT_GRID, ITEM = PROJECT_ITEM, KILL = PROJECT_KILL,
              BEAM = PROJECT_BEAM, THRU = PROJECT_THRU, STAY = PROJECT_STAY, MANA = PROJECT_MANA_PATH,
              HIDE = PROJECT_HIDE;
constexpr int PY = 5, PX = 10;
// The target lies three rows and four columns from the player. Since the two offsets differ, a
// swapped row and column, or a fall back to the player's own grid, cannot pass by accident.
constexpr int TY = 8, TX = 14; // the location target

// The spells read their caster, target and duration from globals, so each test starts from the
// same known values on an open floor of 12 rows by 30 columns. TearDown clears the targeting and
// projection globals again, because a value left there would steer the next test's spells.
struct aimed_test : testing::Test {
    spell_level level{std::vector<std::string>(12, std::string(30, '.'))};
    void SetUp() override {
        shown_start();
        // The seed is fixed so that rolled damage and chance repeat from run to run.
        rand_seed_state(5);
        delay_factor = 0;
        player->py = PY;
        player->px = PX;
        player->lev = 20;
        player->mhp = player->chp = 500;
        target_who = 0;
        project_time = 0;
        project_effect_flags = 0;
    }
    void TearDown() override {
        target_who = 0;
        use_old_target = FALSE;
        project_time = 0; // the recorder, unlike the engine, leaves them set
        project_effect_flags = 0;
        shown_stop();
    }
};

// The cases fill this by position, so the order of the fields matters: radius, row, column, type,
// lowest and highest damage, flags. A spell with fixed damage gives the same number twice; a
// rolled one gives both ends, each included.
struct expected_projection {
    int rad, y, x, typ, dam_least, dam_most;
    u32 flg;
};

// One spell to cast and the single projection it should make. With target set, the location target
// is in force during the cast; otherwise there is none.
struct wrapper_case {
    const char* label;
    std::function<bool()> cast;
    bool target;
    expected_projection want;
};

// Casts each case against a recorder that catches the projection instead of letting it act on the
// level, then compares every recorded argument. The result of the cast itself is ignored here.
void check_wrappers(const std::vector<wrapper_case>& cases) {
    for (const wrapper_case& c : cases) {
        SCOPED_TRACE(c.label);
        // A target_who of -1 stands for a location target, read from target_row and target_col; 0
        // means no target. Row and column are filled in either way, so a spell that used them
        // without looking at target_who would be caught.
        target_who = c.target ? -1 : 0;
        target_row = TY;
        target_col = TX;
        // The recorder lives for one pass of the loop, so each case begins with an empty list of
        // calls.
        projection_recorder rec(projection_seam::spells);
        c.cast();
        // The element read next exists only if this holds. A failed ASSERT returns from this
        // helper at once, skipping the later cases and the reset at the end, which TearDown then
        // makes good.
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.who, 0);
        EXPECT_EQ(r.rad, c.want.rad);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.typ, c.want.typ);
        EXPECT_GE(r.dam, c.want.dam_least);
        EXPECT_LE(r.dam, c.want.dam_most);
        EXPECT_EQ(r.flg, c.want.flg);
    }
    target_who = 0;
}

// Without a target, a ball is aimed 99 grids along its direction: east from column 10 gives column
// 109, and north-east also gives row -94. The point need not be on the level, since it only fixes
// the line. Directions 0 and 5 have no offset, so without a target the ball bursts on the player's
// grid. Directed radii stop at 16, as 20 and 30 show, while a ball cast at a given grid keeps its
// 20.
TEST_F(aimed_test, area_wrappers_aim_far_and_spare_the_path_at_a_target) {
    // PROJECT_STOP makes the ball burst on the first monster in its path. With direction 5 and a
    // target set the flag must be missing, so those cases spell out their flags without it.
    const u32 ball = STOP | GRID | ITEM | KILL;
    check_wrappers({
        {"a ball east, its radius held to 16", [] { return fire_ball(GF_FIRE, 6, 30, 20); }, false,
         {16, PY, PX + 99, GF_FIRE, 30, 30, ball}},
        {"a ball north-east", [] { return fire_ball(GF_COLD, 9, 30, 2); }, false,
         {2, PY - 99, PX + 99, GF_COLD, 30, 30, ball}},
        {"a ball at the target passes the monsters on its way", [] { return fire_ball(GF_FIRE, 5, 30, 2); }, true,
         {2, TY, TX, GF_FIRE, 30, 30, GRID | ITEM | KILL}},
        {"direction 5 without a target: the player's own grid", [] { return fire_ball(GF_FIRE, 5, 30, 2); },
         false, {2, PY, PX, GF_FIRE, 30, 30, ball}},
        {"direction 0: the player's own grid", [] { return fire_ball(GF_FIRE, 0, 30, 2); }, false,
         {2, PY, PX, GF_FIRE, 30, 30, ball}},
        {"a cloud", [] { return fire_cloud(GF_POIS, 2, 12, 3, 7); }, false,
         {3, PY + 99, PX, GF_POIS, 12, 12, ball | STAY}},
        {"a cloud at the target", [] { return fire_cloud(GF_POIS, 5, 12, 30, 7); }, true,
         {16, TY, TX, GF_POIS, 12, 12, GRID | ITEM | KILL | STAY}},
        {"a wave", [] { return fire_wave(GF_WATER, 4, 12, 3, 7, 2); }, false,
         {3, PY, PX - 99, GF_WATER, 12, 12, ball | STAY}},
        {"a druid's ball", [] { return fire_druid_ball(GF_MANA, 6, 40, 2); }, false,
         {2, PY, PX + 99, GF_MANA, 40, 40, ball | MANA}},
        {"a ball with a beam's path", [] { return fire_ball_beam(GF_ACID, 6, 40, 2); }, false,
         {2, PY, PX + 99, GF_ACID, 40, 40, ball | BEAM}},
        {"a ball at a grid keeps its radius", [] { return fire_ball_at(3, 4, GF_FIRE, 20, 40); }, false,
         {20, 3, 4, GF_FIRE, 40, 40, ball}},
        {"the ball at a grid's copy", [] { return fire_ball_at_copy(3, 4, GF_FIRE, 20, 40); }, false,
         {20, 3, 4, GF_FIRE, 40, 40, ball}},
    });
}

TEST_F(aimed_test, a_lasting_ball_hands_its_duration_and_shape_to_the_projection) {
    projection_recorder rec(projection_seam::spells);
    // Neither start value can be mistaken for a result, so a callback that never ran would show up
    // as a failure.
    s32 time_seen = -1;
    u32 shape_seen = 0;
    // Duration and shape travel in globals, not in the arguments of the projection, so they have
    // to be read while the call is under way. The callback takes its copies at that moment.
    rec.act = [&](const recorded_projection&) {
        time_seen = project_time;
        shape_seen = project_effect_flags;
        return true;
    };
    // The last two arguments are the duration, 7, and the shape, 2; the checks below expect
    // exactly these in the globals. The wall of fire that follows must replace the 7 with its own
    // 9, which shows that no old duration is reused.
    EXPECT_TRUE(fire_wave(GF_WATER, 4, 12, 3, 7, 2));
    EXPECT_EQ(time_seen, 7);
    EXPECT_EQ(shape_seen, 2u);
    EXPECT_TRUE(fire_wall(GF_FIRE, 4, 12, 9));
    EXPECT_EQ(time_seen, 9);
}

// Unlike a ball, a bolt or beam is aimed at the grid beside the player, and PROJECT_THRU carries
// it on past that point. North from row 5 therefore records row 4. A target replaces the
// neighbouring grid, and the bolt keeps its STOP flag even then. Chances of 100 and 0 pin down
// both outcomes of the beam roll without depending on the seed.
TEST_F(aimed_test, line_wrappers_start_at_the_next_grid_and_carry_on) {
    const u32 bolt = STOP | KILL | THRU;
    check_wrappers({
        {"a bolt north", [] { return fire_bolt(GF_FIRE, 8, 25); }, false, {0, PY - 1, PX, GF_FIRE, 25, 25, bolt}},
        {"a bolt at the target", [] { return fire_bolt(GF_FIRE, 5, 25); }, true, {0, TY, TX, GF_FIRE, 25, 25, bolt}},
        {"a beam south-west", [] { return fire_beam(GF_ELEC, 1, 25); }, false,
         {0, PY + 1, PX - 1, GF_ELEC, 25, 25, BEAM | KILL | THRU}},
        {"a druid's bolt", [] { return fire_druid_bolt(GF_MANA, 6, 25); }, false,
         {0, PY, PX + 1, GF_MANA, 25, 25, bolt | MANA}},
        {"a druid's beam", [] { return fire_druid_beam(GF_MANA, 6, 25); }, false,
         {0, PY, PX + 1, GF_MANA, 25, 25, BEAM | KILL | THRU | MANA}},
        {"a wall of fire", [] { return fire_wall(GF_FIRE, 2, 25, 5); }, false,
         {0, PY + 1, PX, GF_FIRE, 25, 25, BEAM | GRID | KILL | STAY | THRU}},
        {"a beam by chance 100", [] { return fire_bolt_or_beam(100, GF_FIRE, 6, 25); }, false,
         {0, PY, PX + 1, GF_FIRE, 25, 25, BEAM | KILL | THRU}},
        {"a bolt by chance 0", [] { return fire_bolt_or_beam(0, GF_FIRE, 6, 25); }, false,
         {0, PY, PX + 1, GF_FIRE, 25, 25, bolt}},
    });
}

TEST_F(aimed_test, one_line_spells_fix_their_type_damage_and_shape) {
    // The two usual flag words: a bolt halts at the first monster, while a terrain beam runs on
    // and touches grids and items. Stone to mud and wizard lock add KILL because they affect
    // monsters as well; the door and trap beams do not.
    const u32 bolt = STOP | KILL | THRU, terrain = BEAM | GRID | ITEM | THRU;
    // East of the player at row 5, column 10 is row 5, column 11, the recorded grid for every row
    // of the table.
    const int y = PY, x = PX + 1; // all aimed east
    // Where damage is rolled, the row gives the whole span of the roll: 6 to 48 is the span of
    // 6d8, 21 to 50 that of 20 + d30, and 4 to 24 that of 4d6. One roll is checked per run, so the
    // bounds catch a wrong size of damage but not a wrong spread.
    check_wrappers({
        {"light line", [] { return lite_line(6); }, false, {0, y, x, GF_LITE_WEAK, 6, 48, BEAM | GRID | KILL | THRU}},
        {"drain life", [] { return drain_monster_life(6, 70); }, false, {0, y, x, GF_OLD_DRAIN, 70, 70, bolt}},
        {"stone to mud", [] { return wall_to_mud(6); }, false, {0, y, x, GF_KILL_WALL, 21, 50, terrain | KILL}},
        {"wizard lock", [] { return wizard_lock(6); }, false, {0, y, x, GF_JAM_DOOR, 21, 50, terrain | KILL}},
        {"destroy door", [] { return destroy_door(6); }, false, {0, y, x, GF_KILL_DOOR, 0, 0, terrain}},
        {"destroy trap", [] { return destroy_trap(6); }, false, {0, y, x, GF_KILL_TRAP, 0, 0, terrain}},
        {"heal", [] { return heal_monster(6); }, false, {0, y, x, GF_OLD_HEAL, 4, 24, bolt}},
        {"speed", [] { return speed_monster(6); }, false, {0, y, x, GF_OLD_SPEED, 20, 20, bolt}},
        {"slow", [] { return slow_monster(6); }, false, {0, y, x, GF_OLD_SLOW, 20, 20, bolt}},
        {"sleep", [] { return sleep_monster(6); }, false, {0, y, x, GF_OLD_SLEEP, 20, 20, bolt}},
        {"stasis", [] { return stasis_monster(6); }, false, {0, y, x, GF_STASIS, 20, 20, bolt}},
        {"confuse", [] { return confuse_monster(6, 33); }, false, {0, y, x, GF_OLD_CONF, 33, 33, bolt}},
        {"stun", [] { return stun_monster(6, 33); }, false, {0, y, x, GF_STUN, 33, 33, bolt}},
        {"polymorph", [] { return poly_monster(6); }, false, {0, y, x, GF_OLD_POLY, 20, 20, bolt}},
        {"clone", [] { return clone_monster(6); }, false, {0, y, x, GF_OLD_CLONE, 0, 0, bolt}},
        {"scare", [] { return fear_monster(6, 33); }, false, {0, y, x, GF_TURN_ALL, 33, 33, bolt}},
        {"death ray", [] { return death_ray_monster(6, 33); }, false, {0, y, x, GF_DEATH_RAY, 33, 33, bolt}},
        {"teleport other", [] { return teleport_monster(6); }, false,
         {0, y, x, GF_AWAY_ALL, 100, 100, BEAM | KILL | THRU}},
        {"charm", [] { return charm_monster(6, 33); }, false, {0, y, x, GF_CHARM, 33, 33, bolt}},
        {"star charm", [] { return star_charm_monster(6, 33); }, false, {0, y, x, GF_STAR_CHARM, 33, 33, bolt}},
        {"control undead", [] { return control_undead(6, 33); }, false,
         {0, y, x, GF_CONTROL_UNDEAD, 33, 33, bolt}},
        {"control animal", [] { return control_animal(6, 33); }, false,
         {0, y, x, GF_CONTROL_ANIMAL, 33, 33, bolt}},
    });
}

// These spells take no direction, so the functions themselves serve as the cast. Each is a radius
// of 1 around the player. The glyph alone lacks PROJECT_HIDE, and sleep acts on monsters where the
// others act on grids and items.
TEST_F(aimed_test, touches_centre_on_the_player) {
    const u32 terrain = GRID | ITEM;
    check_wrappers({
        {"doors", door_creation, false, {1, PY, PX, GF_MAKE_DOOR, 0, 0, terrain | HIDE}},
        {"traps", trap_creation, false, {1, PY, PX, GF_MAKE_TRAP, 0, 0, terrain | HIDE}},
        {"a glyph", glyph_creation, false, {1, PY, PX, GF_MAKE_GLYPH, 0, 0, terrain}},
        {"no doors", destroy_doors_touch, false, {1, PY, PX, GF_KILL_DOOR, 0, 0, terrain | HIDE}},
        {"no traps", destroy_traps_touch, false, {1, PY, PX, GF_KILL_TRAP, 0, 0, terrain | HIDE}},
        {"sleep", sleep_monsters_touch, false, {1, PY, PX, GF_OLD_SLEEP, 20, 20, KILL | HIDE}},
    });
}

// Held shut: a direction from a script beyond the keypad indexed past the direction tables.
TEST_F(aimed_test, a_direction_beyond_the_keypad_casts_nothing) {
    projection_recorder rec(projection_seam::spells);
    // The keypad directions run from 0 to 9, so -1 and 10 are the nearest values outside on either
    // side. The largest int catches a range test that does arithmetic on the direction first.
    for (int dir : {-1, 10, 0x7fffffff}) {
        SCOPED_TRACE(dir);
        EXPECT_FALSE(fire_ball(GF_FIRE, dir, 10, 2));
        EXPECT_FALSE(fire_wave(GF_FIRE, dir, 10, 2, 5, 3));
        EXPECT_FALSE(fire_bolt(GF_FIRE, dir, 10));
        EXPECT_FALSE(fire_wall(GF_FIRE, dir, 10, 5));
        EXPECT_FALSE(slow_monster(dir));
    }
    // Refusal has to come before anything is projected. A wave or wall that stored its duration
    // first and then refused would leave it for an unrelated spell, which the next two checks rule
    // out.
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(project_time, 0); // nothing left behind for the next projection
    EXPECT_EQ(project_effect_flags, 0u);
}

TEST_F(aimed_test, teleport_other_is_refused_by_a_fixed_continuum) {
    projection_recorder rec(projection_seam::spells);
    player->resist_continuum = TRUE;
    EXPECT_FALSE(teleport_monster(6));
    // The player record is global, so the flag is put back straight after the cast, ahead of the
    // checks.
    player->resist_continuum = FALSE;
    EXPECT_TRUE(rec.calls.empty());
    // The whole list is compared, so the refusal must be the only message shown.
    EXPECT_EQ(shown(), std::vector<std::string>{"The space-time continuum can't be disrupted."});
}

// The stone blast covers the caster's chosen grid and its eight neighbours, but the centre must
// end up as it began. Each case therefore gives the centre another terrain and looks at it and at
// one corner afterwards.
TEST_F(aimed_test, wall_of_stone_keeps_the_centre_as_it_was) {
    struct row {
        const char* label;
        int feat;
        int after;
    } cases[] = {
        {"granite stays granite", FEAT_WALL_EXTRA, FEAT_WALL_EXTRA},
        {"a floor is floor again", FEAT_FLOOR, FEAT_FLOOR},
        {"permanent rock stays", FEAT_PERM_SOLID, FEAT_PERM_SOLID},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        cave_set_feat(3, 3, c.feat);
        projection_recorder rec(projection_seam::spells);
        // As the grid pass would: granite over the whole blast.
        rec.act = [](const recorded_projection& r) {
            // Only floor turns to granite here, so a granite or permanent centre comes through the
            // blast untouched. The floor case is thus the one where wall_stone has to undo a
            // change.
            for (int y = r.y - 1; y <= r.y + 1; y++)
                for (int x = r.x - 1; x <= r.x + 1; x++)
                    if (cave_grid[y][x].feat == FEAT_FLOOR) cave_set_feat(y, x, FEAT_WALL_EXTRA);
            return true;
        };
        // The flags are cleared just before the cast, so the bits found afterwards must have been
        // raised during it.
        player->update = player->redraw = player->window = 0;
        EXPECT_TRUE(wall_stone(3, 3));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].rad, 1);
        EXPECT_EQ(rec.calls[0].typ, GF_STONE_WALL);
        EXPECT_EQ(rec.calls[0].flg, GRID | ITEM);
        EXPECT_EQ(cave_grid[3][3].feat, c.after);
        // The corner shows that only the centre is restored and that the ring of stone remains.
        EXPECT_EQ(cave_grid[2][2].feat, FEAT_WALL_EXTRA);
        EXPECT_EQ(player->update & (PU_VIEW | PU_MON_LITE | PU_FLOW | PU_MONSTERS),
                  u32(PU_VIEW | PU_MON_LITE | PU_FLOW | PU_MONSTERS));
        EXPECT_TRUE(player->redraw & PR_MAP);
        EXPECT_TRUE(player->window & PW_OVERHEAD);
        // All nine grids go back to floor. Otherwise the next case would start among the stone of
        // this one, and its corner check would prove nothing.
        for (int y = 2; y <= 4; y++)
            for (int x = 2; x <= 4; x++) cave_set_feat(y, x, FEAT_FLOOR);
    }
}

TEST_F(aimed_test, chaos_casts_one_of_its_types_in_one_of_its_shapes) {
    // The thirty types the spell may draw. A type added to the spell has to be added here too, or
    // the seeds that draw it will fail.
    const int chaos[] = {GF_ELEC,    GF_POIS,   GF_ACID,     GF_COLD,   GF_FIRE,   GF_MISSILE, GF_ARROW,
                         GF_PLASMA,  GF_HOLY_FIRE, GF_WATER, GF_LITE,   GF_DARK,   GF_FORCE,   GF_INERTIA,
                         GF_MANA,    GF_METEOR, GF_ICE,      GF_CHAOS,  GF_NETHER, GF_DISENCHANT,
                         GF_SHARDS,  GF_SOUND,  GF_NEXUS,    GF_CONFUSION, GF_TIME, GF_GRAVITY, GF_ROCKET,
                         GF_NUKE,    GF_HELL_FIRE, GF_DISINTEGRATE};
    // The aimed shape asks for a direction: the old target answers without a prompt.
    use_old_target = TRUE;
    target_who = -1;
    target_row = TY;
    target_col = TX;
    // Sixty seeds must show each of the three shapes at least once. The shape is recognised from
    // what was recorded: eight projections of 75 damage, one of 300 on the player, or one of 150
    // at the target. A change in how the spell draws its random numbers alters which seed gives
    // which shape, but should still leave all three seen.
    bool all_round = false, on_self = false, aimed = false;
    for (unsigned seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        projection_recorder rec(projection_seam::spells);
        invoke_chaos();
        ASSERT_FALSE(rec.calls.empty());
        int typ = rec.calls[0].typ;
        EXPECT_NE(std::find(std::begin(chaos), std::end(chaos), typ), std::end(chaos));
        // The type is drawn once per cast, so all eight projections of the all-round shape must
        // share it.
        for (const recorded_projection& r : rec.calls) EXPECT_EQ(r.typ, typ);
        if (rec.calls.size() == 8) {
            all_round = true;
            EXPECT_EQ(rec.calls[0].dam, 75);
        } else if (rec.calls[0].dam == 300) {
            on_self = true;
            EXPECT_EQ(rec.calls[0].rad, 8);
            EXPECT_EQ(rec.calls[0].y, PY);
            EXPECT_EQ(rec.calls[0].x, PX);
        } else {
            aimed = true;
            ASSERT_EQ(rec.calls.size(), 1u);
            EXPECT_EQ(rec.calls[0].dam, 150);
            EXPECT_EQ(rec.calls[0].y, TY);
            EXPECT_EQ(rec.calls[0].x, TX);
        }
    }
    EXPECT_TRUE(all_round);
    EXPECT_TRUE(on_self);
    EXPECT_TRUE(aimed);
}

// Held shut: the far end of a direction lies past the level's edge, and the projection refused it, so
// every spell cast north or south on a level shorter than 99 rows did nothing.
TEST_F(aimed_test, real_spells_aimed_past_the_edge_reach_along_their_line) {
    // From here on no recorder is installed, so the engine's own projection runs and must really
    // hurt a monster.
    int rat = monster_fixture::race("Cave rat");
    struct row {
        const char* label;
        std::function<bool()> cast;
        // The rat's grid, on the line of the spell and well inside the level: the ball north-west
        // aims at row -94, column -89, yet must hurt the rat at row 2, column 7.
        int my, mx;
    } cases[] = {
        {"a bolt south", [] { return fire_bolt(GF_MISSILE, 2, 30); }, PY + 4, PX},
        {"a ball north-west", [] { return fire_ball(GF_MISSILE, 7, 30, 1); }, PY - 3, PX - 3},
        {"a beam west", [] { return fire_beam(GF_MISSILE, 4, 30); }, PY, PX - 7},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        s16 m = level.monster(rat, c.my, c.mx);
        // A thousand hit points outlast a spell of 30 damage, so the rat stays alive and its
        // record can still be read after the cast.
        m_list[m].hp = m_list[m].maxhp = 1000;
        c.cast();
        EXPECT_LT(m_list[m].hp, 1000);
        // The rat is removed so that the next spell meets only the rat of its own case.
        delete_monster_idx(m);
    }
}

// A radius no ball could have (from a script, uncapped) is held by the projection's own limit.
TEST_F(aimed_test, a_ball_at_a_grid_with_a_huge_radius_stays_in_its_limits) {
    int rat = monster_fixture::race("Cave rat");
    // The rat stands 18 columns from the player, farther than the 16 at which directed balls are
    // held. It can be hurt only if the uncapped ball keeps a wider reach after the projection has
    // limited it.
    s16 m = level.monster(rat, 10, 28);
    m_list[m].hp = m_list[m].maxhp = 1000;
    fire_ball_at(PY, PX, GF_MISSILE, 0x7fffffff, 3000);
    EXPECT_LT(m_list[m].hp, 1000);
}

} // namespace
