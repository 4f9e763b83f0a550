// A small feature table at the engine's fixed numbers and a fresh grid, for tests that touch the map.
#pragma once

#include <vector>

#include "cave/cave_grid.h"
#include "gamedata/cave_info.h"

// Installs f_info with max_f_idx = 206 records (all empty but the named ones), a cleared
// MAX_HGT x MAX_WID grid and a full-size level. Puts the feature table and the level's size that were
// there back when it goes, so no later test of the same process reads the freed table or draws on the
// level it left.
struct cave_fixture {
    std::vector<feature_type> features;
    explicit cave_fixture(int count = 206);
    ~cave_fixture();
    cave_fixture(const cave_fixture&) = delete;
    cave_fixture& operator=(const cave_fixture&) = delete;
    void set_flags(int feat, u32 flags1);

  private:
    feature_type* saved_f_info;
    u16 saved_max_f_idx;
    s16 saved_hgt, saved_wid;
    bool saved_level_ready;
};
