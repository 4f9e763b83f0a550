// A small feature table at the engine's fixed numbers and a fresh grid, for tests that touch the map.
#pragma once

#include <vector>

#include "cave/cave_grid.h"
#include "gamedata/cave_info.h"

// Installs f_info with max_f_idx = 206 records (all empty but the named ones), a cleared
// MAX_HGT x MAX_WID grid and a full-size level; restores nothing, as every user installs its own.
struct cave_fixture {
    std::vector<feature_type> features;
    explicit cave_fixture(int count = 206);
    void set_flags(int feat, u32 flags1);
};
