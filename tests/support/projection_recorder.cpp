// The projection recorder: blow_project pointed at a list.
#include "support/projection_recorder.h"

#include "cave/cave_grid.h"
#include "magic/project.h"
#include "monsters/monster_list.h"
#include "player/blow_projection.h"

namespace {

projection_recorder* active = nullptr;

bool record(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    active->calls.push_back({who, rad, y, x, dam, typ, flg});
    if (active->kill_target && in_bounds(y, x) && cave_grid[y][x].m_idx)
        delete_monster_idx(cave_grid[y][x].m_idx);
    return false;
}

} // namespace

projection_recorder::projection_recorder() {
    active = this;
    blow_project = record;
}

projection_recorder::~projection_recorder() {
    blow_project = project;
    active = nullptr;
}
