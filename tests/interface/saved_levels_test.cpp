// Removing the character's saved special levels: only the levels whose description names a save go.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "cave/level_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "interface/saved_levels.h"
#include "interface/savefile_names.h"
#include "support/temp_dir.h"

namespace {

// Two scratch folders stand in for the level and save folders, and a two-entry dungeon table gives
// the removal one depth range to search. The folders, the table, its size and the current place
// are globals, so the test swaps in its own and puts the originals back before its local buffers
// die.
bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

TEST(saved_levels, only_the_named_saves_of_this_character_are_deleted) {
    temp_dir dngn, save;
    std::string dngn_path = dngn.path + "/", save_path = save.path + "/";
    char* saved_dngn = OSTVALE_DIR_DNGN;
    char* saved_save = OSTVALE_DIR_SAVE;
    OSTVALE_DIR_DNGN = dngn_path.data();
    OSTVALE_DIR_SAVE = save_path.data();
    std::vector<dungeon_info_type> dungeons(2);
    // Dungeon 1 covers depths 3 to 4, so the description written for its depth 4 lies inside the
    // range.
    dungeons[1].mindepth = 3;
    dungeons[1].maxdepth = 4;
    dungeon_info_type* saved_d = d_info;
    u16 saved_max = max_d_idx;
    d_info = dungeons.data();
    max_d_idx = 2;
    current_dungeon_idx = 0;
    dun_level = 0;
    savefile_name_set("hero");
    dngn.write("dun1.1", "S:keep\n"); // dungeon 1, depth 4
    std::string mine = save.write("hero.keep", "level");
    std::string other = save.write("villain.keep", "level");
    // It shares the hero's base name, but no level description names "other", so matching on the
    // base name alone would delete it.
    std::string unrelated = save.write("hero.other", "level");
    wipe_saved_levels();
    EXPECT_FALSE(exists(mine));
    EXPECT_TRUE(exists(other));
    EXPECT_TRUE(exists(unrelated));
    EXPECT_EQ(current_dungeon_idx, 0); // put back
    EXPECT_EQ(dun_level, 0);
    d_info = saved_d;
    max_d_idx = saved_max;
    OSTVALE_DIR_DNGN = saved_dngn;
    OSTVALE_DIR_SAVE = saved_save;
    savefile_base[0] = savefile_path[0] = '\0';
}

} // namespace
