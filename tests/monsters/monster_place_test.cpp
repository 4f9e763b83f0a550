// Monster placement: every refusal leaving no trace, the new record, packs, escorts, hordes, random
// placement and objects handed to monsters.
#include <gtest/gtest.h>

#include <functional>

#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/turn_globals.h"
#include "game/game_state.h"
#include "gamedata/game_modules.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Each test gets an open floor with the player at (20, 100), away from the grids most tests use.
// world is declared first because members are built in order, and the race lookups below it need
// the fixture's races.
struct placement : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    int imp = monster_fixture::race("Cinder imp");
    int warden = monster_fixture::race("Warden of the Cold Stair");
    int foreman = monster_fixture::race("Goblin foreman");
    void SetUp() override {
        world.floor(1, 1, 40, 120);
        player->py = 20;
        player->px = 100;
        shown_start();
    }
    void TearDown() override {
        wizard = FALSE;
        shown_stop();
    }
};

// One way to be refused: set spoils a fresh level or race, then the monster is asked for at y, x.
// An empty race name stands for an unused race slot.
struct refusal_case {
    const char* what;
    std::function<void(monster_fixture&)> set;
    int y, x;
    const char* race;
    int ego;
    const char* wizard_text; // "" when the refusal is silent
};

// Returning true from a HOOK_NEW_MONSTER handler refuses the race, whatever the argument says.
bool veto_everything(const char*) {
    return true;
}

// Gives the feature the floor flag as well as putting it on (5, 5). Otherwise the grid could be
// refused just for not being floor, as the wall row is, and the check meant for the feature would
// not be reached.
void make_floor_feature(monster_fixture& f, int feat) {
    f.cave.set_flags(feat, FF1_FLOOR);
    cave_grid[5][5].feat = static_cast<s16>(feat);
}

// Looks the rat up at each call, so the reference belongs to the race table of the fixture alive
// at that moment.
monster_race& rat_race() {
    return r_info[monster_fixture::race("Cave rat")];
}

// Each row on a fresh list and races; the rat is race 2 and the warden race 7.
TEST(placement_refusals, every_refusal_leaves_no_trace) {
    const refusal_case cases[] = {
        {"travel mode", [](monster_fixture&) { player->wild_mode = TRUE; }, 5, 5, "Cave rat", 0, ""},
        {"outer ring", [](monster_fixture&) {}, 0, 5, "Cave rat", 0, ""},
        {"past the level", [](monster_fixture&) {}, 5, 197, "Cave rat", 0, ""},
        {"not a floor", [](monster_fixture&) { cave_grid[5][5].feat = FEAT_WALL_EXTRA; }, 5, 5, "Cave rat", 0,
         "WARNING: Refused monster(2): EMPTY BOLD"},
        {"a monster trap", [](monster_fixture& f) { make_floor_feature(f, FEAT_MON_TRAP); }, 5, 5, "Cave rat",
         0, "WARNING: Refused monster(2): EMPTY BOLD"},
        {"the player's grid", [](monster_fixture&) { player->py = 5, player->px = 5; }, 5, 5, "Cave rat", 0,
         "WARNING: Refused monster(2): EMPTY BOLD"},
        {"a free grid", [](monster_fixture&) { cave_grid[5][5].info |= CAVE_FREE; }, 5, 5, "Cave rat", 0,
         "WARNING: Refused monster(2): CAVE_FREE"},
        {"a glyph", [](monster_fixture& f) { make_floor_feature(f, FEAT_GLYPH); }, 5, 5, "Cave rat", 0, ""},
        {"a pattern grid", [](monster_fixture& f) { make_floor_feature(f, FEAT_PATTERN_1); }, 5, 5,
         "Cave rat", 0, ""},
        {"an altar", [](monster_fixture& f) { make_floor_feature(f, FEAT_ALTAR_HEAD + 2); }, 5, 5, "Cave rat",
         0, ""},
        {"an empty race slot", [](monster_fixture&) {}, 5, 5, "", 0, ""},
        {"a script's veto", [](monster_fixture&) { add_hook(HOOK_NEW_MONSTER, veto_everything, "veto"); }, 5,
         5, "Cave rat", 0, ""},
        {"a unique with an ego", [](monster_fixture&) {}, 5, 5, "Warden of the Cold Stair", 1, ""},
        {"deep water for a walker", [](monster_fixture& f) { make_floor_feature(f, FEAT_DEEP_WATER); }, 5, 5,
         "Cave rat", 0, "WARNING: Refused monster: cannot cross terrain"},
        {"special generation", [](monster_fixture&) { rat_race().flags9 |= RF9_SPECIAL_GENE; }, 5, 5,
         "Cave rat", 0, "WARNING: Refused monster(2): SPECIAL_GENE"},
        {"a spirit outside its dungeon", [](monster_fixture&) { rat_race().flags7 |= RF7_SPIRIT; }, 5, 5,
         "Cave rat", 0, "WARNING: Refused monster(2): SPIRIT in non VOID"},
        {"never generated", [](monster_fixture&) { rat_race().flags9 |= RF9_NEVER_GENE; }, 5, 5, "Cave rat",
         0, "WARNING: Refused monster: NEVER_GENE"},
        {"a unique that is not unique",
         [](monster_fixture&) { rat_race().flags1 |= RF1_UNIQUE, rat_race().max_num = -1; }, 5, 5, "Cave rat",
         0, "WARNING: Refused monster 2: unique not unique"},
        {"on a saved level", [](monster_fixture&) { rat_race().on_saved = 1; }, 5, 5, "Cave rat", 0,
         "WARNING: Refused monster: unique already on saved level"},
        {"a unique at its count",
         [](monster_fixture&) { r_info[monster_fixture::race("Warden of the Cold Stair")].cur_num = 1; }, 5,
         5, "Warden of the Cold Stair", 0, "WARNING: Refused monster 7: cur_num >= max_num"},
        {"forced depth", [](monster_fixture&) { rat_race().flags1 |= RF1_FORCE_DEPTH; }, 5, 5, "Cave rat", 0,
         "WARNING: FORCE_DEPTH"},
    };
    // Each row is tried twice, first in wizard mode for the message and the untouched state, then
    // outside it for silence.
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so that a race flag or terrain changed by one row cannot be
        // the reason the next is refused.
        monster_fixture f;
        f.floor(1, 1, 40, 120);
        player->py = 30;
        player->px = 100;
        shown_start();
        wizard = TRUE;
        // Runs after the player has been placed, because one row moves the player onto the target
        // grid and would be undone otherwise.
        c.set(f);
        int race = c.race[0] ? monster_fixture::race(c.race) : 15;
        // Taken after set, since the row for a unique at its count raises cur_num itself; the
        // snapshot must include that.
        std::vector<byte> counts;
        for (int i = 0; i < max_r_idx; i++)
            counts.push_back(r_info[i].cur_num);
        EXPECT_EQ(place_monster_one(c.y, c.x, race, c.ego, false, MSTATUS_ENEMY), 0);
        EXPECT_EQ(m_cnt, 0);
        // Slot 0 is not used for monsters, so 1 is the value of an empty list.
        EXPECT_EQ(m_max, 1);
        EXPECT_EQ(breeder_count, 0);
        for (int i = 0; i < max_r_idx; i++)
            EXPECT_EQ(r_info[i].cur_num, counts[i]) << i;
        // Keeps the row that asks for x 197 from reading past the level's width. The outer ring
        // row, with y 0, is skipped as well.
        if (c.y > 0 && c.y < cur_hgt && c.x < cur_wid) {
            EXPECT_EQ(cave_grid[c.y][c.x].m_idx, 0);
        }
        std::vector<std::string> want;
        // For a silent refusal want stays empty, and the comparison then demands that nothing at
        // all was shown.
        if (c.wizard_text[0]) want.push_back(c.wizard_text);
        EXPECT_EQ(shown(), want);
        // Silent outside wizard mode.
        shown_clear();
        wizard = FALSE;
        place_monster_one(c.y, c.x, race, c.ego, false, MSTATUS_ENEMY);
        EXPECT_TRUE(shown().empty());
        // Removed before the next row, which has to be refused for its own reason and not by the
        // hook. The call also runs for rows that added no hook.
        del_hook_name(HOOK_NEW_MONSTER, "veto");
        player->wild_mode = FALSE;
        shown_stop();
    }
}

// allow_special for the race lifts the refusals for SPECIAL_GENE, for a CAVE_FREE grid and for a
// unique with a max_num of -1. The first two are checked together on (5, 5), with the same call
// failing before the permission and succeeding after it.
TEST(placement_refusals, the_special_permission_lifts_its_three_refusals) {
    monster_fixture f;
    f.floor(1, 1, 40, 120);
    int rat = monster_fixture::race("Cave rat");
    rat_race().flags9 |= RF9_SPECIAL_GENE;
    cave_grid[5][5].info |= CAVE_FREE;
    EXPECT_EQ(place_monster_one(5, 5, rat, 0, false, MSTATUS_ENEMY), 0);
    f.allow_special[rat] = 1;
    EXPECT_NE(place_monster_one(5, 5, rat, 0, false, MSTATUS_ENEMY), 0);
    rat_race().flags1 |= RF1_UNIQUE;
    rat_race().max_num = -1;
    // Uses the neighbouring grid because (5, 5) now holds the monster placed above.
    EXPECT_NE(place_monster_one(5, 6, rat, 0, false, MSTATUS_ENEMY), 0);
}

TEST_F(placement, a_full_list_is_refused_cleanly) {
    // Room for four records, of which slot 0 is not used, so the fourth monster finds the list
    // full.
    monster_fixture small(4);
    small.floor(1, 1, 10, 10);
    EXPECT_NE(place_monster_one(2, 2, rat, 0, false, MSTATUS_ENEMY), 0);
    EXPECT_NE(place_monster_one(2, 3, rat, 0, false, MSTATUS_ENEMY), 0);
    EXPECT_NE(place_monster_one(2, 4, rat, 0, false, MSTATUS_ENEMY), 0);
    shown_clear();
    EXPECT_EQ(place_monster_one(2, 5, rat, 0, false, MSTATUS_ENEMY), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Too many monsters!"});
    // The refusal must come before the grid and the race's count are touched: no index is left on
    // the grid and cur_num stays at 3.
    EXPECT_EQ(cave_grid[2][5].m_idx, 0);
    EXPECT_EQ(m_cnt, 3);
    EXPECT_EQ(r_info[rat].cur_num, 3);
}

TEST_F(placement, the_new_record) {
    rand_seed_state(11);
    // 0 means that no monster is acting, so the new record must come without MFLAG_BORN, as
    // checked below.
    acting_monster_idx = 0;
    // The arguments are row, column, race, ego, whether it may start asleep, and the side asked
    // for.
    s16 m = place_monster_one(6, 6, warden, 0, true, MSTATUS_ENEMY);
    ASSERT_NE(m, 0);
    const monster_type& w = m_list[m];
    EXPECT_EQ(cave_grid[6][6].m_idx, m);
    EXPECT_EQ(new_m_idx, m);
    EXPECT_EQ(last_placed_m_idx, m);
    EXPECT_EQ(w.maxhp, 300); // FORCE_MAXHP: 30d10 at its most
    EXPECT_EQ(w.hp, 300);
    EXPECT_EQ(w.speed, 120);
    EXPECT_EQ(w.mspeed, 120); // a unique gets no spread
    EXPECT_EQ(w.level, 15);
    // Six times the cube of the level, which is 20250 at level 15.
    EXPECT_EQ(w.exp, 6u * 15 * 15 * 15);
    // With sleep 10 the roll adds 0 to 99 to 20 + 1, which gives the limits 21 and 120.
    EXPECT_GE(w.csleep, 21); // sleep 10: 2s + rand(10s) + 1
    EXPECT_LE(w.csleep, 120);
    EXPECT_LT(w.energy, 100);
    EXPECT_EQ(w.target, -1);
    EXPECT_TRUE(w.mflag & MFLAG_NICE);
    EXPECT_TRUE(monsters_need_repair);
    EXPECT_FALSE(w.mflag & MFLAG_BORN);
    EXPECT_EQ(r_info[warden].cur_num, 1);
    // The blows are in the monster's own record, so this reads the record and not the race.
    EXPECT_EQ(w.blow[2].d_dice, 2);
    // The rating grows for a deep unique: 2 * (15 - 0).
    EXPECT_EQ(level_rating, 30);

    s16 r = place_monster_one(6, 7, rat, 0, false, MSTATUS_ENEMY);
    EXPECT_EQ(m_list[r].csleep, 0); // not asked to sleep
    // The rat lacks the full hit points of the warden, so its total is rolled and only a range can
    // be checked.
    EXPECT_GE(m_list[r].maxhp, 2);
    EXPECT_LE(m_list[r].maxhp, 6);
}

// A race flagged as pet or neutral changes a request for an enemy into a friend or a neutral. A
// request that already names a pet or a neutral pet is kept as asked.
TEST_F(placement, sides_from_the_race) {
    struct row {
        u32 flags7;
        int asked, got;
    };
    const row rows[] = {
        {0, MSTATUS_ENEMY, MSTATUS_ENEMY},
        {RF7_PET, MSTATUS_ENEMY, MSTATUS_FRIEND},
        {RF7_PET, MSTATUS_PET, MSTATUS_PET},
        {RF7_NEUTRAL, MSTATUS_ENEMY, MSTATUS_NEUTRAL},
        {RF7_NEUTRAL, MSTATUS_NEUTRAL_P, MSTATUS_NEUTRAL_P},
    };
    int x = 5;
    for (const row& r : rows) {
        // Replaces the whole flag word, so the flag of the row before is gone.
        r_info[rat].flags7 = r.flags7;
        // Each monster stays on the level, so the column moves on to give the next one a free
        // grid.
        s16 m = place_monster_one(8, x++, rat, 0, false, r.asked);
        ASSERT_NE(m, 0);
        EXPECT_EQ(m_list[m].status, r.got) << r.flags7 << " " << r.asked;
    }
}

// Speed 254 with a spread of up to 4 used to wrap to almost nothing.
TEST_F(placement, a_fast_race_never_wraps_its_speed) {
    // The spread reaches from 250 to 258, and 258 kept in eight bits would be 2. The lower limit
    // of 250 therefore catches a wrapped value as well as too wide a spread.
    r_info[rat].speed = 254;
    rand_seed_state(3);
    for (int i = 0; i < 1000; i++) {
        s16 m = place_monster_one(10, 10, rat, 0, false, MSTATUS_ENEMY);
        ASSERT_NE(m, 0);
        ASSERT_GE(m_list[m].mspeed, 250);
        // Frees the grid and the list slot for the next round; the thousand monsters are never on
        // the level together.
        delete_monster_idx(m);
    }
}

// A huge sleep value from the data used to overflow the counter into a negative one.
TEST_F(placement, a_very_sleepy_race_sleeps_long_not_negative) {
    // The smallest result would be 2 * 30000 + 1 = 60001, already past 32767. The limit is hit
    // whatever the roll, so no seed is needed.
    r_info[rat].sleep = 30000;
    s16 m = place_monster_one(10, 10, rat, 0, true, MSTATUS_ENEMY);
    EXPECT_EQ(m_list[m].csleep, 32767);
    // A negative sleep value must count as no sleep and leave the counter at 0.
    r_info[rat].sleep = -5;
    m = place_monster_one(10, 11, rat, 0, true, MSTATUS_ENEMY);
    EXPECT_EQ(m_list[m].csleep, 0);
}

TEST_F(placement, made_during_the_monster_pass_below_the_actor_waits) {
    for (int i = 0; i < 5; i++)
        place_monster_one(12, 10 + i, rat, 0, false, MSTATUS_ENEMY);
    // Leaves a hole at slot 2 of 1 to 5. The next record must still go to 6, not into the hole.
    delete_monster_idx(2);
    acting_monster_idx = 7;
    s16 m = place_monster_one(13, 10, rat, 0, false, MSTATUS_ENEMY);
    EXPECT_EQ(m, 6); // the top of the list first
    // Index 6 is below the acting monster 7, so the newcomer is marked to wait. Next time index 7
    // is above the actor 3 and gets no mark.
    EXPECT_TRUE(m_list[m].mflag & MFLAG_BORN);
    acting_monster_idx = 3;
    m = place_monster_one(13, 11, rat, 0, false, MSTATUS_ENEMY);
    EXPECT_EQ(m, 7);
    EXPECT_FALSE(m_list[m].mflag & MFLAG_BORN);
    // The fixture does not reset this global, and later placements would otherwise look as if made
    // during a pass.
    acting_monster_idx = 0;
}

// At depth 20 the flags set the level to 10, 20 or 40 in place of the rat's own 1. With both depth
// flags it is drawn between 10 and 20. With the player flag twice the player's level is used
// instead of the depth, so level 7 gives 14.
TEST_F(placement, dungeon_level_adjustment) {
    struct row {
        const char* what;
        u32 flags1, flags2;
        int lo, hi;
    };
    const row rows[] = {
        {"half the depth", 0, DF2_ADJUST_LEVEL_1_2, 10, 10},
        {"the depth", DF1_ADJUST_LEVEL_1, 0, 20, 20},
        {"up to twice the depth", DF1_ADJUST_LEVEL_2, 0, 40, 40},
        {"half to the depth", DF1_ADJUST_LEVEL_1, DF2_ADJUST_LEVEL_1_2, 10, 20},
        {"twice the player's level", DF1_ADJUST_LEVEL_1, DF2_ADJUST_LEVEL_PLAYER, 14, 14},
    };
    dun_level = 20;
    player->lev = 7;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        level_flags1 = r.flags1;
        level_flags2 = r.flags2;
        // Several seeds are needed for the row whose level is drawn from a range; in the others lo
        // equals hi.
        for (u32 seed = 1; seed <= 20; seed++) {
            rand_seed_state(seed);
            s16 m = place_monster_one(14, 10, rat, 0, false, MSTATUS_ENEMY);
            ASSERT_NE(m, 0);
            EXPECT_GE(m_list[m].level, r.lo);
            EXPECT_LE(m_list[m].level, r.hi);
            delete_monster_idx(m);
        }
    }
}

// Counts from slot 1. Freed slots hold race 0 and so do not match a real race.
int pack_size(int r_idx) {
    int n = 0;
    for (int i = 1; i < m_max; i++)
        n += m_list[i].r_idx == r_idx;
    return n;
}

// Packs on an open floor: 1-13 at the race's depth, smaller when out of depth, never past 32.
TEST_F(placement, pack_sizes_by_depth) {
    // mean_lo and mean_hi bound the average over 600 packs, and most bounds the largest one.
    struct row {
        int dun_level;
        double mean_lo, mean_hi;
        int most;
    };
    // The rat is level 1.
    const row rows[] = {{1, 6.7, 7.3, 13}, {0, 1.0, 6.9, 13}, {21, 7.5, 20.0, 25}, {200, 7.5, 20.0, 25}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.dun_level);
        dun_level = static_cast<s16>(r.dun_level);
        long sum = 0;
        // least starts above the largest pack allowed, so the first size replaces it.
        int most = 0, least = 99;
        for (u32 seed = 1; seed <= 600; seed++) {
            rand_seed_state(seed);
            // The first monster is placed by itself and the group then spreads around it. It is
            // counted in n, which is why a pack of 1 is the smallest possible.
            s16 first = place_monster_one(20, 60, rat, 0, false, MSTATUS_ENEMY);
            ASSERT_NE(first, 0);
            place_race_group(20, 60, rat, false, MSTATUS_ENEMY);
            int n = pack_size(rat);
            sum += n;
            most = std::max(most, n);
            least = std::min(least, n);
            clear_m_list();
        }
        double mean = sum / 600.0;
        EXPECT_GE(mean, r.mean_lo);
        EXPECT_LE(mean, r.mean_hi);
        EXPECT_LE(most, r.most);
        EXPECT_LE(most, MONSTER_GROUP_MAX);
        EXPECT_GE(least, 1);
    }
}

// A pack's members leave the level's rating as it was.
TEST_F(placement, pack_members_do_not_raise_the_rating) {
    // At depth 0 the goblin is out of depth, so the first one raises the rating by 5. If members
    // counted too, the group call would raise it further.
    dun_level = 0;
    level_rating = 0;
    s16 first = place_monster_one(20, 60, goblin, 0, false, MSTATUS_ENEMY);
    ASSERT_NE(first, 0);
    EXPECT_EQ(level_rating, 5);
    place_race_group(20, 60, goblin, false, MSTATUS_ENEMY);
    EXPECT_EQ(level_rating, 5);
}

// For 40 seeds the escort must consist of non-unique 'o' races no higher in level than the
// foreman, with the same dungeon flag, within 40 grids of him.
TEST_F(placement, escorts_share_the_leaders_kind) {
    dun_level = 9;
    // Choosing escorts takes a race filter of its own. It has to be put back afterwards, or later
    // random draws would go on being limited to escorts.
    race_filter before = mon_num_filter;
    for (u32 seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        ASSERT_TRUE(place_monster_aux(20, 60, foreman, false, true, MSTATUS_ENEMY));
        int escorts = 0;
        for (int i = 1; i < m_max; i++) {
            const monster_type& m = m_list[i];
            // Passes over freed slots and the foreman, so that what remains is the escort.
            if (!m.r_idx || m.r_idx == foreman) continue;
            escorts++;
            const monster_race& r = r_info[m.r_idx];
            EXPECT_EQ(r.d_char, 'o');
            EXPECT_LE(r.level, r_info[foreman].level);
            EXPECT_FALSE(r.flags1 & RF1_UNIQUE);
            EXPECT_EQ(r.flags8 & RF8_DUNGEON, r_info[foreman].flags8 & RF8_DUNGEON);
            EXPECT_LE(distance(m.fy, m.fx, 20, 60), 40);
        }
        EXPECT_GT(escorts, 0);
        // The escort must not bring in a second foreman.
        EXPECT_EQ(pack_size(foreman), 1);
        EXPECT_EQ(mon_num_filter, before);
        EXPECT_EQ(mon_num_filter2, nullptr);
        clear_m_list();
    }
}

TEST_F(placement, a_random_monster_for_the_grid) {
    dun_level = 3;
    monster_level = 3;
    // The filter has to be chosen before get_mon_num_prep, which prepares the draw table from it,
    // and both have to come before the first placement.
    choose_mon_num_filter();
    get_mon_num_prep();
    rand_seed_state(21);
    int placed = 0;
    for (int i = 0; i < 200; i++)
        placed += place_monster(5 + i % 30, 5 + i / 30 * 10, true, false);
    EXPECT_GT(placed, 150);
    for (int i = 1; i < m_max; i++) {
        if (!m_list[i].r_idx) continue;
        EXPECT_TRUE(r_info[m_list[i].r_idx].flags8 & RF8_DUNGEON);
        EXPECT_EQ(m_list[i].status, MSTATUS_ENEMY);
    }
}

TEST_F(placement, random_placement_needs_a_grid_far_enough) {
    monster_level = 1;
    // No grid of the level is 1000 away from the player, so the search has to give up and place
    // nothing.
    EXPECT_FALSE(place_random_monster(1000, true));
    EXPECT_EQ(m_cnt, 0);
    cheat_hear = TRUE;
    EXPECT_FALSE(place_random_monster(1000, true));
    // The messages were not cleared between the two calls, so a single entry also shows that the
    // first call, with cheat_hear off, was silent.
    EXPECT_EQ(shown(), std::vector<std::string>{"Warning! Could not allocate a new monster. Small level?"});
    cheat_hear = FALSE;
    dun_level = 1;
    choose_mon_num_filter();
    get_mon_num_prep();
    rand_seed_state(2);
    ASSERT_TRUE(place_random_monster(10, true));
    for (int i = 1; i < m_max; i++) {
        if (!m_list[i].r_idx) continue;
        // The distance has to be exceeded: a monster exactly 10 grids away would fail.
        EXPECT_GT(distance(m_list[i].fy, m_list[i].fx, player->py, player->px), 10);
    }
}

// A horde that finds no race used to leave the grid's water filter in place for every later draw.
TEST_F(placement, a_failed_horde_restores_the_filters) {
    // The horde picks a race to suit its grid, so deep water asks for one that the sample races do
    // not include. The floor flag set next keeps the grid itself from being the obstacle.
    cave_grid[9][9].feat = FEAT_DEEP_WATER;
    world.cave.set_flags(FEAT_DEEP_WATER, FF1_FLOOR);
    dun_level = 2;
    monster_level = 2;
    mon_num_filter = race_ok_dungeon;
    get_mon_num_prep();
    EXPECT_FALSE(place_monster_horde(9, 9)); // no aquatic race
    EXPECT_EQ(mon_num_filter, race_ok_dungeon);
    EXPECT_EQ(mon_num_filter2, nullptr);
    // The draw table has to work again too: a draw at level 2 still finds a race.
    EXPECT_NE(get_mon_num(2), 0);
}

TEST_F(placement, a_horde_has_its_leader) {
    dun_level = 3;
    monster_level = 3;
    mon_num_filter = race_ok_dungeon;
    get_mon_num_prep();
    rand_seed_state(6);
    ASSERT_TRUE(place_monster_horde(20, 60));
    // Placing a monster sets new_m_idx, so the members placed after the leader would overwrite it.
    // After the horde it has to name the leader again, who stands on the row asked for and is
    // neither unique nor followed by escorts.
    EXPECT_EQ(m_list[new_m_idx].fy, 20);
    EXPECT_FALSE(r_info[m_list[new_m_idx].r_idx].flags1 & (RF1_UNIQUE | RF1_ESCORTS));
}

TEST_F(placement, objects_handed_to_a_monster) {
    s16 m = place_monster_one(10, 10, rat, 0, false, MSTATUS_ENEMY);
    object_type o{};
    o.k_idx = 1;
    o.number = 3;
    // A floor position on the original, to show that the copy held by the monster has it cleared.
    o.iy = 7;
    // The monster gets a copy each time, so handing over the same object twice makes two records.
    monster_carry(&m_list[m], m, &o);
    monster_carry(&m_list[m], m, &o);
    s16 first = m_list[m].hold_o_idx;
    ASSERT_NE(first, 0);
    EXPECT_EQ(o_list[first].held_m_idx, m);
    EXPECT_EQ(o_list[first].iy, 0);
    EXPECT_EQ(o_list[first].number, 3);
    ASSERT_NE(o_list[first].next_o_idx, 0);
    // The two records form a chain from hold_o_idx through next_o_idx, and 0 ends it.
    EXPECT_EQ(o_list[o_list[first].next_o_idx].next_o_idx, 0);

    // With the object list full the object is lost, and its artifact can be made again.
    for (s16 o_idx; (o_idx = o_pop());)
        o_list[o_idx].k_idx = 1;
    // Turns the object into artifact 2, counted as existing once. Since no record can be made for
    // it, the count has to fall back to 0.
    o.name1 = 2;
    a_info[2].cur_num = 1;
    monster_carry(&m_list[m], m, &o);
    EXPECT_EQ(a_info[2].cur_num, 0);
    // The head of the chain has not moved, so the lost object was not linked in.
    EXPECT_EQ(m_list[m].hold_o_idx, first);
}

// The tests above rely on races of these kinds. If the sample data loses one of them, this test
// says so directly.
TEST_F(placement, the_sample_module_has_what_placement_needs) {
    bool town = false, friends = false, escort = false, breeder = false, unique = false;
    for (int i = 1; i < max_r_idx; i++) {
        const monster_race& r = r_info[i];
        // Slots without a name hold no race.
        if (!r.name) continue;
        town |= r.level == 0 && race_ok_town(i);
        friends |= (r.flags1 & RF1_FRIENDS) != 0;
        escort |= (r.flags1 & RF1_ESCORT) != 0;
        breeder |= (r.flags4 & RF4_MULTIPLY) != 0;
        unique |= (r.flags1 & RF1_UNIQUE) != 0;
    }
    EXPECT_TRUE(town && friends && escort && breeder && unique);
}

} // namespace
