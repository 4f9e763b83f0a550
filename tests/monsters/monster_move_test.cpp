// The movement choice: the direction table, flight, targets, invisibility, and chosen steps on small
// fixture maps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_move.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"

namespace {

struct monster_moves : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    void SetUp() override {
        world.floor(1, 1, 30, 60);
        player->py = 10;
        player->px = 10;
        player->lev = 1;
        player->mhp = player->chp = 10;
    }
    void TearDown() override { stupid_monsters = FALSE; }
    std::vector<int> list_for(s16 m) {
        int list[8] = {};
        if (!choose_monster_move(m, list)) return {};
        return std::vector<int>(list, list + 5);
    }
};

TEST_F(monster_moves, direction_table) {
    struct row {
        int dy, dx;
        std::vector<int> list;
    };
    // (dy, dx) runs from the goal to the monster: the first digit points from the monster to the goal.
    const row rows[] = {
        {1, 1, {7, 4, 8, 1, 9}},   {-1, -1, {3, 6, 2, 9, 1}}, {1, -1, {9, 6, 8, 3, 7}},
        {-1, 1, {1, 4, 2, 7, 3}},  {5, 0, {8, 7, 9, 4, 6}},   {-5, 0, {2, 1, 3, 4, 6}},
        {0, 5, {4, 7, 1, 8, 2}},   {0, -5, {6, 9, 3, 8, 2}},  {5, 1, {8, 7, 9, 4, 6}},
        {5, -1, {8, 9, 7, 6, 4}},  {-5, 1, {2, 1, 3, 4, 6}},  {-5, -1, {2, 3, 1, 6, 4}},
        {1, 5, {4, 7, 1, 8, 2}},   {-1, 5, {4, 1, 7, 2, 8}},  {1, -5, {6, 9, 3, 8, 2}},
        {-1, -5, {6, 3, 9, 2, 8}}, {2, 3, {7, 4, 8, 1, 9}},   {3, 2, {7, 8, 4, 9, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dy << "," << r.dx);
        int list[5];
        monster_directions_for(r.dy, r.dx, list);
        EXPECT_EQ(std::vector<int>(list, list + 5), r.list);
    }
}

TEST_F(monster_moves, on_its_goal_it_stays) {
    s16 m = world.add(rat, 10, 11);
    r_info[rat].flags1 &= ~RF1_FRIENDS;
    m_list[m].target = 0;
    // A monster on the player's grid cannot be made; a vector of (0, 0) comes from a target on its grid.
    s16 other = world.add(rat, 12, 12);
    m_list[m].target = other;
    m_list[m].fy = 12;
    m_list[m].fx = 12;
    EXPECT_TRUE(list_for(m).empty());
    stupid_monsters = TRUE;
    EXPECT_FALSE(list_for(m).empty());
}

struct flee_case {
    const char* what;
    int cdis, level, m_idx_bit8, p_lev;
    bool afraid;
    bool flees;
};

TEST_F(monster_moves, when_a_hostile_monster_flees) {
    const flee_case cases[] = {
        {"too far", 26, 1, 0, 50, true, false},
        {"afraid", 25, 1, 0, 1, true, true},
        {"close and brave", 5, 1, 0, 50, false, false},
        {"stronger", 6, 1, 0, 21, false, false},   // 26 > 21 + 4
        {"much weaker", 6, 1, 0, 30, false, true}, // 26 + 4 <= 30
        {"index bit 8 adds courage", 6, 1, 8, 30, false, false},
    };
    for (const flee_case& c : cases) {
        SCOPED_TRACE(c.what);
        monster_fixture fresh(20);
        int idx = c.m_idx_bit8 ? 8 : 1;
        for (int i = 1; i <= idx; i++)
            fresh.add(rat, 3, 3 + i);
        monster_type* m = &m_list[idx];
        m->cdis = static_cast<byte>(c.cdis);
        m->level = static_cast<byte>(c.level);
        m->monfear = c.afraid ? 5 : 0;
        m->status = MSTATUS_ENEMY;
        player->lev = static_cast<s16>(c.p_lev);
        player->mhp = player->chp = 100;
        EXPECT_EQ(monster_will_flee(idx), c.flees);
    }
}

// Large hit points used to overflow the 32-bit products.
TEST_F(monster_moves, flight_by_health_in_wide_numbers) {
    s16 m = world.add(rat, 3, 3);
    m_list[m].status = MSTATUS_ENEMY;
    m_list[m].cdis = 10;
    m_list[m].level = 1; // m_lev 26
    player->lev = 28;    // between the two level rules
    player->mhp = player->chp = 30000;
    m_list[m].maxhp = m_list[m].hp = 30000;
    // p_val = 28 * 30000 + 120000 against m_val = 26 * 30000 + 120000: the player is stronger.
    EXPECT_TRUE(monster_will_flee(m));
    player->chp = 1;
    player->lev = 27;
    EXPECT_FALSE(monster_will_flee(m));
}

TEST_F(monster_moves, targets) {
    s16 hunter = world.add(rat, 10, 20);
    s16 near_pet = world.add(goblin, 10, 23);
    s16 far_pet = world.add(goblin, 10, 27);
    s16 other = world.add(goblin, 10, 17); // as near as the first, lower index
    m_list[near_pet].status = m_list[far_pet].status = m_list[other].status = MSTATUS_PET;
    m_list[hunter].status = MSTATUS_ENEMY;
    find_monster_target(hunter);
    EXPECT_EQ(m_list[hunter].target, other); // among equals the highest index wins
    r_info[goblin].flags7 |= RF7_NO_TARGET;
    find_monster_target(hunter);
    EXPECT_EQ(m_list[hunter].target, 0); // then the player, in sight
    player->px = 50;
    player->py = 28;
    r_info[goblin].flags7 &= ~RF7_NO_TARGET;
    find_monster_target(hunter);
    EXPECT_EQ(m_list[hunter].target, other);
}

TEST_F(monster_moves, an_invisible_player_goes_unnoticed_by_level) {
    s16 m = world.add(rat, 3, 3); // level 1, an animal: perception 16
    Rand_quick = 0;
    rand_seed_state(5);
    player->invis = 0;
    rand_state_type before = rand_state_table;
    EXPECT_FALSE(player_invisible_to(&m_list[m]));
    EXPECT_NE(std::memcmp(&before, &rand_state_table, sizeof before), 0); // it draws even at power 0
    player->invis = 32;
    for (int i = 0; i < 50; i++)
        ASSERT_TRUE(player_invisible_to(&m_list[m]));
    m_list[m].mflag |= MFLAG_QUEST;
    EXPECT_FALSE(player_invisible_to(&m_list[m]));
}

// Steps chosen on a picture: '@' player, 'M' the monster, '#' wall, '.' floor; the chosen first
// direction's grid is marked '*'.
std::string first_step(const std::vector<std::string>& map, int race, int status, bool afraid) {
    monster_fixture f;
    r_info[race].flags1 &= ~RF1_FRIENDS; // no pack tactics here
    s16 m = 0;
    for (int y = 0; y < static_cast<int>(map.size()); y++)
        for (int x = 0; x < static_cast<int>(map[y].size()); x++) {
            char ch = map[y][x];
            cave_grid[y][x].feat = ch == '#' ? FEAT_WALL_EXTRA : FEAT_FLOOR;
            if (ch == '@') {
                player->py = static_cast<s16>(y);
                player->px = static_cast<s16>(x);
            }
        }
    for (int y = 0; y < static_cast<int>(map.size()); y++)
        for (int x = 0; x < static_cast<int>(map[y].size()); x++)
            if (map[y][x] == 'M') m = f.add(race, y, x);
    player->lev = 50;
    player->mhp = player->chp = 100;
    m_list[m].status = static_cast<s16>(status);
    m_list[m].monfear = afraid ? 10 : 0;
    m_list[m].target = 0;
    m_list[m].cdis = static_cast<byte>(distance(m_list[m].fy, m_list[m].fx, player->py, player->px));
    int list[8] = {};
    if (!choose_monster_move(m, list)) return "none";
    std::vector<std::string> out = map;
    out[m_list[m].fy + ddy[list[0]]][m_list[m].fx + ddx[list[0]]] = '*';
    std::string s;
    for (auto& row : out)
        s += row + "\n";
    return s;
}

TEST_F(monster_moves, chosen_steps_on_pictures) {
    int goblin_race = goblin;
    // Towards the player.
    EXPECT_EQ(first_step({"#######", "#@....#", "#.....#", "#....M#", "#######"}, goblin_race, MSTATUS_ENEMY,
                         false),
              "#######\n#@....#\n#...*.#\n#....M#\n#######\n");
    // Afraid, and nowhere out of reach of the player: away.
    EXPECT_EQ(
        first_step({"#######", "#@....#", "#..M..#", "#.....#", "#######"}, goblin_race, MSTATUS_ENEMY, true),
        "#######\n#@....#\n#..M..#\n#...*.#\n#######\n");
}

} // namespace

namespace {

// The sound flow leads round a wall: the neighbour with the freshest flow and the best score wins.
TEST_F(monster_moves, the_sound_flow_leads_round_a_wall) {
    flow_by_sound = TRUE;
    // The player at (10, 10); a wall between column 11 and the monster at (10, 14), open at row 14.
    for (int y = 1; y <= 13; y++)
        cave_grid[y][12].feat = FEAT_WALL_EXTRA;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 60; x++) {
            cave_grid[y][x].when = 5;
            cave_grid[y][x].cost = static_cast<byte>(std::abs(y - 14) + std::abs(x - 12) + 4);
        }
    cave_grid[10][10].cost = 0;
    s16 m = world.add(goblin, 10, 14);
    m_list[m].status = MSTATUS_ENEMY;
    int dy = 0, dx = -4; // the goal straight through the wall at (10, 18)
    cave_grid[10][14].cost = 8;
    EXPECT_TRUE(follow_sound_flow(m, &dy, &dx));
    // Stale flow on the monster's grid is not followed.
    cave_grid[10][14].when = 4;
    EXPECT_FALSE(follow_sound_flow(m, &dy, &dx));
    flow_by_sound = FALSE;
    cave_grid[10][14].when = 5;
    EXPECT_FALSE(follow_sound_flow(m, &dy, &dx));
}

TEST_F(monster_moves, a_script_goal_is_held_to_the_level) {
    s16 m = world.add(goblin, 10, 14);
    m_list[m].status = MSTATUS_ENEMY;
    r_info[goblin].flags1 &= ~RF1_FRIENDS;
    m_list[m].target = 55; // names no monster: the player is the goal
    int list[8] = {};
    ASSERT_TRUE(choose_monster_move(m, list));
    EXPECT_EQ(list[0], 4); // west, to the player
    player->control = m;
    player->control_dir = 77; // a damaged direction: no step at all
    r_info[goblin].flags7 |= RF7_AI_PLAYER;
    m_list[m].cdis = 4;
    EXPECT_FALSE(choose_monster_move(m, list));
    player->control = 0;
}

} // namespace
