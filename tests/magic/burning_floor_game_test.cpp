// A headless game on the sample module: in the Ashfall, whose fire falls on every grid holding an object,
// a leather jerkin the player drops burns up through the object pass.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// Where the jerkin was dropped and what lay there after; the hooks take no context, so it lives here.
struct drop_watch {
    int y = -1, x = -1;
    bool dropped = false;
    bool burnt = false;
} watch;

bool armour_here(int y, int x) {
    for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
        if (o_list[o].tval == TV_SOFT_ARMOR) return true;
    return false;
}

// The town's staircase is made to lead into the Ashfall (dungeon type 2) rather than the Cold Stair; the
// walk there on the overview map is not what this game is about.
bool follow_the_jerkin(const char*) {
    if (dun_level == 0) {
        if (command_key == '>') cave_grid[player->py][player->px].special = 2;
        return false;
    }
    if (watch.y < 0) {
        watch.y = player->py, watch.x = player->px;
        // The burning is told only of an object seen: light the grid, wherever the level put the player.
        cave_info_add(watch.y, watch.x, CAVE_GLOW);
        player->update |= PU_VIEW;
        return false;
    }
    if (armour_here(watch.y, watch.x)) watch.dropped = true;
    else if (watch.dropped) watch.burnt = true;
    return false;
}

TEST(burning_floor_game, the_ashfalls_fire_burns_a_dropped_jerkin) {
    game_session game;
    watch = drop_watch{};
    add_hook(HOOK_KEYPRESS, follow_the_jerkin, "test jerkin");
    // Down into the Ashfall, drop the jerkin (pack slot d) and stand still while the ash burns.
    EXPECT_EQ(game.play("778>dd,,,,,,,,,,,,{Ctrl+x}", 7), "");
    EXPECT_EQ(current_dungeon_idx, 2);
    EXPECT_TRUE(watch.dropped);
    EXPECT_TRUE(watch.burnt);
    bool told = false;
    for (const std::string& s : shown())
        told |= s == "The Leather Jerkin burns up!";
    EXPECT_TRUE(told);
}

} // namespace
