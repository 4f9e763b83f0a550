// Headless games on the sample module: lava burns the character who walks into it and is named as the
// killer; a dungeon's periodic damage reaches the player.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

// On the Cold Stair's first level the monsters are sent away, so only the ground can kill, and the
// character is brought to one hit point, so the first burn ends it; with lava set, the grid east of it
// becomes deep lava.
bool lava_east = false;
bool prepared = false;
bool weaken_on_the_first_level(const char*) {
    if (dun_level != 1 || prepared) return false;
    prepared = true;
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) delete_monster_idx(i);
    player->chp = 1;
    if (lava_east) cave_set_feat(player->py, player->px + 1, FEAT_DEEP_LAVA);
    return false;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Cold Stair burns a little every world step.
void burning_cold_stair(const temp_lib& lib) {
    std::string dungeons = file_text(lib.file("edit/d_info.txt"));
    // The Cold Stair's flag line, however many flags it carries.
    std::string at = "F:WILD_4_3__4_3 | FINAL_GUARDIAN_7";
    size_t i = dungeons.find(at);
    ASSERT_NE(i, std::string::npos);
    dungeons.insert(i, "E:1d4:1:FIRE\n");
    lib.write("edit/d_info.txt", dungeons);
}

struct burning_case {
    const char* name;
    void (*prepare)(const temp_lib&);
    bool lava;
    const char* keys; // after the three steps to the town's staircase and the stairs down
    const char* killer;
};

TEST(burning_ground_game, the_ground_that_burns_is_named_as_the_killer) {
    const burning_case cases[] = {
        {"walking into lava", nullptr, true, "655555555555555555555", "deep lava"},
        {"the dungeon's own fire", burning_cold_stair, false, "5555555555", "Cold Stair"},
    };
    for (const burning_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_session game(c.prepare);
        lava_east = c.lava;
        prepared = false;
        add_hook(HOOK_KEYPRESS, weaken_on_the_first_level, "test burning ground");
        game.play(std::string("778>") + c.keys, 7);
        EXPECT_TRUE(player_dead);
        EXPECT_STREQ(died_from, c.killer);
        EXPECT_EQ(dun_level, 1);
    }
}

} // namespace
