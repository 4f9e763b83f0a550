// Magic mapping and the level-wide lighting and forgetting.
#include "cave/area_mapping.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Features the map keeps once known even without light: everything but plain floors.
bool worth_remembering(const cave_type* c) {
    u32 flags = f_info[c->feat].flags1;
    return !(flags & FF1_FLOOR) || (flags & FF1_REMEMBER);
}

// Shared ending of wiz_lite and wiz_dark. It only adds pending bits, so work already requested by
// others is kept.
void request_full_refresh() {
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
}

// Objects on the floor (not in a monster's hands) get or lose their seen mark.
void mark_floor_objects(bool seen) {
    // Slot 0 is skipped, as index 0 means no object. Both o_max and max_o_idx bound the loop.
    for (int i = 1; o_list && i < o_max && i < max_o_idx; i++) {
        object_type* o_ptr = &o_list[i];
        if (!o_ptr->k_idx || o_ptr->held_m_idx) continue;
        o_ptr->marked = seen ? TRUE : FALSE;
    }
}

// A mimic shows itself as the object it holds, and that object is what gets seen.
void reveal_mimic_object(const cave_type* c) {
    if (c->m_idx <= 0 || !m_list || c->m_idx >= max_m_idx) return;
    const monster_type* m_ptr = &m_list[c->m_idx];
    if (!m_ptr->r_idx || !(race_info_idx(m_ptr->r_idx, m_ptr->ego)->flags9 & RF9_MIMIC)) return;
    if (o_list && m_ptr->hold_o_idx > 0 && m_ptr->hold_o_idx < max_o_idx)
        o_list[m_ptr->hold_o_idx].marked = TRUE;
}

} // namespace

void map_area() {
    // Each side gets its own roll: 1 to 10 extra rows, 1 to 20 extra columns. Clamping to 1 and
    // cur_hgt - 2 (cur_wid - 2 across) keeps all eight neighbours read below on the level.
    int y1 = std::max<int>(panel_row_min - (1 + rand_div_int(10)), 1);
    int y2 = std::min<int>(panel_row_max + 1 + rand_div_int(10), cur_hgt - 2);
    int x1 = std::max<int>(panel_col_min - (1 + rand_div_int(20)), 1);
    int x2 = std::min<int>(panel_col_max + 1 + rand_div_int(20), cur_wid - 2);
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            cave_type* c = &cave_grid[y][x];
            // Walls are marked only from an open neighbour, so rock with no open grid beside it
            // stays unknown.
            if (grid_is_wall_like(c)) continue;
            if (worth_remembering(c)) c->info |= CAVE_MARK;
            for (int i = 0; i < 8; i++) {
                cave_type* n = &cave_grid[y + ddy_ddd[i]][x + ddx_ddd[i]];
                if (grid_is_wall_like(n)) n->info |= CAVE_MARK;
            }
        }
    }
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
}

void wiz_lite() {
    mark_floor_objects(true);
    // With view_perma_grids on and view_torch_grids off, plain floors are remembered too;
    // otherwise worth_remembering decides.
    bool remember_all = view_perma_grids && !view_torch_grids;
    for (int y = 1; y < cur_hgt - 1; y++) {
        for (int x = 1; x < cur_wid - 1; x++) {
            reveal_mimic_object(&cave_grid[y][x]);
            // Nine steps take in the centre, and the outer ring is reached as neighbours of row
            // and column 1. Grids visited repeatedly just get the same bits again.
            for (int i = 0; i < 9; i++) {
                int cy = y + ddy_ddd[i], cx = x + ddx_ddd[i];
                cave_type* c = &cave_grid[cy][cx];
                // CAVE_GLOW is a sight bit that the view plane copies, so it goes through
                // cave_info_add. CAVE_MARK is not, so it can be written directly.
                cave_info_add(cy, cx, CAVE_GLOW);
                if (remember_all || worth_remembering(c)) c->info |= CAVE_MARK;
            }
        }
    }
    request_full_refresh();
}

void wiz_lite_extra() {
    // Plain floors get CAVE_MARK here, which wiz_lite alone may leave out.
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_info_add(y, x, CAVE_MARK | CAVE_GLOW);
    wiz_lite();
}

void wiz_dark() {
    // Only the memory goes: CAVE_GLOW stays, so lit grids remain lit.
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_grid[y][x].info &= ~CAVE_MARK;
    mark_floor_objects(false);
    request_full_refresh();
}
