// Catches the projections the player's blows, dying monsters and monster spells send, in place of the
// engine.
#pragma once

#include <vector>

#include "foundation/types.h"

struct recorded_projection {
    int who, rad, y, x, dam, typ;
    u32 flg;
};

// While it lives, blow_project records each call instead of projecting; with kill_target set, a call
// also deletes the monster on its target grid, as a deadly projection would.
struct projection_recorder {
    std::vector<recorded_projection> calls;
    bool kill_target = false;
    projection_recorder();
    ~projection_recorder();
    projection_recorder(const projection_recorder&) = delete;
    projection_recorder& operator=(const projection_recorder&) = delete;
};
