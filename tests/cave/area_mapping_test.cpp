// Magic mapping and the level-wide lighting and forgetting.
#include <gtest/gtest.h>

#include <vector>

#include "cave/area_mapping.h"
#include "cave/features.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/map_picture.h"

namespace {

// Builds small levels from drawn rows, runs map_area, wiz_lite, wiz_lite_extra or wiz_dark on
// them, and compares the result as a picture of one info bit, where a grid without the bit shows
// as '-'. The mapping tests set the panel limits first, since map_area works around the panel. The
// object tests share a fixture that points the global object, monster and race lists at its own
// vectors.
const std::vector<std::string> two_rooms = {
    "############", "#....#######", "#.>..+....##", "#....###..##", "############", "############",
};

// Ends every row with a newline, the last included, because map.show() gives its pictures in that
// form.
std::string whole(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows)
        out += row + "\n";
    return out;
}

// Three floor objects and one a monster carries; the mimic at (3, 8) holds object 4.
struct FloorObjects : testing::Test {
    std::vector<object_type> objects = std::vector<object_type>(6);
    std::vector<monster_race> races = std::vector<monster_race>(2);
    std::vector<monster_type> monsters = std::vector<monster_type>(3);
    void SetUp() override {
        for (int i = 1; i <= 4; i++)
            objects[i].k_idx = 1;
        // The link runs both ways: the object names monster 1 here, and that monster's hold_o_idx
        // names object 4 below.
        objects[4].held_m_idx = 1;
        o_list = objects.data();
        max_o_idx = 6;
        // One past the last object in use; slot 5 exists but stays empty, so a test can tell that
        // it is left unmarked.
        o_max = 5;
        races[1].flags9 = RF9_MIMIC;
        r_info = races.data();
        max_r_idx = 2;
        monsters[1].r_idx = 1;
        monsters[1].fy = 3;
        monsters[1].fx = 8;
        monsters[1].hold_o_idx = 4;
        m_list = monsters.data();
        max_m_idx = 3;
        m_max = 2;
    }
    // The globals point into vectors that die with the fixture, so they are cleared here. The two
    // view options go back as well, since a test changes them.
    void TearDown() override {
        o_list = nullptr;
        max_o_idx = 0;
        o_max = 1;
        m_list = nullptr;
        max_m_idx = 0;
        m_max = 1;
        r_info = nullptr;
        max_r_idx = 0;
        view_perma_grids = TRUE;
        view_torch_grids = FALSE;
    }
};

} // namespace

TEST(AreaMapping, MapsWallsBesideOpenGridsAndWhatIsWorthRemembering) {
    map_picture map(two_rooms);
    // A panel wider than the level: the random margin only ever reaches past the edge.
    panel_row_min = 0;
    panel_row_max = 5;
    panel_col_min = 0;
    panel_col_max = 11;
    map_area();
    // Plain floor stays unmarked; the door, the stairs and walls touching an open grid are marked.
    // The wall at (4, 6) has only walls around it and stays '-', while (4, 7) touches the floor at
    // (3, 8) and is marked.
    EXPECT_EQ(map.show(CAVE_MARK), "######------\n"
                                   "#----######-\n"
                                   "#->--+----#-\n"
                                   "#----###--#-\n"
                                   "######-####-\n"
                                   "------------\n");
    EXPECT_TRUE(player->redraw & PR_MAP);
    EXPECT_TRUE(player->window & PW_OVERHEAD);
}

TEST(AreaMapping, OnlyNearThePanel) {
    std::vector<std::string> rows(30, std::string(120, '.'));
    map_picture map(rows);
    // Stairs serve as probes because mapping leaves plain floor unmarked. Column 110 is 70 past
    // the panel's last column, 40.
    cave_set_feat(15, 10, FEAT_MORE);
    cave_set_feat(15, 110, FEAT_MORE);
    panel_row_min = 10;
    panel_row_max = 20;
    panel_col_min = 0;
    panel_col_max = 40;
    map_area();
    EXPECT_TRUE(cave_grid[15][10].info & CAVE_MARK);
    // The margin is at most 20 columns.
    EXPECT_FALSE(cave_grid[15][110].info & CAVE_MARK);
}

TEST_F(FloorObjects, WizLiteLightsEverythingAndShowsObjects) {
    struct {
        byte perma, torch;
        // Null stands for the whole level. With both options off, floor is lit but not remembered.
        const char* marked;
    } cases[] = {
        {TRUE, FALSE, nullptr}, // everything
        {FALSE, FALSE,
         "############\n"
         "#----#######\n"
         "#->--+----##\n"
         "#----###--##\n"
         "############\n"
         "############\n"},
    };
    for (const auto& c : cases) {
        map_picture map(two_rooms);
        // SetUp ran before this map existed, so the grid is tied to the monster here, at the fy
        // and fx it was given.
        cave_grid[3][8].m_idx = 1;
        view_perma_grids = c.perma;
        view_torch_grids = c.torch;
        // The objects outlast each case's map; marks left by the first case would let the second
        // pass unearned.
        for (object_type& o : objects)
            o.marked = FALSE;
        wiz_lite();
        EXPECT_EQ(map.show(CAVE_MARK), c.marked ? c.marked : whole(two_rooms));
        EXPECT_EQ(map.show(CAVE_GLOW), whole(two_rooms));
        for (int i = 1; i <= 4; i++)
            EXPECT_TRUE(objects[i].marked) << i; // 4 through the mimic holding it
        EXPECT_FALSE(objects[5].marked);
        EXPECT_EQ(player->update & (PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS),
                  u32(PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS));
    }
}

TEST_F(FloorObjects, HeldObjectOfAnOrdinaryMonsterStaysUnseen) {
    map_picture map(two_rooms);
    races[1].flags9 = 0;
    cave_grid[3][8].m_idx = 1;
    wiz_lite();
    EXPECT_FALSE(objects[4].marked);
}

TEST_F(FloorObjects, WizDarkForgetsTheMapAndTheFloor) {
    map_picture map(two_rooms);
    cave_grid[3][8].m_idx = 1;
    // Gives wiz_dark something to forget: the whole map and the object marks.
    wiz_lite_extra();
    EXPECT_EQ(map.show(CAVE_MARK), whole(two_rooms));
    wiz_dark();
    // No grid matches an empty mask, so show(0) is the picture of a level with nothing marked.
    EXPECT_EQ(map.show(CAVE_MARK), map.show(0));
    for (int i = 1; i <= 3; i++)
        EXPECT_FALSE(objects[i].marked) << i;
    // wiz_dark leaves objects in monsters' hands alone.
    EXPECT_TRUE(objects[4].marked);
    // Forgetting takes the marks only; the light stays.
    EXPECT_EQ(map.show(CAVE_GLOW), whole(two_rooms));
}
