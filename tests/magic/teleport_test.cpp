// Teleportation: where the player and monsters land, the refusals, levels without a free grid, the
// level teleport and word of recall.
#include <gtest/gtest.h>

#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/game_modules.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/shown_messages.h"

namespace {

// Builds a level of h rows and w columns, floor inside and a wall one grid thick around it. Both
// sizes must be at least 1, as the last row and column are indexed directly. For example,
// open_level(10, 20) leaves rows 1 to 8 and columns 1 to 18 open.
std::vector<std::string> open_level(int h, int w) {
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (int x = 0; x < w; x++)
        rows[0][x] = rows[h - 1][x] = '#';
    for (int y = 0; y < h; y++)
        rows[y][0] = rows[y][w - 1] = '#';
    return rows;
}

// Holds what the teleport tests have in common: message recording and the player and level state
// that causes refusals or is changed by a level teleport or recall. TearDown puts these back to 0
// so that one test's refusal cannot reach the next. Each test builds its own glyph_world, as the
// sizes differ, and seeds the random numbers itself where the landing grid matters.
struct Teleport : testing::Test {
    void SetUp() override {
        shown_start();
        level_flags2 = 0;
    }
    void TearDown() override {
        shown_stop();
        level_flags2 = 0;
        player->resist_continuum = 0;
        player->anti_tele = 0;
        player->word_recall = 0;
        player->leaving = 0;
        dun_level = 0;
    }
    // Looks for one whole message among those recorded, so other messages may stand around it; a
    // partial match does not count.
    bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

} // namespace

TEST_F(Teleport, LandsOnAFreeGridWithinTheDistance) {
    auto rows = open_level(66, 198);
    glyph_world world(rows);
    // The object lies three rows up and one column right of the start, near enough for short jumps
    // to come close to it.
    world.drop(1, 30, 100);
    // The second number is the farthest landing accepted: a request for 500 is expected to be held
    // to 200.
    struct {
        int dis, max;
    } cases[] = {{10, 10}, {3, 3}, {500, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dis);
        // Seeding from the distance gives each row its own repeatable series, whatever ran before
        // it.
        rand_seed_state(static_cast<u32>(c.dis));
        for (int i = 0; i < 50; i++) {
            // Every jump starts from the same grid, as the distance below is measured from (33,
            // 99) and not from the last landing.
            reset_player_at(33, 99);
            teleport_player(c.dis);
            int y = player->py, x = player->px;
            ASSERT_TRUE(in_bounds_inner(y, x));
            ASSERT_LE(distance(33, 99, y, x), c.max);
            ASSERT_FALSE(y == 30 && x == 100) << "not onto an object";
            ASSERT_EQ(last_teleportation_y, y);
        }
    }
}

// A distance of 0 or less, or a level with no other free grid, ends without moving anywhere else.
TEST_F(Teleport, NoFreeGridEnds) {
    glyph_world world({
        "#####",
        "#.:.#",
        "#####",
    });
    // With the object on column 3 and ':' on column 2, the corridor offers the player nowhere else
    // to land.
    cave_grid[1][3].o_idx = static_cast<s16>(world.drop(1, 1, 3));
    for (int dis : {0, -5, 10}) {
        reset_player_at(1, 1);
        teleport_player(dis);
        EXPECT_EQ(player->py, 1);
        EXPECT_EQ(player->px, 1);
    }
    // These values lie outside the three-row level, so a failed search that still wrote its result
    // would show.
    int y = 7, x = 7;
    reset_player_at(1, 1);
    cave_grid[1][1].o_idx = cave_grid[1][3].o_idx; // now no grid is free at all
    EXPECT_FALSE(get_pos_player(5, &y, &x));
    EXPECT_EQ(y, 7);
    teleport_player_to(1, 2); // the ring search gives up too
    EXPECT_EQ(player->px, 1);
}

TEST_F(Teleport, Refusals) {
    glyph_world world(open_level(10, 20));
    struct {
        s8 continuum, anti;
        u32 flags2;
        const char* message;
    } cases[] = {
        {1, 0, 0, "The space-time continuum can't be disrupted."},
        {0, 1, 0, "A mysterious force prevents you from teleporting!"},
        {0, 0, DF2_NO_TELEPORT, "No teleport on special levels..."},
    };
    // All three causes are set anew for each row, which clears the one used before and leaves a
    // single reason to refuse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        reset_player_at(5, 5);
        player->resist_continuum = c.continuum;
        player->anti_tele = c.anti;
        level_flags2 = c.flags2;
        shown_clear();
        teleport_player(5);
        EXPECT_TRUE(said(c.message));
        EXPECT_EQ(player->py, 5);
        EXPECT_EQ(player->px, 5);
    }
}

TEST_F(Teleport, MonsterToThePlayersGridLandsBeside) {
    glyph_world world(open_level(10, 20));
    reset_player_at(5, 5);
    int m = world.add_monster(1, 2, 15);
    rand_seed_state(3);
    // The destination is the player's own grid, so the monster has to settle on a neighbouring
    // one, at distance 1.
    teleport_monster_to(m, 5, 5);
    int y = world.monsters[m].fy, x = world.monsters[m].fx;
    EXPECT_FALSE(y == 5 && x == 5);
    EXPECT_EQ(distance(5, 5, y, x), 1);
    EXPECT_EQ(cave_grid[y][x].m_idx, m);
    // The old grid must be emptied as well, or the monster would appear in two places.
    EXPECT_EQ(cave_grid[2][15].m_idx, 0);
}

TEST_F(Teleport, MonsterAwayStaysOnMonsterSpots) {
    glyph_world world(open_level(30, 60));
    reset_player_at(15, 30);
    int m = world.add_monster(1, 15, 31);
    rand_seed_state(11);
    for (int i = 0; i < 50; i++) {
        // The limit of 8 holds for one jump, so it is measured from the grid the monster has just
        // left; over 50 jumps it may wander much farther from its start.
        int oy = world.monsters[m].fy, ox = world.monsters[m].fx;
        teleport_away(m, 8);
        int y = world.monsters[m].fy, x = world.monsters[m].fx;
        ASSERT_LE(distance(oy, ox, y, x), 8);
        ASSERT_FALSE(y == 15 && x == 30);
        ASSERT_TRUE(in_bounds_inner(y, x));
    }
}

TEST_F(Teleport, LevelTeleportDirection) {
    glyph_world world(open_level(10, 20));
    reset_player_at(5, 5);
    auto saved_death = DUNGEON_DEATH;
    // The value is borrowed so that dungeon 7 can play the dungeon of death further down, where
    // current_dungeon_idx is set to match it.
    DUNGEON_DEATH = 7; // not this dungeon
    dun_level = 0;
    teleport_player_level();
    EXPECT_EQ(dun_level, 1); // the surface: always down
    EXPECT_TRUE(player->leaving);
    player->leaving = 0;
    dun_level = 128; // too deep for the coin: up
    teleport_player_level();
    EXPECT_EQ(dun_level, 127);
    // Inside a quest the teleport is refused, so the depth must stay at the 127 reached by the
    // step before.
    player->inside_quest = 2;
    shown_clear();
    teleport_player_level();
    EXPECT_TRUE(said("There is no effect."));
    EXPECT_EQ(dun_level, 127);
    player->inside_quest = 0;
    current_dungeon_idx = 7; // the dungeon of death holds its visitors
    shown_clear();
    teleport_player_level();
    EXPECT_TRUE(said("A mysterious force prevents you from teleporting!"));
    current_dungeon_idx = 0;
    DUNGEON_DEATH = saved_death;
}

TEST_F(Teleport, RecallTwiceCancels) {
    glyph_world world(open_level(10, 20));
    reset_player_at(5, 5);
    dun_level = 0;
    recall_player(20, 15);
    // With arguments 20 and 15 the delay has to fall between 15 and 34 turns, the second being the
    // least and the first the width of the range.
    EXPECT_GE(player->word_recall, 15);
    EXPECT_LT(player->word_recall, 35);
    EXPECT_TRUE(said("The air about you becomes charged..."));
    // A count above 0 means a recall is pending, so the same call now cancels it instead of
    // starting another.
    recall_player(20, 15);
    EXPECT_EQ(player->word_recall, 0);
    EXPECT_TRUE(said("A tension leaves the air around you..."));
}

TEST_F(Teleport, DirectedGoesMainlyThatWay) {
    glyph_world world(open_level(40, 120));
    rand_seed_state(21);
    int east = 0;
    for (int i = 0; i < 40; i++) {
        reset_player_at(20, 60);
        teleport_player_directed(20, 6);
        ASSERT_TRUE(in_bounds_inner(player->py, player->px));
        ASSERT_GE(player->px, 60); // never back to the west
        // Counts jumps that gained at least one column. Landing straight above or below, still on
        // column 60, is allowed but not counted, and 30 of the 40 must gain.
        east += player->px > 60;
    }
    EXPECT_GE(east, 30);
}

TEST_F(Teleport, AnAwakeTeleporterFollows) {
    glyph_world world(open_level(30, 60));
    world.races[1].flags6 = RF6_TPORT;
    struct {
        s16 sleep;
        bool follows;
    } cases[] = {{0, true}, {50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sleep);
        reset_player_at(15, 30);
        int m = world.add_monster(1, 15, 31);
        world.monsters[m].level = 100; // always passes its level's chance
        world.monsters[m].csleep = c.sleep;
        rand_seed_state(4);
        teleport_player(20);
        int y = world.monsters[m].fy, x = world.monsters[m].fx;
        // The check works both ways: the awake monster must end within 2 grids of the player, and
        // the sleeper must be farther off than that.
        EXPECT_EQ(distance(player->py, player->px, y, x) <= 2, c.follows);
        // The monster is taken out by hand, from its grid, its list entry and the list's end, so
        // that the next row adds its own to a clean list. Index 0 means no monster, hence m_max
        // returns to 1.
        cave_grid[y][x].m_idx = 0;
        world.monsters[m] = monster_type{};
        m_max = 1;
    }
}
