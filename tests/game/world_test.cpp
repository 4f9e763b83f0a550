// The world step on fixture levels: when it acts, regeneration and digestion figures, the order of the
// timed counters, day and night, the recall, lasting-effect sectors and the guards of the random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/lasting_effects.h"
#include "cave/level_state.h"
#include "game/game_state.h"
#include "game/savefile.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/world.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"
#include "support/cave_fixture.h"
#include "support/shown_messages.h"

namespace {

// Calls process_world on a 20 by 20 level of floor inside permanent rock, with the character at
// its centre, and reads the result from the player record, the grids, the effects and the shown
// messages. SetUp swaps in small dungeon tables and TearDown puts the old ones back, while tests
// move the turn by hand. This value is a multiple of 10, so the step acts, but not of 100, so
// ordinary digestion stays out of the figures.
constexpr s32 quiet_turn = 1000010; // no day, night, calendar, loan or bounty falls on it

struct world : testing::Test {
    cave_fixture cave;
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(3);
    std::vector<s16> depths = std::vector<s16>(3);
    dungeon_info_type* saved_d_info = nullptr;
    u16 saved_max_d = 0;
    s16* saved_max_dlv = nullptr;
    void SetUp() override {
        shown_start();
        saved_d_info = d_info;
        saved_max_d = max_d_idx;
        saved_max_dlv = max_dlv;
        d_info = dungeons.data();
        max_d_idx = 3;
        max_dlv = depths.data();
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                cave_set_feat(y, x, (y == 0 || x == 0 || y == 19 || x == 19) ? FEAT_PERM_SOLID : FEAT_FLOOR);
        cur_hgt = cur_wid = 20;
        // Only the floor feature is given this flag; the nightfall test relies on it to tell the
        // inner grids from the border.
        cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        // The wipe comes before the values below, which describe a healthy level 10 character at
        // normal speed; tests change only the fields they need.
        player_record_wipe();
        player->py = player->px = 10;
        player->lev = 10;
        player->mhp = player->chp = 100;
        player->food = 5000;
        player->pspeed = 110;
        player->stat_ind[A_CON] = 10;
        dun_level = 1;
        current_dungeon_idx = 1;
        level_flags1 = level_flags2 = 0;
        turn = quiet_turn;
        game_in_progress = TRUE;
        disturb_state = FALSE;
    }
    void TearDown() override {
        d_info = saved_d_info;
        max_d_idx = saved_max_d;
        max_dlv = saved_max_dlv;
        // The effects are global and would outlive the test, so a wave left by a failed case is
        // removed here.
        for (effect_type& e : effects)
            e = effect_type{};
        game_in_progress = player_dead = FALSE;
        left_by_recall = FALSE;
        dun_level = 0;
        current_dungeon_idx = 0;
        player_record_wipe();
        shown_stop();
    }
};

TEST_F(world, nothing_happens_between_tenth_turns) {
    player->poisoned = 5;
    // 1000013 is not a multiple of 10, so the poison neither hurts nor wears off; the same state
    // is then stepped at 1000010, where it does both.
    turn = quiet_turn + 3;
    process_world();
    EXPECT_EQ(player->poisoned, 5);
    EXPECT_EQ(player->chp, 100);
    turn = quiet_turn;
    process_world();
    EXPECT_LT(player->poisoned, 5);
    EXPECT_EQ(player->chp, 99) << "poison hurts one point";
}

// Hit points in 16.16 fixed point: (mhp × rate + 1442) / 65536 a step, the fraction carried.
TEST_F(world, hit_point_regeneration_figures) {
    player->mhp = 100;
    player->chp = 50;
    player->chp_frac = 0;
    // Each step adds 100 × 197 + 1442 = 21142 to the fraction. Three steps reach 63426, still
    // under 65536; the fourth makes 84568, which gives one hit point and leaves 19032.
    struct step_case {
        int chp;
        int frac;
    } steps[] = {{50, 21142}, {50, 42284}, {50, 63426}, {51, 19032}};
    for (const step_case& s : steps) {
        regenerate_hp(197);
        EXPECT_EQ(player->chp, s.chp);
        EXPECT_EQ(player->chp_frac, s.frac);
    }
    player->chp = 99;
    player->chp_frac = 60000;
    // 100 × 19700 + 1442 is worth 30 whole points, far more than the one missing, so the total is
    // cut to the maximum and the fraction is dropped with the excess.
    regenerate_hp(197 * 100);
    EXPECT_EQ(player->chp, 100) << "never past the maximum";
    EXPECT_EQ(player->chp_frac, 0);
    player->necro_flags = NECRO_UNDEAD;
    player->chp = 50;
    regenerate_hp(197 * 100);
    EXPECT_EQ(player->chp, 50) << "the undead form does not heal";
}

TEST_F(world, mana_regeneration_counts_intelligence) {
    player->msp = 100;
    player->csp = 0;
    player->stat_ind[A_INT] = 16; // 30 from the table
    // Called directly, without the world step, so nothing else touches the mana. The sum stays
    // below 65536, and the whole gain is therefore left in the fraction.
    regenerate_mana(197);
    // 100 × (197 + 90) + 524 = 29224
    EXPECT_EQ(player->csp, 0);
    EXPECT_EQ(player->csp_frac, 29224);
}

TEST_F(world, digestion_per_hundred_turns) {
    // Speed 110 eats 20 and speed 120 eats 40, while slow digestion halves the 20 to 10. At speed
    // 0 with slow digestion the loss is still 1, so digestion never stops altogether.
    struct food_case {
        int speed;
        bool slow_digest;
        int eaten;
    } cases[] = {{110, false, 20}, {110, true, 10}, {0, true, 1}, {120, false, 40}};
    for (const food_case& c : cases) {
        player->pspeed = s16(c.speed);
        player->slow_digest = c.slow_digest;
        player->food = 5000;
        turn = 1000100;
        process_world();
        EXPECT_EQ(player->food, 5000 - c.eaten) << c.speed << " " << c.slow_digest;
        player->food = 5000;
        // Still a multiple of 10, so the step itself runs; only the digestion is skipped.
        turn = 1000110;
        process_world();
        EXPECT_EQ(player->food, 5000) << "only every hundredth turn";
    }
    player->food = 16000;
    // Not a hundredth turn, so the loss of 100 can't come from ordinary digestion.
    turn = quiet_turn;
    process_world();
    EXPECT_EQ(player->food, 15900) << "a gorged character loses 100 every step";
}

// Every running counter at 1 ends in this step, each through its setter, in the fixed order.
TEST_F(world, timed_counters_end_in_their_order) {
    // Sixteen counters are set, matching the sixteen messages below. Fast and slow run together on
    // purpose: each must end with its own message, haste first.
    player->image = player->holy = player->walk_water = player->tim_regen = 1;
    player->tim_reflect = player->tim_fly = player->blind = player->confused = 1;
    player->afraid = player->fast = player->slow = player->hero = player->blessed = 1;
    player->oppose_acid = player->oppose_nex = player->tim_mental_barrier = 1;
    player->stat_ind[A_CON] = 0;
    process_world();
    // The whole list is compared, so a missing, extra or swapped message fails the test. The order
    // is that of the world step, not that of the assignments above.
    std::vector<std::string> expected = {
        "You can see clearly again.",
        "The holy aura vanishes.",
        "You are no longer insubmersible.",
        "Your body regeneration abilities becomes normal again.",
        "You stop reflecting.",
        "You are suddenly a lot heavier.",
        "You can see again.",
        "You feel less confused now.",
        "You feel bolder now.",
        "You feel yourself slow down.",
        "You feel yourself speed up.",
        "The heroism wears off.",
        "The prayer has expired.",
        "You feel less resistant to acid.",
        "You are no longer protected against the strange forces of nexus.",
        "Your mind is no longer especially strong.",
    };
    EXPECT_EQ(shown(), expected);
}

TEST_F(world, recovery_and_bleeding) {
    player->stat_ind[A_CON] = 20; // recovery 3 + 1
    // With a recovery of 4 a cut of 50 falls to 46, 150 to 146 and 300 to 296, while the damage
    // grows with the depth of the cut. A cut of 1500 is too deep to close and stays as it is.
    struct cut_case {
        int cut;
        int after;
        int hurt;
    } cases[] = {{50, 46, 1}, {150, 146, 2}, {300, 296, 3}, {1500, 1500, 3}};
    for (const cut_case& c : cases) {
        player->cut = s16(c.cut);
        player->chp = 100;
        process_world();
        EXPECT_EQ(player->cut, c.after) << c.cut;
        EXPECT_EQ(player->chp, 100 - c.hurt) << c.cut;
    }
}

TEST_F(world, day_and_night_in_the_town) {
    dun_level = 0;
    current_dungeon_idx = 0;
    // A day is 115200 turns, so this is an exact day boundary and the sun rises; half a day later,
    // 57600 turns on, it sets.
    turn = 115200 * 20;
    process_world();
    EXPECT_EQ(shown().front(), "The sun has risen.");
    EXPECT_TRUE(cave_grid[5][5].info & CAVE_GLOW);
    // Sunrise lights the border too, and the check after nightfall needs this: the wall must keep
    // the light it got here.
    EXPECT_TRUE(cave_grid[0][0].info & CAVE_GLOW);

    shown_clear();
    turn = 115200 * 20 + 57600;
    process_world();
    EXPECT_EQ(shown().front(), "The sun has fallen.");
    EXPECT_FALSE(cave_grid[5][5].info & CAVE_GLOW) << "floors go dark";
    EXPECT_TRUE(cave_grid[0][0].info & CAVE_GLOW) << "walls are not floors";
}

TEST_F(world, the_recall_counts_down_and_jumps) {
    dun_level = 3;
    // The first step only counts from 2 to 1; the jump belongs to the step that reaches 0. The
    // dungeon left is remembered, for the way down below.
    player->word_recall = 2;
    process_world();
    EXPECT_EQ(player->word_recall, 1);
    EXPECT_FALSE(player->leaving);
    process_world();
    EXPECT_EQ(player->word_recall, 0);
    EXPECT_EQ(dun_level, 0);
    EXPECT_TRUE(player->leaving);
    EXPECT_TRUE(left_by_recall);
    EXPECT_EQ(player->recall_dungeon, 1);

    // Down again from the town: to the deepest level reached, and never above level 1.
    for (s16 deepest : {s16(0), s16(4)}) {
        // Puts the character back in the town for each depth. A deepest level of 0 still lands on
        // level 1, and 4 lands on level 4; leaving is cleared by hand because the jump before set
        // it.
        dun_level = 0;
        player->leaving = FALSE;
        depths[1] = deepest;
        player->word_recall = 1;
        process_world();
        EXPECT_EQ(dun_level, std::max<s16>(1, deepest));
        EXPECT_EQ(current_dungeon_idx, 1);
    }
}

TEST_F(world, places_the_recall_cannot_work) {
    // Each case has one obstacle and leaves the others neutral, so the single message expected
    // shows which one stopped the recall. A dungeon of -1 in the table stands for DUNGEON_DEATH.
    struct block_case {
        u32 flags2;
        bool astral;
        int dungeon;
        const char* said;
    } cases[] = {
        {DF2_NO_RECALL_OUT, false, 1, "You cannot reacll from here."},
        {0, true, 1, "As an astral being you can't recall."},
        {0, false, -1, "You are fated to die here, FIGHT for your life!"},
    };
    for (const block_case& c : cases) {
        shown_clear();
        level_flags2 = c.flags2;
        player->astral = c.astral;
        current_dungeon_idx = s16(c.dungeon < 0 ? DUNGEON_DEATH : c.dungeon);
        // The recall is cancelled at once: the counter goes from 5 straight to 0 and doesn't run
        // down.
        player->word_recall = 5;
        process_world();
        EXPECT_EQ(player->word_recall, 0);
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
    }
}

TEST_F(world, the_recall_autosaves_once_on_its_last_turn) {
    // The save itself is the savefile tests' business: here it is refused before anything is written.
    savefile_fault_hook = [](const char*) { return EROFS; };
    autosave_l = TRUE;
    dun_level = 2;
    player->word_recall = 3;
    int saves = 0;
    // Three steps take the counter from 3 to 0. Clearing the messages before each step keeps one
    // autosave from being counted again in the next.
    for (int i = 0; i < 3; i++) {
        shown_clear();
        process_world();
        for (const std::string& s : shown())
            saves += s == "Autosaving the game...";
    }
    // TearDown doesn't reset these two globals, so the test must do it before it ends.
    autosave_l = FALSE;
    savefile_fault_hook = nullptr;
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dun_level, 0);
}

// A wave moving in each direction marks exactly its sector of the ring at its radius (4 after four steps);
// grids nearer the centre than radius - 1 are let go.
TEST_F(world, wave_sectors) {
    // The four flags tell which of the grids straight north, south, east and west of the centre
    // must be marked. A diagonal direction marks both of its neighbours, as north and east for
    // EFF_DIR9, and no direction at all gives the full ring.
    struct sector_case {
        u32 dir;
        bool north, south, east, west;
    } cases[] = {
        {EFF_DIR8, true, false, false, false}, {EFF_DIR2, false, true, false, false},
        {EFF_DIR6, false, false, true, false}, {EFF_DIR4, false, false, false, true},
        {EFF_DIR9, true, false, true, false},  {EFF_DIR7, true, false, false, true},
        {EFF_DIR1, false, true, false, true},  {EFF_DIR3, false, true, true, false},
        {0, true, true, true, true},
    };
    for (const sector_case& c : cases) {
        // The marks of the case before would pass for this one's, so the grids are emptied first.
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                cave_grid[y][x].effect = 0;
        // The wave starts at row 10, column 10 with radius 0 and sits in slot 1, the number that
        // its grids then carry.
        effects[1] = effect_type{10, 0, 0, 10, 10, 0, EFF_WAVE | c.dir};
        for (int i = 0; i < 4; i++) {
            process_world();
            // Steps of 10 keep the turn on a multiple of 10, so the wave grows by one in each pass
            // and reaches radius 4.
            turn += 10;
        }
        SCOPED_TRACE(testing::Message() << "direction flag " << c.dir);
        EXPECT_EQ(effects[1].rad, 4);
        // At radius 4 the probes lie four grids from the centre, at rows 6 and 14 and columns 14
        // and 6. The grids checked last are only one away, below radius - 1 = 3, and so must be
        // released.
        EXPECT_EQ(cave_grid[6][10].effect == 1, c.north);
        EXPECT_EQ(cave_grid[14][10].effect == 1, c.south);
        EXPECT_EQ(cave_grid[10][14].effect == 1, c.east);
        EXPECT_EQ(cave_grid[10][6].effect == 1, c.west);
        EXPECT_NE(cave_grid[9][10].effect, 1) << "the inside of a moving wave is let go";
        EXPECT_NE(cave_grid[11][10].effect, 1);
        effects[1] = effect_type{};
    }
}

// The random draws whose range could be empty are not made: a dungeon with no chance of new monsters,
// a thunder aura with no monster on the level.
TEST_F(world, draws_over_nothing_are_not_made) {
    dungeons[1].max_m_alloc_chance = 0;
    // Monster indices start at 1, so a limit of 1 means an empty list. The aura must still count
    // down from 3 to 2 without striking.
    m_max = 1;
    player->tim_thunder = 3;
    process_world();
    EXPECT_EQ(player->tim_thunder, 2);
    for (const std::string& s : shown())
        EXPECT_EQ(s.find("Lightning strikes"), std::string::npos);
}

// The end of the Straight Road cures the walker once and fades; the rest of the road hurts.
TEST_F(world, the_straight_road) {
    // This is the grid the character stands on, which is the one that the step looks at.
    cave_set_feat(10, 10, FEAT_PATTERN_END);
    player->poisoned = 10;
    player->blind = 10;
    player->chp = 40;
    process_world();
    EXPECT_EQ(player->poisoned, 0);
    EXPECT_EQ(player->blind, 0);
    EXPECT_EQ(player->chp, 100);
    EXPECT_EQ(cave_grid[10][10].feat, FEAT_PATTERN_OLD);
    std::vector<std::string> said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), "This section of the Straight Road looks less powerful."),
              said.end());

    // Nothing is left to heal, so this step shows that the faded end does no harm either.
    player->chp = 100;
    process_world();
    EXPECT_EQ(player->chp, 100) << "the faded end does nothing";

    cave_set_feat(10, 10, FEAT_PATTERN_1);
    process_world();
    // The loss of 1 to 3 leaves 97 to 99; the upper limit of 99 also shows that no point was won
    // back in the same step.
    EXPECT_GE(player->chp, 97);
    EXPECT_LE(player->chp, 99) << "a road grid hurts 1d3 and stops regeneration";
    cave_set_feat(10, 10, FEAT_PATTERN_XTRA2);
    player->chp = 100;
    player->invuln = 5;
    process_world();
    EXPECT_EQ(player->chp, 100) << "the invulnerable walk it unharmed";
}

// A fuelled light burns down; a blind player's light never goes out.
TEST_F(world, light_fuel) {
    // A reference into the inventory itself, so the fuel burnt by the step is seen here without
    // reading the slot again.
    object_type& light = player->inventory_real[INVEN_LITE];
    light.k_idx = 1;
    light.tval = TV_LITE;
    light.number = 1;
    light.art_flags4 = TR4_FUEL_LITE;
    light.timeout = 2;
    // Three blind steps take the fuel from 2 to 1 and no further. Once sight returns, the next
    // step burns the last unit and the light goes out.
    player->blind = 100;
    process_world();
    process_world();
    process_world();
    EXPECT_EQ(light.timeout, 1);
    player->blind = 0;
    shown_clear();
    process_world();
    EXPECT_EQ(light.timeout, 0);
    std::vector<std::string> said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), "Your light has gone out!"), said.end());
}

TEST_F(world, the_undead_form_wears_the_body_down) {
    player->necro_flags = NECRO_UNDEAD;
    player->chp = 0;
    // A running counter would normally fall in each step; finding it still at 5 shows that the
    // step ended with the death.
    player->walk_water = 5;
    process_world();
    EXPECT_TRUE(player_dead);
    EXPECT_TRUE(player->leaving);
    EXPECT_STREQ(died_from, "being undead too long");
    EXPECT_EQ(player->walk_water, 5) << "nothing more happens in the step";
}

} // namespace
