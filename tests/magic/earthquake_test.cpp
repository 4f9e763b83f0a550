// Earthquakes, destruction and the wipe: pictures of a level before and after at a fixed seed, the
// radius cap and the untouched centre, the player's refuge or crushing, wall-passers, permanent grids and
// quest levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/player_info.h"
#include "game/game_state.h"
#include "magic/earthquake.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "support/area_world.h"
#include "support/shown_messages.h"

namespace {

// Runs earthquake, destroy_area and wipe on small levels drawn as text, then checks grids,
// monsters, objects, player and messages. A test builds an area_world from rows, calls
// ready_player, adds what its case needs, seeds the generator where the outcome is random, runs
// the effect and reads level.picture() or the global tables. The player, cave_grid, m_list and
// level_flags2 are globals, so the fixture resets flags around a test and the loops build a fresh
// level per case. The seeded pictures depend on the order and number of random draws, so changing
// those draws inside an effect changes the expected rows.
const std::vector<std::string> cave_level = {
    "XXXXXXXXXXXXXXXXXXXXXXXXX", "X.......#######.........X", "X..r....#.....#...r.....X",
    "X.......#..!..#.........X", "X...r...###.###.....m...X", "X...........@...........X",
    "X.....!.....1.......r...X", "X.......###...###.......X", "X..r....#.......#....r..X",
    "X.......#########.......X", "XXXXXXXXXXXXXXXXXXXXXXXXX",
};

struct area_effects : testing::Test {
    // Read while the fixture is constructed, before SetUp overwrites Rand_quick, so that TearDown
    // can put the earlier value back.
    byte kept_quick = Rand_quick;
    void SetUp() override {
        shown_start();
        Rand_quick = FALSE;
        player_dead = FALSE;
        level_flags2 = 0;
    }
    void TearDown() override {
        shown_stop();
        Rand_quick = kept_quick;
        player_dead = FALSE;
        level_flags2 = 0;
        // The crushing test points race_ptr at a race local to its body, which no longer exists
        // when this runs; without the reset a later test could read through a dangling pointer.
        race_ptr = nullptr;
    }
    // Has to run before a case sets its own quest or wraith state, because it zeroes both. The
    // 1000 hit points leave room for the largest expected hit, 300, and the crushing test works
    // out damage as 1000 less what is left.
    static void ready_player() {
        player->mhp = player->chp = 1000;
        player->lev = 10;
        player->inside_quest = 0;
        player->wraith_form = 0;
        player->blind = player->stun = 0;
    }
    // Every row gets a newline, the last one too, because the result is compared as one string
    // with what picture() returns.
    static std::string text(const std::vector<std::string>& rows) {
        std::string out;
        for (const std::string& row : rows)
            out += row + "\n";
        return out;
    }
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

// Radius 8 around (5, 16): two rats embedded in the rock, the shop's door and the centre kept, nothing
// changed past the radius.
TEST_F(area_effects, an_earthquake_in_pictures) {
    area_world level(cave_level);
    ready_player();
    // Seeding comes last before the effect, so nothing done while setting up can shift the random
    // sequence that the picture rests on.
    rand_seed_state(5);
    earthquake(5, 16, 8);
    // Coordinates are row, then column, from 0. The buried rats are those at (2, 18) and (6, 20),
    // which both read '%' here, while the rat at (8, 21) keeps its place.
    EXPECT_EQ(level.picture(), text({
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                                   "X.......#######....#....X",
                                   "X..r....#...:.#...%...#.X",
                                   "X.......#..!..#.........X",
                                   "X...r...###.###.....m...X",
                                   "X...........@%.........%X",
                                   "X.....!...%.1.%...:.%...X",
                                   "X.......##....##........X",
                                   "X..r....#..:..%.#.%..r:.X",
                                   "X.......####:####..:....X",
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                               }));
    // A missing rat could also have been shoved to another grid; the message confirms that one was
    // buried.
    EXPECT_TRUE(said("It is embedded in the rock!"));
}

// A radius of 20 shakes no grid farther than 12 from the centre, and never the centre itself.
TEST_F(area_effects, an_earthquake_reaches_12_grids_at_most) {
    // With 41 rows and columns the edge lies 20 grids from the centre, so a quake of radius 20
    // would fit whole; only the cap can hold the changes within 12.
    std::vector<std::string> open(41, std::string(41, '.'));
    for (unsigned seed = 1; seed <= 4; seed++) {
        SCOPED_TRACE(seed);
        area_world level(open);
        ready_player();
        player->py = player->px = 0; // on the frame, never shaken
        // Sets the centre apart from the floor around it, so the last check can tell that it was
        // left alone. The counting loop has to skip it for the same reason.
        cave_set_feat(20, 20, FEAT_QUARTZ);
        rand_seed_state(seed);
        earthquake(20, 20, 20);
        int changed = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                if (y == 20 && x == 20) continue;
                if (cave_grid[y][x].feat == FEAT_FLOOR) continue;
                changed++;
                EXPECT_LE(distance(20, 20, y, x), 12) << y << "," << x;
            }
        // The distance is checked only on changed grids, so a quake that did nothing would pass
        // the loop unnoticed without this.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(cave_grid[20][20].feat, FEAT_QUARTZ);
    }
}

// The player walled in on every side has no refuge: 300, a quarter for a semi-wraith, nothing in wraith
// form; with open floor beside it the player is moved there and hurt at most 10d4.
TEST_F(area_effects, the_player_in_a_quake_finds_a_refuge_or_is_crushed) {
    player_race semi_wraith{};
    semi_wraith.flags1 = PR1_SEMI_WRAITH;
    // The bounds least and most apply to the damage in those seeds where the quake reaches the
    // player's grid. 75 is a quarter of 300, and 40 is the top roll of 10d4.
    struct row {
        const char* what;
        bool walled, semi, wraith;
        int least, most;
        bool moves;
    } rows[] = {
        {"walled in", true, false, false, 300, 300, false},
        {"walled in, semi-wraith", true, true, false, 75, 75, false},
        {"in wraith form", true, false, true, 0, 0, false},
        {"beside open floor", false, false, false, 0, 40, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        int hits = 0;
        // Whether the player's grid is shaken depends on the seed, so many are tried, each on a
        // rebuilt level with full hit points.
        for (unsigned seed = 1; seed <= 60; seed++) {
            area_world level({
                "XXXXXXXXX",
                r.walled ? "X###....X" : "X.......X",
                r.walled ? "X#@#....X" : "X.@.....X",
                r.walled ? "X###....X" : "X.......X",
                "XXXXXXXXX",
            });
            ready_player();
            race_ptr = r.semi ? &semi_wraith : nullptr;
            // Set after ready_player, which would otherwise clear it again.
            player->wraith_form = r.wraith;
            rand_seed_state(seed);
            // The player at (2, 2) is 3 columns from the centre: inside the radius of 4, and not
            // on the centre, which a quake spares.
            earthquake(2, 5, 4);
            // One of these three messages is the sign that the player's own grid was hit; the
            // checks on damage and movement branch on it.
            bool shaken = said("The cave ceiling collapses!") ||
                          said("The cave floor twists in an unnatural way!") ||
                          said("The cave quakes!  You are pummeled with debris!");
            int lost = 1000 - player->chp;
            bool moved = player->py != 2 || player->px != 2;
            // Without clearing, a message from an earlier seed would make a later one look shaken.
            shown_clear();
            if (!shaken) {
                EXPECT_EQ(lost, 0);
                EXPECT_FALSE(moved);
                continue;
            }
            hits++;
            EXPECT_GE(lost, r.least);
            EXPECT_LE(lost, r.most);
            EXPECT_EQ(moved, r.moves);
            if (!moved) continue;
            EXPECT_EQ(cave_grid[player->py][player->px].feat, FEAT_FLOOR);
        }
        // In wraith form the count has to be 0, so that row goes through the unshaken branch in
        // all 60 seeds. For the other rows it proves that their bounds were really tested.
        EXPECT_EQ(hits > 0, !r.wraith) << "the quake reached the player in some of the seeds";
    }
}

// Monsters that pass or dig through walls are never hurt; others are hurt, shoved or buried.
TEST_F(area_effects, wall_passers_ride_out_a_quake) {
    std::vector<std::string> rows(13, std::string(25, '.'));
    // Puts 11 rats in each of 11 rows, 121 in all, with an open column between neighbours so that
    // a shaken rat may have somewhere to go.
    for (int y = 1; y < 12; y++)
        for (int x = 2; x < 23; x += 2)
            rows[y][x] = 'r';
    for (u32 flag : {RF2_PASS_WALL, RF2_KILL_WALL, 0u}) {
        SCOPED_TRACE(flag);
        area_world level(rows);
        ready_player();
        // The flag belongs to the race, so one change covers all the rats on the level.
        r_info[level.rat].flags2 |= flag;
        int before = m_cnt;
        rand_seed_state(3);
        earthquake(6, 12, 10);
        int hurt = 0;
        // Slot 0 is skipped, and a slot whose r_idx is 0 holds no monster.
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx && m_list[i].hp < m_list[i].maxhp) hurt++;
        if (flag) {
            EXPECT_EQ(m_cnt, before);
            EXPECT_EQ(hurt, 0);
        } else {
            // The pass with flag 0 is the control: the same seed and quake must kill plain rats,
            // or the two passes above would prove nothing.
            EXPECT_LT(m_cnt, before);
        }
        r_info[level.rat].flags2 &= ~flag;
    }
}

// Radius 4 around (5, 14), the player inside: rock everywhere but the centre, the player's grid and the
// shop's door with its object.
TEST_F(area_effects, destruction_in_pictures) {
    area_world level(cave_level);
    ready_player();
    level.drop(6, 12); // on the shop's door: a permanent grid keeps it
    rand_seed_state(2);
    destroy_area(5, 14, 4, false, false);
    // The object at (3, 11) is gone but the one on the door at (6, 12) shows as '!' in place of
    // the door's '1'. The rat at (2, 18), 3 rows and 4 columns from the centre, is out of reach
    // and stays.
    EXPECT_EQ(level.picture(), text({
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                                   "X.......#####::.........X",
                                   "X..r....#..::..::%r.....X",
                                   "X.......#.....:::.......X",
                                   "X...r...##.:.#.%%%..m...X",
                                   "X.........%.@:..:.#.....X",
                                   "X.....!...:.!::.%:..r...X",
                                   "X.......###.%...:.......X",
                                   "X..r....#...:::.#%...r..X",
                                   "X.......#####:#:#.......X",
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                               }));
    EXPECT_NE(cave_grid[6][12].o_idx, 0);
    EXPECT_TRUE(said("There is a searing blast of light!"));
    // ready_player set blindness to 0, so the whole count comes from the blast.
    EXPECT_GT(player->blind, 10);
}

// The companion stays; the shop's door and what lies on it too: a wipe that floored permanent grids would
// take a shop's entrance off the town for good.
TEST_F(area_effects, the_wipe_in_pictures) {
    area_world level(cave_level);
    ready_player();
    level.drop(6, 12);
    // The rat at (6, 20) becomes the companion. The 'm' at (4, 20), equally far from the centre,
    // is the contrast: it has no such status and disappears.
    s16 companion = cave_grid[6][20].m_idx;
    m_list[companion].status = MSTATUS_COMPANION;
    wipe(5, 14, 7);
    // No seed is set for the wipe, so this picture has to come out the same whatever the state of
    // the generator.
    EXPECT_EQ(level.picture(), text({
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                                   "X.......#...............X",
                                   "X..r....................X",
                                   "X.......................X",
                                   "X...r...................X",
                                   "X...........@...........X",
                                   "X.....!.....!.......r...X",
                                   "X.......................X",
                                   "X..r.................r..X",
                                   "X.......#...............X",
                                   "XXXXXXXXXXXXXXXXXXXXXXXXX",
                               }));
    // The object lying on the door hides it in the picture, so the feature is checked by itself.
    EXPECT_EQ(cave_grid[6][12].feat, FEAT_SHOP);
    EXPECT_TRUE(shown().empty());
}

// Special levels refuse with a message; a quest level keeps everything and says nothing.
TEST_F(area_effects, special_and_quest_levels_are_spared) {
    struct row {
        const char* what;
        u32 flags2;
        s16 quest;
        int effect; // 0 wipe, 1 destroy_area, 2 destroy_area with bypass, 3 earthquake
        bool changes;
        const char* message;
    } rows[] = {
        {"wipe on a special level", DF2_NO_GENO, 0, 0, false, "Not on special levels!"},
        {"destruction on a special level", DF2_NO_GENO, 0, 1, false, "Not on special levels!"},
        {"wipe in a quest", 0, 1, 0, false, nullptr},
        {"destruction in a quest", 0, 1, 1, false, nullptr},
        {"destruction in a quest with the bypass", 0, 1, 2, true, "There is a searing blast of light!"},
        {"earthquake in a quest", 0, 1, 3, false, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        area_world level(cave_level);
        ready_player();
        std::string before = level.picture();
        // Both restrictions are applied only once the level is built and ready_player has run,
        // since that call clears inside_quest.
        level_flags2 = r.flags2;
        player->inside_quest = r.quest;
        shown_clear();
        rand_seed_state(1);
        if (r.effect == 0) wipe(5, 12, 5);
        if (r.effect == 1 || r.effect == 2) destroy_area(5, 12, 5, false, r.effect == 2);
        if (r.effect == 3) earthquake(5, 16, 8);
        EXPECT_EQ(level.picture() != before, r.changes);
        if (r.message) {
            // Stops the test before shown()[0] could be read from an empty list.
            ASSERT_FALSE(shown().empty());
            EXPECT_EQ(shown()[0], r.message);
        } else {
            EXPECT_TRUE(shown().empty());
        }
        level_flags2 = 0;
        player->inside_quest = 0;
    }
}

} // namespace
