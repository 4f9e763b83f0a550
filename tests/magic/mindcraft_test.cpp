// Mindcraft on a small room: each power at a few skills against what it does, the refusals, a
// cancelled aim, the failures and their backlash, the jumpgate, and casting past the mana pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "magic/project.h"
#include "magic/skill_powers.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

// Casts mindcraft powers through do_cmd_mindcraft with typed keys and checks mana, energy,
// messages and the change to the player or the cave. Where a power projects, a recorder keeps the
// call so that its radius, aim, damage and flags can be compared; the last test goes without one,
// so that the storm does real harm. Stat index 37 makes a power succeed and index 3 makes it
// nearly sure to fail, which lets the tests choose the branch. The player, the grids and
// level_flags2 are shared state, so tests put back what they alter.
const std::vector<std::string> room = {
    "####################", "#..................#", "#....@.............#",
    "#..................#", "#..................#", "####################",
};
// Row and column of the @ in the room; the grids expected below are counted from here.
constexpr int PY = 2, PX = 5;
constexpr u32 KILL = PROJECT_KILL, GRID = PROJECT_GRID, ITEM = PROJECT_ITEM;

struct mindcraft : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    int rat = monster_fixture::race("Cave rat");
    void SetUp() override {
        shown_start();
        rand_seed_state(3);
        delay_factor = 0;
        // Puts the map panel at the level's corner, where the whole room fits, for the tests that
        // move a cursor over the map.
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        player->lev = 30;
        player->mhp = player->chp = 500;
        player->msp = player->csp = 200;
        energy_use = 0;
        level_flags2 = 0;
    }
    void TearDown() override {
        level_flags2 = 0;
        shown_stop();
    }
    // Stat index 37 never fails a power; index 3 fails it nineteen times in twenty.
    int stat_index = 37;
    static void steady_stats(int index) {
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = s16(index);
    }
    // The pending work the powers ask for recomputes the mana pool from a world without one: each cast
    // starts from the pool the test gives.
    void cast(int skill, const std::string& keys) {
        // Only the maximum is set here. csp stays as the test left it, so a test can start from a
        // full, short or empty pool and then read the exact cost.
        player->msp = 200;
        steady_stats(stat_index);
        skills.set(SKILL_MINDCRAFT, skill);
        energy_use = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_mindcraft();
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

// Dice are checked by their range: Pulverise at skill 30 rolls between 14 and 14 * 8 = 112, while
// powers of fixed damage have equal least and most. A flg of 0 in a row means the flags are not
// compared.
TEST_F(mindcraft, the_projecting_powers_by_skill) {
    struct projecting_case {
        const char* label;
        int skill;
        const char* keys;
        int cost;
        recorded_projection want; // dam is the least damage; the most is below
        int dam_most;
    };
    // An aim by direction key gives a point 99 columns away, far beyond the 20-column room, rather
    // than the grid where the projection will stop.
    const int far_y = PY, far_x = PX + 99;
    const projecting_case cases[] = {
        {"Pulverise at 30: radius 2", 30, "f6", 7, {0, 2, far_y, far_x, 14, GF_SOUND, 0}, 14 * 8},
        {"Pulverise at 20: radius 0", 20, "f6", 7, {0, 0, far_y, far_x, 11, GF_SOUND, 0}, 11 * 8},
        {"Domination below 30: a ball", 20, "e6", 7, {0, 0, far_y, far_x, 20, GF_DOMINATION, 0}, 20},
        {"Mind Wave below 25: around the player", 20, "i", 10, {0, 4, PY, PX, 30, GF_PSI, KILL}, 30},
        {"Telekinetic Wave at 40", 40, "l", 20, {0, 7, PY, PX, 160, GF_TELEKINESIS, GRID | ITEM | KILL}, 160},
        {"Telekinetic Wave at 30", 30, "l", 20, {0, 6, PY, PX, 90, GF_TELEKINESIS, GRID | ITEM | KILL}, 90},
        {"Psychic Drain at 35", 35, "k6", 10, {0, 1, far_y, far_x, 17, GF_PSI_DRAIN, 0}, 17 * 6},
    };
    for (const projecting_case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new recorder for each row starts with an empty list, so the count of one belongs to
        // this cast.
        projection_recorder rec(projection_seam::spells);
        player->csp = 200;
        cast(c.skill, c.keys);
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.who, 0);
        EXPECT_EQ(r.rad, c.want.rad);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.typ, c.want.typ);
        EXPECT_GE(r.dam, c.want.dam);
        EXPECT_LE(r.dam, c.dam_most);
        if (c.want.flg) {
            EXPECT_EQ(r.flg, c.want.flg);
        }
        EXPECT_EQ(energy_use, 100);
        EXPECT_EQ(player->csp, 200 - c.cost);
    }
}

TEST_F(mindcraft, neural_blast_is_a_beam_or_a_ball_by_draw) {
    // The same cast is repeated under new seeds until both shapes have come up, at most 39 times;
    // PROJECT_BEAM in the flags tells them apart.
    bool beam = false, ball = false;
    for (int seed = 1; seed < 40 && !(beam && ball); seed++) {
        rand_seed_state(seed);
        projection_recorder rec(projection_seam::spells);
        cast(10, "b6");
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.typ, GF_PSI);
        EXPECT_EQ(r.rad, 0);
        EXPECT_GE(r.dam, 5); // 5d3
        EXPECT_LE(r.dam, 15);
        (r.flg & PROJECT_BEAM ? beam : ball) = true;
    }
    EXPECT_TRUE(beam);
    EXPECT_TRUE(ball);
}

// The shield and the five resistances last exactly the skill's 40 turns. The "j" power has a drawn
// length, so just its least value, 11, is checked; it cures fear at skill 30 and adds shero at 40
// but not at 30.
TEST_F(mindcraft, the_powers_on_the_player) {
    player->csp = 200;
    cast(40, "g");
    EXPECT_EQ(player->shield, 40);
    for (s16 v : {player->oppose_acid, player->oppose_fire, player->oppose_cold, player->oppose_elec,
                  player->oppose_pois})
        EXPECT_EQ(v, 40);
    player->afraid = 5;
    player->csp = 200;
    cast(30, "j");
    EXPECT_EQ(player->afraid, 0);
    EXPECT_GE(player->hero, 11);
    EXPECT_GE(player->fast, 11);
    EXPECT_EQ(player->shero, 0);
    player->csp = 200;
    cast(40, "j");
    EXPECT_GE(player->shero, 11);
}

// The first three rows type no keys because the command stops before its menu. The other two back
// out, once at the menu and once at the aim after choosing "b". Mana is not refilled between rows,
// so a cost taken in one would show in those after it.
TEST_F(mindcraft, refusals_and_a_cancelled_aim_cost_nothing) {
    struct refusal_case {
        const char* label;
        byte antimagic;
        s8 anti_magic;
        s16 confused;
        const char* keys;
        const char* said;
    };
    const refusal_case cases[] = {
        {"an anti-magic field", 10, 0, 0, "", "Your anti-magic field disrupts any magic attempts."},
        {"an anti-magic shell", 0, 1, 0, "", "Your anti-magic shell disrupts any magic attempts."},
        {"confusion", 0, 0, 3, "", "You are too confused!"},
        {"escape from the menu", 0, 0, 0, "{Escape}", nullptr},
        {"escape from the aim", 0, 0, 0, "b{Escape}", nullptr},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        projection_recorder rec(projection_seam::spells);
        player->antimagic = c.antimagic;
        player->anti_magic = c.anti_magic;
        player->confused = c.confused;
        cast(30, c.keys);
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(energy_use, 0);
        EXPECT_EQ(player->csp, 200);
        if (c.said) {
            EXPECT_TRUE(said(c.said));
        }
    }
    // TearDown leaves these three alone, and any of them would refuse the casts of a later test.
    player->antimagic = 0;
    player->anti_magic = 0;
    player->confused = 0;
}

// Unlike the refusals above, the level's ban is met after the power is under way, so the turn and
// 2 mana are spent though no gate opens.
TEST_F(mindcraft, minor_displacement_on_a_level_without_teleportation_still_costs) {
    level_flags2 = DF2_NO_TELEPORT;
    cast(30, "c");
    EXPECT_TRUE(said("Not on special levels!"));
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(player->csp, 198);
    EXPECT_EQ(cave_grid[PY][PX].feat, FEAT_FLOOR);
}

// Three steps east and a space choose the far grid. Each gate's special holds the other's place as
// row * 256 + column: 2 * 256 + 8 = 520 at the player, 2 * 256 + 5 = 517 at the far end.
TEST_F(mindcraft, the_jumpgate_opens_a_pair_of_gates) {
    player->energy = 500;
    cast(30, "c666{Space}");
    ASSERT_EQ(cave_grid[PY][PX].feat, FEAT_BETWEEN);
    EXPECT_EQ(cave_grid[PY][PX + 3].feat, FEAT_BETWEEN);
    EXPECT_EQ(cave_grid[PY][PX].special, PY * 256 + PX + 3);
    EXPECT_EQ(cave_grid[PY][PX + 3].special, PY * 256 + PX);
    EXPECT_EQ(player->energy, 500 - 30);
}

// Each chosen grid is unfit for its own reason, so the far gate must open somewhere else. The miss
// costs 100 energy on top of the usual 30, leaving 370.
TEST_F(mindcraft, a_jumpgate_to_an_unsound_grid_lands_at_random) {
    struct unsound_case {
        const char* label;
        const char* keys;
        int y, x;
    };
    const unsound_case cases[] = {
        {"the player's own grid", "c{Space}", PY, PX},
        {"a vault grid", "c66{Space}", PY, PX + 2},
        {"a monster", "c6{Space}", PY, PX + 1},
        {"a wall", "c44{Space}", PY, PX - 2},
    };
    cave_info_add(PY, PX + 2, CAVE_ICKY);
    cave_set_feat(PY, PX - 2, FEAT_WALL_EXTRA);
    level.monster(rat, PY, PX + 1);
    for (const unsound_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        // The last row's gate still stands under the player and must be floor again before a new
        // one opens.
        cave_set_feat(PY, PX, FEAT_FLOOR);
        player->energy = 500;
        cast(30, c.keys);
        EXPECT_TRUE(said("You fail to exit the void correctly!"));
        EXPECT_EQ(player->energy, 500 - 30 - 100);
        ASSERT_EQ(cave_grid[PY][PX].feat, FEAT_BETWEEN);
        // Splits the gate's special back into row and column: 517 gives row 517 / 256 = 2 and
        // column 517 % 256 = 5.
        const int to = cave_grid[PY][PX].special;
        EXPECT_NE(to, c.y * 256 + c.x);
        EXPECT_EQ(cave_grid[to / 256][to % 256].feat, FEAT_BETWEEN);
        // Takes the far gate away too, so that it cannot stand in the way of the next row.
        cave_set_feat(to / 256, to % 256, FEAT_FLOOR);
    }
}

// The space alone picks the player's own grid, which is refused, so the power falls back on a
// random spot. With none to be found the player's grid has to stay floor, yet the turn is spent.
TEST_F(mindcraft, a_jumpgate_with_nowhere_to_land_opens_no_gate) {
    // Walled in on every side: the random spot near the player finds nothing.
    for (int y = 1; y <= 4; y++)
        for (int x = 1; x <= 18; x++)
            if (y != PY || x != PX) cave_set_feat(y, x, FEAT_WALL_EXTRA);
    cast(30, "c{Space}");
    EXPECT_TRUE(said("You fail to exit the void correctly!"));
    EXPECT_EQ(cave_grid[PY][PX].feat, FEAT_FLOOR);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(mindcraft, casting_past_the_pool) {
    // Power "a" costs 1, so a pool of 1 is just enough: it drops to 0 with no faint.
    player->csp = 1;
    cast(10, "a");
    EXPECT_TRUE(shown().empty() || !said("You do not have enough mana to use this power."));
    EXPECT_EQ(player->csp, 0);
    EXPECT_EQ(player->paralyzed, 0);

    shown_clear();
    player->csp = 0;
    // The "n" declines to cast without the mana, and no turn is used.
    cast(10, "bn");
    EXPECT_TRUE(said("You do not have enough mana to use this power."));
    EXPECT_EQ(energy_use, 0);

    bool damaged = false;
    for (int seed = 1; seed < 60 && !damaged; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        shown_clear();
        player->csp = 2;
        // A fraction other than 0 shows that fainting clears it along with the whole points.
        player->csp_frac = 77;
        player->paralyzed = 0;
        // Restored for each seed, so that a drop below 118 comes from this cast.
        player->stat_cur[A_WIS] = player->stat_max[A_WIS] = 18 + 100;
        // The power costs 7 and the pool holds 2, so the "y" overspends by 5. Paralysis is then 1
        // plus a draw of 1 to 5 * 5, which gives 2..26.
        cast(30, "fy6");
        EXPECT_TRUE(said("You faint from the effort!"));
        EXPECT_EQ(player->csp, 0);
        EXPECT_EQ(player->csp_frac, 0);
        EXPECT_GE(player->paralyzed, 2);
        EXPECT_LE(player->paralyzed, 1 + 5 * 5);
        if (said("You have damaged your mind!")) {
            damaged = true;
            EXPECT_LT(player->stat_cur[A_WIS], 18 + 100);
        }
    }
    EXPECT_TRUE(damaged);
}

// A failure draws one of several backlashes, so seeds are tried until the storm, the visions and
// the blank mind have all been seen.
TEST_F(mindcraft, failures_backlash_by_draw) {
    stat_index = 3;
    struct backlash_seen {
        bool blank = false, visions = false, addled = false, stunned = false, storm = false;
    } seen;
    for (int seed = 1; seed < 400 && !(seen.storm && seen.visions && seen.blank); seed++) {
        rand_seed_state(seed);
        shown_clear();
        // Cleared for each seed, so that an effect seen afterwards comes from this cast.
        player->image = player->confused = player->stun = 0;
        player->csp = 200;
        projection_recorder rec(projection_seam::spells);
        cast(30, "a");
        // One cast in twenty still succeeds and has no backlash to look at.
        if (!said("You failed to concentrate hard enough!")) continue;
        EXPECT_EQ(energy_use, 100);
        seen.blank |= said("Oh, no! Your mind has gone blank!");
        seen.visions |= player->image > 0;
        seen.addled |= player->confused > 0;
        seen.stunned |= player->stun > 0;
        if (!said("Your mind unleashes its power in an uncontrollable storm!")) continue;
        seen.storm = true;
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        // The storm is the player's own: no monster's slot is its source.
        EXPECT_LT(r.who, 0);
        EXPECT_EQ(r.rad, 5);
        EXPECT_EQ(r.dam, 60);
        EXPECT_EQ(r.typ, GF_MANA);
        EXPECT_EQ(r.flg, PROJECT_JUMP | KILL | GRID | ITEM);
        // The storm drains 90 on top of the power's own cost of 1, leaving 109.
        EXPECT_EQ(player->csp, 200 - 30 * 3 - 1);
    }
    EXPECT_TRUE(seen.blank);
    EXPECT_TRUE(seen.visions);
    EXPECT_TRUE(seen.addled);
    EXPECT_TRUE(seen.stunned);
    EXPECT_TRUE(seen.storm);
}

// The storm once named monster slot 1 as its source: it spared that monster and missed the player.
TEST_F(mindcraft, the_storm_strikes_the_player_and_every_monster_near) {
    stat_index = 3;
    const s16 first = level.monster(rat, PY, PX + 1);
    // The first monster placed must take slot 1, the slot this case is about.
    ASSERT_EQ(first, 1);
    // With so many hit points the rat outlives the storm, and its record can still be read.
    m_list[first].hp = m_list[first].maxhp = 10000;
    bool storm = false;
    for (int seed = 1; seed < 400 && !storm; seed++) {
        rand_seed_state(seed);
        shown_clear();
        player->image = player->confused = player->stun = 0;
        // Both are healed before each cast, so the losses checked at the end come from the cast
        // that raised the storm.
        player->chp = player->mhp = 500;
        m_list[first].hp = 10000;
        player->csp = 200;
        cast(30, "a");
        storm = said("Your mind unleashes its power in an uncontrollable storm!");
    }
    ASSERT_TRUE(storm);
    EXPECT_LT(player->chp, 500);
    EXPECT_LT(m_list[first].hp, 10000);
}

} // namespace
