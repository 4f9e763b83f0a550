// Catches the projections sent through one of the engine's seams, in place of the engine: the player's
// blows, dying monsters and monster spells (blow_project), or the aimed spells, touches and area effects
// (spell_project).
#pragma once

#include <functional>
#include <vector>

#include "foundation/types.h"

struct recorded_projection {
    int who, rad, y, x, dam, typ;
    u32 flg;
};

enum class projection_seam { blows, spells };

// While it lives, the seam records each call instead of projecting; with kill_target set, a call also
// deletes the monster on its target grid, as a deadly projection would; `act`, when set, runs on each
// call after it is recorded (a test's stand-in for what the passes would do), and its answer is the
// call's result.
struct projection_recorder {
    std::vector<recorded_projection> calls;
    bool kill_target = false;
    std::function<bool(const recorded_projection&)> act;
    explicit projection_recorder(projection_seam seam = projection_seam::blows);
    ~projection_recorder();
    projection_recorder(const projection_recorder&) = delete;
    projection_recorder& operator=(const projection_recorder&) = delete;

  private:
    projection_seam seam;
};
