// The sample module's map files parse and build what they describe.
#include <gtest/gtest.h>

#include <vector>

#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "gamedata/file_paths.h"
#include "gamedata/map_file.h"
#include "gamedata/store_info.h"
#include "map_support.h"
#include "player/player_type.h"

namespace {
// Reads the sample module's own map files through the map bench and checks the grid, player
// position and overworld they leave in the globals. The base constructor points OSTVALE_DIR_EDIT
// at a temporary folder, so the derived one must re-point it afterwards. That pointer borrows the
// buffer of dir, and the base destructor puts the earlier folder back.
struct sample_bench : map_bench {
    std::string dir = std::string(VYRE_SOURCE_LIB_DIR) + "/edit";
    sample_bench() { OSTVALE_DIR_EDIT = dir.data(); }
};
} // namespace

// The two passes differ only in town_num, set before the read because the layout taken from the
// file depends on it.
TEST(MapSample, TownsOfTheTownFile) {
    for (int town = 1; town <= 2; town++) {
        SCOPED_TRACE(town);
        sample_bench b;
        player->town_num = static_cast<s16>(town);
        ASSERT_EQ(b.run_file("t_info.txt"), 0);
        EXPECT_TRUE(b.messages.texts.empty());
        int shops = 0, store7 = 0, store5 = 0;
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++)
                if (cave_grid[y][x].feat == FEAT_SHOP) {
                    shops++;
                    store7 += cave_grid[y][x].special == 7;
                    store5 += cave_grid[y][x].special == 5;
                }
        EXPECT_EQ(shops, town == 1 ? 19 : 2); // the first town's nine stores, nine buildings and Galadriel's house
        EXPECT_EQ(store7, 1);                 // every town has the home
        // The wand, the staff, the rods and the runes are sold in the first town's Magic shop alone.
        EXPECT_EQ(store5, town == 1 ? 1 : 0);
        EXPECT_NE(player->oldpy, 0);
        EXPECT_EQ(cave_grid[player->oldpy][player->oldpx].feat, FEAT_FLOOR);
    }
}

TEST(MapSample, Overworld) {
    sample_bench b;
    std::vector<wilderness_map> cells(64);
    std::vector<wilderness_map*> rows(8);
    // One flat block of 64 cells serves as the map: row i starts at cell i * 8, so wild_map[y][x]
    // is cell y * 8 + x.
    for (int i = 0; i < 8; i++)
        rows[i] = &cells[i * 8];
    std::vector<wilderness_type_info> features(7);
    std::vector<s32> symbols(WILDC2I_SIZE);
    const char* legend = "^.~12>";
    // A symbol's feature is its place in the legend plus one: '^' gives 1, '1' gives 4 and '>'
    // gives 6. Symbols not listed stay at 0.
    for (int i = 0; legend[i]; i++)
        symbols[static_cast<unsigned char>(legend[i])] = i + 1;
    features[4].entrance = 1;
    features[5].entrance = 2;
    features[6].entrance = 1001;
    wild_map = rows.data();
    wf_info = features.data();
    wildc2i = symbols.data();
    max_wild_x = max_wild_y = 8;
    max_wf_idx = 7;
    // Dungeon numbers must be below this limit, so 23 is the highest accepted. An entrance line
    // stores 1000 plus the number, hence 1023 below.
    max_d_idx = 24;
    EXPECT_EQ(b.run_file("w_info.txt"), 0);
    EXPECT_TRUE(b.messages.texts.empty());
    EXPECT_EQ(player->wilderness_x, 2);
    EXPECT_EQ(player->wilderness_y, 2);
    EXPECT_EQ(wild_map[2][2].feat, 4);
    EXPECT_EQ(features[4].entrance_x, 2);
    EXPECT_EQ(features[4].entrance_y, 2);
    EXPECT_EQ(wild_map[5][5].entrance, 1002);
    EXPECT_EQ(wild_map[1][6].entrance, 1003) << "Mount Doom";
    EXPECT_EQ(wild_map[6][2].entrance, 1023) << "Dol Guldur";
    // These globals point into local vectors, and the bench's destructor does not clear them.
    wild_map = nullptr;
    wf_info = nullptr;
    wildc2i = nullptr;
    max_wild_x = max_wild_y = max_wf_idx = max_d_idx = 0;
}

TEST(MapSample, SpecialLevelMap) {
    sample_bench b;
    map_mode = MAP_MODE_PLAYER | MAP_MODE_PLACE_PLAYER;
    map_measure_width = true;
    dun_level = 1;
    ASSERT_EQ(b.run_file("sample.map", 2, 2), 0);
    EXPECT_TRUE(b.messages.texts.empty());
    // The reader starts at row 2, column 2 and writes its end position back through the pointers
    // to y and x.
    EXPECT_EQ(b.y, 8);
    EXPECT_EQ(b.x, 16);
    EXPECT_EQ(cave_grid[3][3].feat, FEAT_LESS);
    EXPECT_EQ(player->py, 3);
    EXPECT_EQ(player->px, 4);
    // Two numbers share the field, the first times 256: 4 and 8 give 1032.
    EXPECT_EQ(cave_grid[6][7].special, 4 * 256 + 8);
    EXPECT_EQ(cave_grid[4][8].special, 6 * 256 + 7);
    // The bench starts with level_flags2 at 0, so a set bit 3 comes from reading the map.
    EXPECT_TRUE(level_flags2 & (1u << 3)); // NO_TELEPORT outside a quest
}
