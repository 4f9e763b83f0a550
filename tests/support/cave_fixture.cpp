// A small feature table at the engine's fixed numbers and a fresh grid.
#include "support/cave_fixture.h"

#include "cave/features.h"
#include "cave/level_state.h"

// Swaps the global feature table for one the fixture owns and puts the old one back at the end.
// The initialiser list saves the globals before the body overwrites them, so fixtures that overlap
// must end in reverse order of their creation.
cave_fixture::cave_fixture(int count)
    : features(count), saved_f_info(f_info), saved_max_f_idx(max_f_idx), saved_hgt(cur_hgt), saved_wid(cur_wid),
      saved_level_ready(level_ready) {
    // Each feature mimics itself, so a lookup through mimic stays on the same record instead of
    // landing on record 0.
    for (int i = 0; i < count; i++)
        features[i].mimic = static_cast<byte>(i);
    max_f_idx = static_cast<u16>(count);
    f_info = features.data();
    set_flags(FEAT_FLOOR, FF1_FLOOR | FF1_CAN_RUN);
    set_flags(FEAT_DOOR_HEAD, FF1_NO_WALK | FF1_NO_VISION | FF1_DOOR | FF1_WALL);
    set_flags(FEAT_RUBBLE, FF1_NO_WALK | FF1_NO_VISION);
    set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_TUNNELABLE);
    set_flags(FEAT_WALL_OUTER, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
    set_flags(FEAT_PERM_SOLID, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL | FF1_PERMANENT);
    set_flags(FEAT_GRASS, FF1_FLOOR | FF1_SUPPORT_GROWTH);
    set_flags(FEAT_GLASS_WALL, FF1_NO_WALK | FF1_WALL);
    set_flags(FEAT_ILLUS_WALL, FF1_NO_VISION);
    set_flags(FEAT_SMALL_TREES, FF1_CAN_PASS);
    cave_grid_alloc();
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    level_ready = false;
}

cave_fixture::~cave_fixture() {
    f_info = saved_f_info;
    max_f_idx = saved_max_f_idx;
    cur_hgt = saved_hgt;
    cur_wid = saved_wid;
    level_ready = saved_level_ready;
}

void cave_fixture::set_flags(int feat, u32 flags1) {
    // Numbers beyond the table are ignored, so a small count can still run the constructor's whole
    // list. Flags are replaced, not added to.
    if (feat < static_cast<int>(features.size())) features[feat].flags1 = flags1;
}
