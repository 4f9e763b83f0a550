// The projection recorder: blow_project or spell_project pointed at a list.
#include "support/projection_recorder.h"

#include "cave/cave_grid.h"
#include "magic/project.h"
#include "magic/spell_projection.h"
#include "monsters/monster_list.h"
#include "player/blow_projection.h"

namespace {

// The seams take a plain function without context, so record finds its recorder here. Only one
// recorder can be live at a time.
projection_recorder* active = nullptr;

// The call is stored before the deletion, and act runs after it, so act sees the grid already
// empty. Without act the answer is false.
bool record(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    active->calls.push_back({who, rad, y, x, dam, typ, flg});
    if (active->kill_target && in_bounds(y, x) && cave_grid[y][x].m_idx)
        delete_monster_idx(cave_grid[y][x].m_idx);
    return active->act ? active->act(active->calls.back()) : false;
}

} // namespace

projection_recorder::projection_recorder(projection_seam which) : seam(which) {
    active = this;
    if (seam == projection_seam::blows)
        blow_project = record;
    else
        spell_project = record;
}

// Puts back project itself, not whatever the seam held before.
projection_recorder::~projection_recorder() {
    if (seam == projection_seam::blows)
        blow_project = project;
    else
        spell_project = project;
    active = nullptr;
}
