// A level's grid runs read from a file leave the view's copy of the sight bits in step, also when the
// file ends halfway.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "support/cave_fixture.h"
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
