// The monster pass and monster turns: energy by speed, who acts, waking, doors and walls, pets, and a
// soak of many passes with deaths and compaction.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/energy_table.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_view.h"
#include "magic/teleport.h"
#include "objects/floor.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

TEST(energy_table, spot_values) {
    const int speeds[] = {0, 69, 70, 86, 87, 99, 100, 108, 110, 135, 136, 150, 179, 180, 255, 299};
    const int energy[] = {1, 1, 2, 2, 3, 4, 5, 8, 10, 35, 36, 42, 48, 49, 49, 49};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(energy_table[speeds[i]], energy[i]) << speeds[i];
}

struct monster_turns : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    void SetUp() override {
        world.floor(1, 1, 30, 60);
        player->py = 10;
        player->px = 10;
        player->lev = 10;
        player->mhp = player->chp = 50;
        player->skill_stl = 5;
        panel_row_min = 0;
        panel_row_max = 65;
        panel_col_min = 0;
        panel_col_max = 197;
        for (int i = 1; i < max_r_idx; i++)
            r_info[i].flags1 &= ~(RF1_RAND_25 | RF1_RAND_50 | RF1_FRIENDS);
        shown_start();
    }
    void TearDown() override { shown_stop(); }
    s16 awake(int race, int y, int x) {
        s16 m = world.add(race, y, x);
        m_list[m].csleep = 0;
        m_list[m].energy = 99;
        m_list[m].status = MSTATUS_ENEMY;
        update_monster_view(m, true);
        return m;
    }
};

TEST_F(monster_turns, a_monster_walks_to_the_player) {
    s16 m = awake(goblin, 10, 20);
    for (int pass = 0; pass < 12; pass++) {
        m_list[m].energy = 99;
        run_all_monster_turns();
        update_monster_view(m, true);
    }
    // Nine steps along the row, then it stays beside the player (its blows are the melee's).
    EXPECT_EQ(m_list[m].fy, 10);
    EXPECT_EQ(m_list[m].fx, 11);
    EXPECT_EQ(cave_grid[10][11].m_idx, m);
    EXPECT_EQ(cave_grid[10][20].m_idx, 0);
}

TEST_F(monster_turns, energy_decides_who_acts) {
    s16 slow = awake(goblin, 10, 20);
    m_list[slow].energy = 0;
    m_list[slow].mspeed = 110; // 10 a pass
    run_all_monster_turns();
    EXPECT_EQ(m_list[slow].energy, 10);
    EXPECT_EQ(m_list[slow].fx, 20);

    // Born during this pass: waits, keeping its energy.
    m_list[slow].energy = 99;
    m_list[slow].mflag |= MFLAG_BORN;
    run_all_monster_turns();
    EXPECT_EQ(m_list[slow].energy, 99);
    EXPECT_FALSE(m_list[slow].mflag & MFLAG_BORN);

    // Far away: the energy goes, the monster does not act.
    m_list[slow].cdis = 120;
    run_all_monster_turns();
    EXPECT_EQ(m_list[slow].energy, 9);
    EXPECT_EQ(m_list[slow].fx, 20);
    EXPECT_EQ(acting_monster_idx, 0);
}

// A byte of energy from a damaged savefile no longer wraps round.
TEST_F(monster_turns, energy_never_wraps) {
    s16 m = awake(goblin, 10, 20);
    m_list[m].energy = 250;
    m_list[m].mspeed = 200;
    m_list[m].cdis = 150;
    run_all_monster_turns();
    EXPECT_EQ(m_list[m].energy, 155);
}

TEST_F(monster_turns, waking_by_noise) {
    s16 m = awake(goblin, 10, 14);
    m_list[m].ml = TRUE;
    m_list[m].csleep = 500;
    player->aggravate = TRUE;
    m_list[m].energy = 99;
    run_all_monster_turns();
    EXPECT_EQ(m_list[m].csleep, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"The Tunnel goblin wakes up."});
    EXPECT_EQ(r_info[goblin].r_wake, 1);

    // A stealthy player: noise 1, so only a notice draw of 0 or 1 stirs the sleeper.
    player->aggravate = FALSE;
    player->skill_stl = 30;
    m_list[m].csleep = 500;
    rand_seed_state(4);
    for (int i = 0; i < 200; i++) {
        m_list[m].energy = 99;
        run_all_monster_turns();
    }
    EXPECT_GT(m_list[m].csleep, 400);
    // Stealth past the rule's range is held to it (the shift used to be undefined).
    player->skill_stl = 45;
    run_all_monster_turns();
    EXPECT_EQ(player_noise, 1u);
    player->skill_stl = -3;
    run_all_monster_turns();
    EXPECT_EQ(player_noise, 1u << 30);
}

struct door_case {
    const char* what;
    int feat;
    u32 flags2;
    int hp;
    int after; // -1: open or broken
    bool moved;
};

TEST_F(monster_turns, doors) {
    const door_case cases[] = {
        {"a closed door is opened", FEAT_DOOR_HEAD, RF2_OPEN_DOOR, 50, FEAT_OPEN, false},
        {"a locked door is unlocked", FEAT_DOOR_HEAD + 1, RF2_OPEN_DOOR, 2000, FEAT_DOOR_HEAD, false},
        {"a jammed door is bashed", FEAT_DOOR_HEAD + 8, RF2_BASH_DOOR, 2000, -1, true},
        {"no hands, no door", FEAT_DOOR_HEAD, 0, 2000, FEAT_DOOR_HEAD, false},
    };
    for (const door_case& c : cases) {
        SCOPED_TRACE(c.what);
        monster_fixture f;
        f.floor(1, 1, 30, 60);
        f.cave.set_flags(FEAT_OPEN, FF1_FLOOR);
        f.cave.set_flags(FEAT_BROKEN, FF1_FLOOR);
        for (int i = 1; i < max_r_idx; i++)
            r_info[i].flags1 &= ~(RF1_RAND_25 | RF1_RAND_50 | RF1_FRIENDS);
        player->py = 10;
        player->px = 10;
        for (int y = 1; y <= 30; y++)
            cave_grid[y][15].feat = FEAT_WALL_EXTRA;
        cave_grid[10][15].feat = static_cast<s16>(c.feat);
        r_info[goblin].flags2 = (r_info[goblin].flags2 & ~(RF2_OPEN_DOOR | RF2_BASH_DOOR)) | c.flags2;
        s16 m = awake(goblin, 10, 16);
        m_list[m].hp = c.hp;
        rand_seed_state(3);
        bool moved = false;
        for (int pass = 0; pass < 20 && !moved; pass++) {
            m_list[m].energy = 99;
            run_all_monster_turns();
            update_monster_view(m, true);
            moved = m_list[m].fx != 16;
            if (c.after != -1 && cave_grid[10][15].feat == c.after) break;
        }
        int feat = cave_grid[10][15].feat;
        if (c.after == -1) {
            EXPECT_TRUE(feat == FEAT_OPEN || feat == FEAT_BROKEN) << feat;
        } else {
            EXPECT_EQ(feat, c.after);
        }
        if (c.moved) {
            EXPECT_TRUE(moved);
        }
    }
}

TEST_F(monster_turns, a_wall_eater_digs_and_a_rooted_one_stays) {
    for (int y = 1; y <= 30; y++)
        cave_grid[y][15].feat = FEAT_WALL_EXTRA;
    world.cave.set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_CAN_PASS);
    r_info[goblin].flags2 |= RF2_KILL_WALL;
    s16 m = awake(goblin, 10, 16);
    m_list[m].energy = 99;
    run_all_monster_turns();
    EXPECT_EQ(cave_grid[10][15].feat, FEAT_FLOOR);
    EXPECT_EQ(m_list[m].fx, 15);

    s16 mould = awake(monster_fixture::race("Blue mould"), 20, 20);
    m_list[mould].energy = 99;
    run_all_monster_turns();
    EXPECT_EQ(m_list[mould].fy, 20);
    EXPECT_EQ(m_list[mould].fx, 20);
}

TEST_F(monster_turns, a_pet_far_from_the_player_comes_back) {
    s16 hostile = awake(rat, 25, 50);
    s16 pet = awake(goblin, 10, 25);
    m_list[pet].status = MSTATUS_PET;
    m_list[pet].target = hostile;
    player->pet_follow_distance = 5;
    m_list[pet].energy = 99;
    run_all_monster_turns();
    EXPECT_EQ(m_list[pet].fx, 24);
    EXPECT_EQ(m_list[pet].fy, 10);
}

// The player at (10, 10) at the end of an east-west corridor along row 10, walled from column 11 on.
void corridor_to_the_player() {
    player->py = 10;
    player->px = 10;
    for (int x = 11; x <= 20; x++)
        cave_grid[9][x].feat = cave_grid[11][x].feat = FEAT_WALL_EXTRA;
}

// Rule 3 took a hostile MOVE_BODY monster past a pet its blows could not hurt: the failed attack fell
// through to the swap. The first rule that applies decides, whatever its outcome.
TEST_F(monster_turns, an_enemy_is_fought_never_shoved_aside) {
    struct {
        const char* what;
        s16 other_status;
        bool swaps;
    } cases[] = {
        {"a pet the blows cannot hurt", MSTATUS_PET, false},
        {"a weaker fellow hostile", MSTATUS_ENEMY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monster_fixture f;
        f.floor(1, 1, 30, 60);
        corridor_to_the_player();
        r_info[goblin].flags2 |= RF2_MOVE_BODY;
        r_info[goblin].mexp = 100;
        r_info[rat].mexp = 1;
        r_info[rat].flags7 |= RF7_IM_MELEE;
        s16 other = awake(rat, 10, 11);
        m_list[other].status = c.other_status;
        m_list[other].energy = 0;
        s16 m = awake(goblin, 10, 12);
        run_all_monster_turns();
        const monster_type& g = m_list[m];
        if (c.swaps) {
            EXPECT_EQ(g.fx, 11);
            EXPECT_EQ(g.fy, 10);
            EXPECT_EQ(m_list[other].fx, 12);
        } else {
            EXPECT_EQ(m_list[other].fx, 11);
            EXPECT_EQ(g.fx, 12);
        }
        EXPECT_EQ(cave_grid[g.fy][g.fx].m_idx, m);
        EXPECT_EQ(cave_grid[m_list[other].fy][m_list[other].fx].m_idx, other);
    }
}

// The step's services pointed at fakes: every inscription fires for monsters, and an inscription or a
// monster trap does to the monster what the case asks.
struct step_fate_scope {
    static inline void (*fate)(int m_idx) = nullptr;
    monster_step_services saved = monster_step;
    explicit step_fate_scope(void (*f)(int)) {
        fate = f;
        monster_step = {
            .inscription_fires = [](int) { return true; },
            .activate_inscription = [](int, int, int) {
                fate(acting_monster_idx);
                return true;
            },
            .trigger_trap = [](int m_idx) {
                fate(m_idx);
                return true;
            },
        };
    }
    ~step_fate_scope() { monster_step = saved; }
    step_fate_scope(const step_fate_scope&) = delete;
    step_fate_scope& operator=(const step_fate_scope&) = delete;
};

int grids_naming(s16 m_idx) {
    int n = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 62; x++)
            n += cave_grid[y][x].m_idx == m_idx;
    return n;
}

// An inscription or a trap that killed or moved the monster during its step let the step go on: the
// freed index was written into the grid ahead, or the dead record picked up the objects there.
TEST_F(monster_turns, a_monster_killed_during_its_step_stays_dead) {
    struct {
        const char* what;
        s16 inscription;
        bool trap, killed;
    } cases[] = {
        {"an inscription kills it before it steps", 3, false, true},
        {"an inscription sends it away before it steps", 3, false, false},
        {"the chasm swallows it on the new grid", 6, false, true},
        {"the chasm sends it away on the new grid", 6, false, false},
        {"a monster trap kills it", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monster_fixture f;
        f.floor(1, 1, 30, 60);
        f.cave.set_flags(FEAT_MON_TRAP, FF1_FLOOR);
        corridor_to_the_player();
        r_info[goblin].flags2 |= RF2_TAKE_ITEM;
        cave_grid[10][11].inscription = c.inscription;
        if (c.trap) cave_grid[10][11].feat = FEAT_MON_TRAP;
        object_type loot{};
        object_prep(&loot, 1);
        s16 o = floor_carry(10, 11, &loot);
        ASSERT_NE(o, 0);
        s16 m = awake(goblin, 10, 12);
        step_fate_scope scope(c.killed ? [](int i) { delete_monster_idx(i); } : [](int i) { teleport_away(i, 20); });
        run_all_monster_turns();
        if (c.killed) {
            EXPECT_EQ(m_list[m].r_idx, 0);
            EXPECT_EQ(grids_naming(m), 0);
        } else {
            const monster_type& g = m_list[m];
            ASSERT_NE(g.r_idx, 0);
            EXPECT_GE(distance(g.fy, g.fx, 10, 12), 3);
            EXPECT_EQ(grids_naming(m), 1);
            EXPECT_EQ(cave_grid[g.fy][g.fx].m_idx, m);
        }
        EXPECT_EQ(cave_grid[10][11].o_idx, o);
        EXPECT_EQ(o_list[o].held_m_idx, 0);
    }
}

// Many passes on a crowded level with deaths and compaction in between: every live monster stays on
// its grid and every grid names a live monster.
TEST_F(monster_turns, soak) {
    for (int y = 1; y <= 30; y += 6)
        for (int x = 5; x < 60; x++)
            if (x % 13) cave_grid[y][x].feat = FEAT_WALL_EXTRA;
    dun_level = 5;
    monster_level = 5;
    // The crowd's blows are real: a player who dies ends the soak early, whatever the module's races.
    player->mhp = player->chp = 30000;
    choose_mon_num_filter();
    get_mon_num_prep();
    rand_seed_state(2026);
    for (int i = 0; i < 150; i++)
        place_random_monster(2, i % 2 == 0);
    ASSERT_GT(m_cnt, 60);
    long steps = 0;
    for (int pass = 0; pass < 400; pass++) {
        update_all_monster_views(true);
        std::vector<int> before;
        for (int i = 0; i < max_m_idx; i++)
            before.push_back(m_list[i].fy * 256 + m_list[i].fx);
        run_all_monster_turns();
        for (int i = 1; i < m_max; i++)
            steps += m_list[i].r_idx && before[i] != m_list[i].fy * 256 + m_list[i].fx;
        if (pass % 7 == 0 && m_max > 1) {
            int victim = 1 + rand_div_int(m_max - 1);
            if (m_list[victim].r_idx) delete_monster_idx(victim);
        }
        if (pass % 50 == 49) compact_m_list(pass % 100 == 99 ? 10 : 0);
        if (pass % 25 == 0) place_random_monster(2, false);
        int live = 0;
        for (int i = 1; i < max_m_idx; i++) {
            const monster_type& m = m_list[i];
            if (!m.r_idx) continue;
            live++;
            ASSERT_LT(i, m_max);
            ASSERT_EQ(cave_grid[m.fy][m.fx].m_idx, i) << "pass " << pass;
            ASSERT_TRUE(m.target == -1 || m.target == 0 || (m.target > 0 && m.target < m_max)) << m.target;
        }
        ASSERT_EQ(live, m_cnt);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 62; x++) {
                s16 i = cave_grid[y][x].m_idx;
                if (!i) continue;
                ASSERT_TRUE(m_list[i].r_idx && m_list[i].fy == y && m_list[i].fx == x);
            }
    }
    EXPECT_EQ(acting_monster_idx, 0);
    EXPECT_GT(steps, 200); // the crowd really moves (many sleep or are out of reach)
}

} // namespace

namespace {

// Random moves: a RAND_25 race wanders a quarter of the time; one with both flags meets all three
// tests in turn (0.75 + 0.25 x 0.5 + 0.125 x 0.25 of the time). A random step still goes west one
// time in eight.
TEST_F(monster_turns, random_moves_by_race) {
    struct row {
        u32 flags;
        double not_west;
    };
    const row rows[] = {{RF1_RAND_25, 0.25 * 7 / 8}, {RF1_RAND_50 | RF1_RAND_25, 0.90625 * 7 / 8}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.flags);
        r_info[goblin].flags1 = (r_info[goblin].flags1 & ~(RF1_RAND_25 | RF1_RAND_50)) | r.flags;
        s16 m = awake(goblin, 10, 20);
        rand_seed_state(31);
        int not_west = 0;
        for (int i = 0; i < 2000; i++) {
            cave_grid[m_list[m].fy][m_list[m].fx].m_idx = 0;
            m_list[m].fy = 10;
            m_list[m].fx = 20;
            cave_grid[10][20].m_idx = m;
            m_list[m].energy = 99;
            run_all_monster_turns();
            not_west += !(m_list[m].fy == 10 && m_list[m].fx == 19);
        }
        EXPECT_NEAR(not_west / 2000.0, r.not_west, 0.03);
        delete_monster_idx(m);
    }
}

} // namespace
