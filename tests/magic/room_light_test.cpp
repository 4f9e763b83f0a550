// Room light and darkness: spreading through a room's floors to its walls and not along a corridor, the
// scratch list's capacity, sleepers woken by the light, and the light and darkness spells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "magic/room_light.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/area_world.h"
#include "support/shown_messages.h"

namespace {

// Two rooms joined by a corridor; the corridor's grids have no CAVE_ROOM.
const std::vector<std::string> two_rooms = {
    "###################", "#,,,,#######,,,,,,#", "#,,,,.......,,,,,,#",
    "#,,,,#######,,,,,,#", "###################",
};

// The level with '*' where `set` holds and '-' elsewhere.
template <typename Test> std::string picture_where(Test set) {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++)
            out += set(y, x) ? '*' : '-';
        out += '\n';
    }
    return out;
}

// The level with every grid lacking `bit` shown as '-'.
std::string grids_with(u16 bit) {
    return picture_where([bit](int y, int x) { return (cave_info_shown(y, x) & bit) != 0; });
}

// The same picture of the glow as the view's own copy holds it.
std::string plane_glow() {
    return picture_where([](int y, int x) { return (view_plane[y][x] & VIEW_PLANE_GLOW) != 0; });
}

struct room_light : testing::Test {
    void SetUp() override { shown_start(); }
    void TearDown() override { shown_stop(); }
};

TEST_F(room_light, light_spreads_through_the_room_and_not_along_the_corridor) {
    area_world level(two_rooms);
    player->py = 2, player->px = 8;
    lite_room(2, 2);
    EXPECT_EQ(grids_with(CAVE_GLOW), "******-------------\n"
                                     "******-------------\n"
                                     "*****--------------\n"
                                     "******-------------\n"
                                     "******-------------\n");
    EXPECT_EQ(plane_glow(), grids_with(CAVE_GLOW));
    EXPECT_EQ(temp_n, 0);
    EXPECT_EQ(grids_with(CAVE_TEMP), grids_with(0));

    lite_room(2, 8); // a corridor grid is no room
    EXPECT_EQ(cave_grid[2][13].info & CAVE_GLOW, 0);

    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_grid[y][x].info |= CAVE_MARK;
    unlite_room(2, 3);
    EXPECT_EQ(grids_with(CAVE_GLOW), grids_with(0));
    EXPECT_EQ(plane_glow(), grids_with(0));
    // Floors are forgotten in the dark; walls stay remembered.
    EXPECT_EQ(grids_with(CAVE_MARK), "*******************\n"
                                     "*----**************\n"
                                     "*----**************\n"
                                     "*----**************\n"
                                     "*******************\n");
}

// The list takes no grid past its capacity: the room is lit only that far, and nothing is left marked.
TEST_F(room_light, the_list_holds_at_most_its_capacity) {
    area_world level(two_rooms);
    temp_n = TEMP_MAX - 2;
    add_room_grid(1, 1);
    add_room_grid(1, 2);
    add_room_grid(1, 3);
    add_room_grid(1, 2); // already listed
    EXPECT_EQ(temp_n, TEMP_MAX);
    EXPECT_EQ(cave_grid[1][3].info & CAVE_TEMP, 0);
    for (int i = 0; i < TEMP_MAX - 2; i++)
        temp_y[i] = 1, temp_x[i] = 1;
    light_room_grids();
    EXPECT_EQ(temp_n, 0);
    EXPECT_NE(cave_grid[1][2].info & CAVE_GLOW, 0);
    EXPECT_EQ(cave_grid[1][3].info & CAVE_GLOW, 0);
    EXPECT_EQ(grids_with(CAVE_TEMP), grids_with(0));
}

// A smart sleeper always wakes in the light.
TEST_F(room_light, the_light_wakes_sleepers) {
    area_world level(two_rooms);
    player->py = 2, player->px = 8;
    int smart = monster_fixture::race("Warden of the Cold Stair");
    s16 warden = level.world.add(smart, 2, 14);
    m_list[warden].csleep = 50;
    rand_seed_state(1);
    lite_room(2, 13);
    EXPECT_EQ(m_list[warden].csleep, 0);
}

TEST_F(room_light, the_light_and_darkness_spells) {
    area_world level(two_rooms);
    player->py = 2, player->px = 3;
    EXPECT_TRUE(lite_area(2, 2));
    EXPECT_EQ(shown()[0], "You are surrounded by a white light.");
    EXPECT_NE(cave_grid[1][1].info & CAVE_GLOW, 0);
    shown_clear();
    player->blind = 5;
    EXPECT_TRUE(unlite_area(2, 2));
    EXPECT_TRUE(shown().empty()) << "a blind player sees neither";
    EXPECT_EQ(cave_grid[1][1].info & CAVE_GLOW, 0);
    player->blind = 0;
}

} // namespace
