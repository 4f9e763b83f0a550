// A level's grid runs read from a file leave the view's copy of the sight bits in step, also when the
// file ends halfway; the runs carry the seen, in-view and lit marks the sweep left.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/map_picture.h"
#include "support/view_plane_check.h"

TEST(savefile_view_plane, loaded_grid_runs_leave_it_in_step) {
    cave_fixture cave;
    cur_hgt = 20;
    cur_wid = 40;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_info(y, x, u16((x + y) % 3 ? CAVE_GLOW : CAVE_WALL | CAVE_MLIT));
    save_stream saved;
    {
        save_stream_use use(&saved);
        ASSERT_TRUE(do_cave_runs(SAVE_MODE_SAVE));
    }
    for (size_t keep : {saved.bytes.size(), saved.bytes.size() / 2}) {
        SCOPED_TRACE(keep);
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_info(y, x, 0);
        save_stream file;
        file.bytes.assign(saved.bytes.begin(), saved.bytes.begin() + long(keep));
        save_stream_use use(&file);
        EXPECT_EQ(do_cave_runs(SAVE_MODE_LOAD), keep == saved.bytes.size());
        EXPECT_EQ(cave_grid[0][1].info, CAVE_GLOW);
        EXPECT_EQ(view_plane_drift(), "in step");
    }
}

// Holds shut a save that drops the view's marks from the info words: a file written in sight must read
// back with every grid's seen, in-view and player-lit marks as the sweep left them.
TEST(savefile_view_plane, a_level_saved_in_sight_keeps_its_marks) {
    const s16 py = player->py, px = player->px, lite = player->cur_lite;
    {
        map_picture map({
            "#############",
            "#%%%%%%%....#",
            "#%,,,,,%....#",
            "#%,*,,,.....#",
            "#%,,,,,%....#",
            "#%%%%%%%....#",
            "#############",
        });
        player->cur_lite = 1;
        update_view();
        std::vector<u16> before;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                before.push_back(cave_info_shown(y, x));
        // Not vacuous: the lit, the glowing and the dark grids in view all differ.
        const u16 marks = CAVE_VIEW | CAVE_SEEN | CAVE_PLIT;
        EXPECT_EQ(before[3 * cur_wid + 4] & marks, marks);
        EXPECT_EQ(before[3 * cur_wid + 6] & marks, CAVE_VIEW | CAVE_SEEN);
        EXPECT_EQ(before[3 * cur_wid + 9] & marks, CAVE_VIEW);
        save_stream saved;
        {
            save_stream_use use(&saved);
            ASSERT_TRUE(do_cave_runs(SAVE_MODE_SAVE));
        }
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_info_shown(y, x, 0);
        save_stream file;
        file.bytes = saved.bytes;
        save_stream_use use(&file);
        ASSERT_TRUE(do_cave_runs(SAVE_MODE_LOAD));
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                ASSERT_EQ(cave_info_shown(y, x), before[size_t(y * cur_wid + x)]) << y << "," << x;
        EXPECT_EQ(view_plane_drift(), "in step");
        view_n = 0;
    }
    player->py = py;
    player->px = px;
    player->cur_lite = lite;
}
