// The level creation driver: repeatable levels, sizes, feelings, rejections and their bounds, hooks,
// doubled levels and the generator registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/generate.h"
#include "cave/level_state.h"
#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "cave/dungeon_flags.h"
#include "cave/wilderness.h"
#include "gamedata/options.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_tables.h"
#include "foundation/memory.h"
#include "support/temp_dir.h"
#include "player/player_type.h"
#include "support/level_features.h"
#include "support/level_fixture.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"

namespace {

// Copies the raw bytes of the full MAX_HGT by MAX_WID array, not just the current level. Two
// results are equal only if features, flags, special values and everything else in cave_type
// agree, including grids beyond the level's edge.
std::vector<byte> grid_bytes() {
    std::vector<byte> out;
    for (int y = 0; y < MAX_HGT; y++) {
        const byte* row = reinterpret_cast<const byte*>(cave_grid[y]);
        out.insert(out.end(), row, row + sizeof(cave_type) * MAX_WID);
    }
    return out;
}

// A false return tells the driver that the attempt failed.
bool never_builds(const char*) {
    return false;
}

// Builders are plain function pointers and cannot carry data, so the test passes the wanted rating
// through this global.
int rating_to_give;
bool rated_builder(const char* name) {
    level_rating = static_cast<s16>(rating_to_give);
    return level_fixture_rooms_builder(name);
}

std::vector<std::string> hook_log;
// Gives the shared answer of the loggers below: false, unlike the quest builders further down,
// which return true.
bool log_hook(const char* fmt) {
    (void)fmt;
    return false;
}
bool log_begin(const char* f) {
    hook_log.push_back("BEGIN");
    return log_hook(f);
}
bool log_gen(const char* f) {
    hook_log.push_back("GEN");
    return log_hook(f);
}
bool log_regen(const char* f) {
    hook_log.push_back("REGEN");
    return log_hook(f);
}
bool log_end(const char* f) {
    hook_log.push_back("END");
    return log_hook(f);
}

// The layout as it stands when HOOK_GEN_LEVEL is raised, before the population drawn unseeded.
std::vector<byte> layout_at_hook;
// Keeps features only, since the other fields of a grid may change with the population. The copy
// has to be made inside the hook, as the level has moved on by the time generate returns.
bool keep_layout(const char*) {
    layout_at_hook = features_of_level();
    return false;
}

// Counts down with each call of fails_first. With 2, the first two attempts fail and the third
// builds rooms; from then on it stays at 0.
int fail_first_n;
bool fails_first(const char* name) {
    if (fail_first_n > 0) {
        fail_first_n--;
        return false;
    }
    return level_fixture_rooms_builder(name);
}

} // namespace

TEST(GenerateLevel, SameSeedGivesTheSameLevel) {
    level_fixture fx;
    for (int dungeon : {LF_CLASSIC, LF_FLAT, LF_DOUBLE, LF_SIZED, LF_RIVERS}) {
        SCOPED_TRACE(dungeon);
        fx.generate(dungeon, 3, 77);
        std::vector<byte> first = grid_bytes();
        // The position is copied because the second run overwrites it in the same player record.
        int py = player->py, px = player->px;
        fx.generate(dungeon, 3, 77);
        EXPECT_EQ(grid_bytes(), first);
        EXPECT_EQ(player->py, py);
        EXPECT_EQ(player->px, px);
    }
}

TEST(GenerateLevel, PersistentSeedFixesTheLayoutWhateverTheMainState) {
    level_fixture fx;
    add_hook(HOOK_GEN_LEVEL, keep_layout, "layout");
    // A seed other than 0 fixes the layout for a given dungeon and depth. The last argument of
    // generate seeds the main state, and 1 against 999 must make no difference to the layout or to
    // the player's position.
    seed_dungeon = 12345;
    fx.generate(LF_CLASSIC, 7, 1);
    std::vector<byte> first = layout_at_hook;
    int py = player->py, px = player->px;
    fx.generate(LF_CLASSIC, 7, 999);
    EXPECT_EQ(layout_at_hook, first);
    EXPECT_EQ(player->py, py);
    EXPECT_EQ(player->px, px);
    // Drawing from the fixed seed must leave no trace: the seed itself is unchanged and the quick
    // generator is switched off again.
    EXPECT_EQ(seed_dungeon, 12345u);
    EXPECT_FALSE(Rand_quick);
    // Another depth of the same game gets another layout.
    fx.generate(LF_CLASSIC, 8, 1);
    EXPECT_NE(layout_at_hook, first);
}

TEST(GenerateLevel, LevelSizes) {
    level_fixture fx;
    struct {
        const char* what;
        int dungeon;
        // Sizes count blocks of 66 columns and 22 rows, and -1 by -1 stands for no size given. 2
        // by 1 gives 132 columns and 22 rows, 5 by 9 is held to 3 by 3, and 0 by -3 is raised to 1
        // by 1.
        s32 size_x, size_y;
        // In the first four cases the panel limits are blocks * 2 - 2, so three blocks give 4, two
        // give 2 and one gives 0. The doubled level is the exception, with 1 by 1.
        int hgt, wid, rows, cols;
    } cases[] = {
        {"full", LF_CLASSIC, -1, -1, 66, 198, 4, 4},
        {"given", LF_SIZED, 2, 1, 22, 132, 0, 2},
        // Sizes from a data file beyond the array are held to three blocks.
        {"too large", LF_SIZED, 5, 9, 66, 198, 4, 4},
        {"too small", LF_SIZED, 0, -3, 22, 66, 0, 0},
        {"smallest, doubled", LF_DOUBLE, -1, -1, 22, 66, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fx.dungeons[c.dungeon].size_x = c.size_x;
        fx.dungeons[c.dungeon].size_y = c.size_y;
        fx.generate(c.dungeon, 6, 5);
        EXPECT_EQ(cur_hgt, c.hgt);
        EXPECT_EQ(cur_wid, c.wid);
        EXPECT_EQ(max_panel_rows, c.rows);
        EXPECT_EQ(max_panel_cols, c.cols);
    }
}

TEST(GenerateLevel, SmallLevelOptionsGiveSmallSizes) {
    level_fixture fx;
    always_small_level = TRUE;
    for (unsigned seed = 1; seed <= 20; seed++) {
        fx.generate(LF_CLASSIC, 4, seed);
        EXPECT_EQ(cur_hgt % 22, 0);
        EXPECT_LE(cur_hgt, 66);
        // One or two blocks wide: the full width of 198 must not come up while the option is on.
        EXPECT_TRUE(cur_wid == 66 || cur_wid == 132);
    }
}

TEST(GenerateLevel, FeelingFollowsTheRating) {
    level_fixture fx;
    fx.add_generator("rooms", rated_builder);
    struct {
        // The ratings stand at the lower edge of each band, so a shifted comparison shows up at
        // once: 101 gives 2, while 100 and 81 both give 3.
        int rating, feeling;
    } cases[] = {{101, 2}, {100, 3}, {81, 3}, {61, 4}, {41, 5}, {31, 6}, {21, 7}, {11, 8}, {1, 9}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        rating_to_give = c.rating;
        // Set again for every case, so that 5000 turns lie between the levels and the limit of
        // 1000 cannot suppress the feeling.
        old_turn = 0;
        turn = 5000;
        fx.generate(LF_CLASSIC, 5, 3);
        EXPECT_EQ(level_feeling, c.feeling);
    }
    // A level left less than 1000 turns ago gives no feeling.
    rating_to_give = 120;
    // Worked out from old_turn as the loop left it, which makes the gap exactly 999. A rating of
    // 120 would otherwise give feeling 2, so the 0 can come only from the short stay.
    turn = old_turn + 999;
    fx.generate(LF_CLASSIC, 5, 3);
    EXPECT_EQ(level_feeling, 0);
}

TEST(GenerateLevel, BoringLevelsAreRetriedAtMostAHundredTimes) {
    level_fixture fx;
    auto_scum = TRUE;
    fx.add_generator("rooms", rated_builder);
    // A rating of 0 gives feeling 10, which auto_scum rejects each time. The regeneration hook is
    // raised once for every level thrown away, so 100 entries are logged before a boring level is
    // accepted after all.
    rating_to_give = 0;
    hook_log.clear();
    add_hook(HOOK_LEVEL_REGEN, log_regen, "regen");
    fx.generate(LF_CLASSIC, 12, 9);
    EXPECT_EQ(hook_log.size(), 100u);
    EXPECT_EQ(level_feeling, 10);
}

TEST(GenerateLevel, HooksComeInOrder) {
    level_fixture fx;
    fx.add_generator("rooms", fails_first);
    add_hook(HOOK_GEN_LEVEL_BEGIN, log_begin, "begin");
    add_hook(HOOK_GEN_LEVEL, log_gen, "gen");
    add_hook(HOOK_LEVEL_REGEN, log_regen, "regen");
    add_hook(HOOK_LEVEL_END_GEN, log_end, "end");
    struct {
        int depth, failures;
        std::vector<std::string> expected;
    } cases[] = {
        {4, 0, {"BEGIN", "GEN", "END"}},
        // A failed builder raises no GEN_LEVEL; its attempt is thrown away.
        {4, 2, {"BEGIN", "REGEN", "REGEN", "GEN", "END"}},
    };
    for (const auto& c : cases) {
        hook_log.clear();
        // Set before each run because fails_first uses it up. Two failures show as two REGEN
        // entries ahead of the single GEN.
        fail_first_n = c.failures;
        fx.generate(LF_CLASSIC, c.depth, 2);
        EXPECT_EQ(hook_log, c.expected);
    }
    // The surface raises neither REGEN nor END_GEN.
    hook_log.clear();
    fx.generate(LF_SURFACE, 0, 2);
    // GEN is missing as well, although its hook is still registered from the cases above.
    EXPECT_EQ(hook_log, (std::vector<std::string>{"BEGIN"}));
}

TEST(GenerateLevel, AGeneratorThatNeverBuildsEndsTheGameNamingTheReason) {
    level_fixture fx;
    // Turns the call that ends the game into a quit_called exception, so the test can read the
    // message and carry on.
    quit_catcher catcher;
    fx.add_generator("rooms", never_builds);
    try {
        fx.generate(LF_CLASSIC, 3, 1);
        // Reached only if generate_level comes back normally, which would mean the failure went
        // unreported.
        FAIL() << "generate_level returned";
    } catch (const quit_called& e) {
        EXPECT_STREQ(e.what(), "No level could be made for dungeon 1 at depth 3 (could not place player).");
    }
}

TEST(GenerateLevel, AnUnknownGeneratorNameEndsTheGameNamingIt) {
    level_fixture fx;
    quit_catcher catcher;
    std::strcpy(fx.dungeons[LF_CLASSIC].generator, "caverns");
    try {
        fx.generate(LF_CLASSIC, 3, 1);
        FAIL() << "generate_level returned";
    } catch (const quit_called& e) {
        EXPECT_STREQ(e.what(),
                     "The dungeon 1 (Classic) asks for the level generator 'caverns', which does not exist.");
    }
}

TEST(GenerateLevel, ANewerGeneratorShadowsAnOlderOfTheSameName) {
    level_fixture fx;
    fx.add_generator("rooms", never_builds);
    // The last generator added under a name wins. Had the earlier one been chosen, no attempt
    // would succeed and no level would be made.
    fx.add_generator("rooms", level_fixture_rooms_builder);
    fx.generate(LF_CLASSIC, 3, 1);
    EXPECT_TRUE(in_bounds_inner(player->py, player->px));
}

TEST(GenerateLevel, ADoubledLevelIsMadeOfTwoByTwoBlocks) {
    level_fixture fx;
    for (unsigned seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(seed);
        fx.generate(LF_DOUBLE, 5, seed);
        ASSERT_EQ(cur_hgt, 22);
        ASSERT_EQ(cur_wid, 66);
        // The player stands on the upper left grid of a block, so both coordinates are even.
        EXPECT_EQ(player->py % 2, 0);
        EXPECT_EQ(player->px % 2, 0);
        // Steps from block to block and compares all four grids with the upper left one.
        for (int y = 0; y < cur_hgt; y += 2)
            for (int x = 0; x < cur_wid; x += 2)
                for (int dy = 0; dy < 2; dy++)
                    for (int dx = 0; dx < 2; dx++)
                        ASSERT_EQ(cave_grid[y + dy][x + dx].feat, cave_grid[y][x].feat) << y << "," << x;
    }
}

TEST(GenerateLevel, DoublingRemapsGateDestinations) {
    level_fixture fx;
    // The small level is set up by hand, with two gates pointing at each other, so that doubling
    // can be tested without a generator.
    cur_hgt = 11;
    cur_wid = 33;
    player->py = 3;
    player->px = 4;
    cave_set_feat(2, 3, FEAT_BETWEEN);
    cave_grid[2][3].special = 5 * 256 + 9;
    cave_set_feat(5, 9, FEAT_BETWEEN);
    cave_grid[5][9].special = 2 * 256 + 3;
    expand_double_level();
    EXPECT_EQ(cur_hgt, 22);
    EXPECT_EQ(cur_wid, 66);
    EXPECT_EQ(player->py, 6);
    EXPECT_EQ(player->px, 8);
    for (int dy = 0; dy < 2; dy++)
        for (int dx = 0; dx < 2; dx++) {
            int s = cave_grid[4 + dy][6 + dx].special;
            // A target of (5, 9) becomes the block starting at (10, 18), and each copy keeps its
            // own place within it. The upper left copy holds 10 * 256 + 18 = 2578, the lower right
            // one 11 * 256 + 19 = 2835.
            EXPECT_EQ(s, (10 + dy) * 256 + 18 + dx);
            int ty = s / 256, tx = s % 256;
            EXPECT_EQ(cave_grid[ty][tx].feat, FEAT_BETWEEN);
            // The way back has to lead to the same copy: (5, 7) points to (11, 19), which holds 5
            // * 256 + 7 = 1287.
            EXPECT_EQ(cave_grid[ty][tx].special, (4 + dy) * 256 + 6 + dx);
        }
}

TEST(GenerateLevel, ArenaLevel) {
    level_fixture fx;
    // This alone makes the driver build the arena instead of a level of the dungeon passed to
    // generate.
    player->inside_arena = 1;
    turn = 10;
    fx.generate(LF_CLASSIC, 5, 1);
    EXPECT_EQ(player->py, 29);
    EXPECT_EQ(player->px, 99);
    EXPECT_EQ(cave_grid[28][99].feat, FEAT_SHOP);
    EXPECT_EQ(cave_grid[0][0].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(cave_grid[33][99].feat, FEAT_FLOOR);
    EXPECT_TRUE(cave_grid[33][99].info & CAVE_GLOW);
    EXPECT_EQ(cave_grid[23][67].feat, FEAT_PERM_EXTRA);
    // On the player's row the wall reaches column 85 and the floor starts at column 86.
    EXPECT_EQ(cave_grid[29][85].feat, FEAT_PERM_EXTRA);
    EXPECT_EQ(cave_grid[29][86].feat, FEAT_FLOOR);
}

TEST(GenerateLevel, ADungeonTownLevelIsNeverRetried) {
    level_fixture fx;
    auto_scum = TRUE;
    fx.add_generator("rooms", rated_builder);
    rating_to_give = 0;
    std::vector<town_type> towns(3);
    towns[2].seed = 4242;
    // Borrows the storage of the local vector, so the pointer has to be cleared before the vector
    // goes away at the end of the test.
    town_info = towns.data();
    max_towns = 3;
    // Places town 2 at depth 9 of the dungeon, the depth generated below.
    fx.dungeons[LF_CLASSIC].t_idx[1] = 2;
    fx.dungeons[LF_CLASSIC].t_level[1] = 9;
    hook_log.clear();
    add_hook(HOOK_LEVEL_REGEN, log_regen, "regen");
    add_hook(HOOK_GEN_LEVEL, keep_layout, "layout");
    fx.generate(LF_CLASSIC, 9, 3);
    // A rating of 0 with auto_scum on would normally cause retries, so an empty log shows that
    // town levels are exempt from them.
    EXPECT_TRUE(hook_log.empty());
    EXPECT_EQ(towns[2].flags & 2, 2);
    EXPECT_EQ(seed_dungeon, 0u);
    // The town's layout is repeatable from its seed.
    std::vector<byte> first = layout_at_hook;
    // The main seed changes from 3 to 4 while towns[2].seed stays the same, so an equal layout
    // must come from the town's seed.
    fx.generate(LF_CLASSIC, 9, 4);
    EXPECT_EQ(layout_at_hook, first);
    town_info = nullptr;
    max_towns = 0;
}

namespace {

// A quest hook has to do the whole job itself: size, walls and the player's position. Returning
// true reports the quest level as handled.
bool quest_builds_a_hall(const char*) {
    set_level_size(22, 66);
    for (int y = 0; y < 22; y++)
        for (int x = 0; x < 66; x++)
            cave_set_feat(y, x, in_bounds_inner(y, x) ? FEAT_FLOOR : FEAT_PERM_SOLID);
    player->py = 10;
    player->px = 30;
    return true;
}
// Claims success without setting a size or a position, which leaves the driver without a usable
// place for the player.
bool quest_builds_nothing(const char*) {
    return true;
}

} // namespace

TEST(GenerateLevel, AQuestBuildsItsOwnLevel) {
    level_fixture fx;
    quit_catcher catcher;
    // A quest number other than 0 sends generation to HOOK_GEN_QUEST.
    player->inside_quest = 3;
    add_hook(HOOK_GEN_QUEST, quest_builds_a_hall, "hall");
    fx.generate(LF_CLASSIC, 6, 1);
    EXPECT_EQ(cur_hgt, 22);
    EXPECT_EQ(player->py, 10);
    EXPECT_EQ(cave_grid[5][5].feat, FEAT_FLOOR);
    // A quest level no hook builds (its quest finished, or not yet taken) left the player at (0, 0) on
    // every attempt and ended the game: the visit ends and the surface is built instead.
    del_hook(HOOK_GEN_QUEST, quest_builds_a_hall);
    add_hook(HOOK_GEN_QUEST, quest_builds_nothing, "nothing");
    shown_start();
    // If the driver still ended the game, the catcher would turn that into an exception and this
    // check would fail.
    EXPECT_NO_THROW(fx.generate(LF_CLASSIC, 6, 1));
    // Taken before recording stops, so the list can still be searched afterwards.
    const std::vector<std::string> told = shown();
    shown_stop();
    EXPECT_EQ(player->inside_quest, 0);
    EXPECT_EQ(dun_level, 0);
    EXPECT_NE(std::find(told.begin(), told.end(), "The way in cannot be found."), told.end());
    EXPECT_TRUE(in_bounds_inner(player->py, player->px));
}

TEST(GenerateLevel, ASpecialMapLevelIsBuiltOnceAndKept) {
    level_fixture fx;
    temp_dir edit;
    edit.write("hall.map", "F:#:63\nF:.:1:8\nD:#######\nD:#.....#\nD:#######\nP:3:5\n");
    // A visit to depth 5 uses number 4, both in the name of this file and as the first index of
    // special_lvl below. The file names the map to load.
    fx.dungeon_dir.write("dun1.4", "U:hall.map\n");
    char* saved_edit = OSTVALE_DIR_EDIT;
    // The directory is replaced by an allocated copy. It is released before the saved pointer is
    // put back, as the copy could not be reached afterwards.
    OSTVALE_DIR_EDIT = string_dup(edit.path.c_str());
    fx.generate(LF_CLASSIC, 5, 2);
    EXPECT_TRUE(level_from_map);
    EXPECT_EQ(cur_hgt, 66);
    EXPECT_EQ(cave_grid[player->py][player->px].feat, FEAT_FLOOR);
    EXPECT_EQ(cave_grid[player->py][player->px - 1].feat, FEAT_FLOOR);
    EXPECT_EQ(level_rating, 40);
    // Marks the map as used, which is what sends the second visit to the ordinary generator.
    EXPECT_EQ(special_lvl[4][LF_CLASSIC], 1);
    // The next visit finds the map taken and makes an ordinary level.
    fx.generate(LF_CLASSIC, 5, 2);
    EXPECT_FALSE(level_from_map);
    EXPECT_EQ(special_lvl[4][LF_CLASSIC], 1);
    string_release(OSTVALE_DIR_EDIT);
    OSTVALE_DIR_EDIT = saved_edit;
}
