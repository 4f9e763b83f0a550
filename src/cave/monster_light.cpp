// Grids lit by light-carrying monsters near the player; only grids in view can be lit this way.
#include "cave/view.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
#include "gamedata/cave_info.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "player/player_type.h"

// Remembers which grids monsters lit last time, so that an update redraws just the grids whose
// light changed. update_monster_light flags the old grids with CAVE_TEMP, gathers the new ones
// through light_around, then shows first those that went dark and then those newly lit. The lite_
// arrays and lite_n carry the result to the next call, and forget_monster_light empties them.
s16 lite_y[VIEW_MAX];
s16 lite_x[VIEW_MAX];
int lite_n;

namespace {

// A monster this far from the player lights nothing the player could see.
const int monster_light_reach = 21;

// Built apart from the lite_ arrays because the old and new sets are compared. It has the same
// capacity, so copying it back fits.
struct light_list {
    s16 y[VIEW_MAX];
    s16 x[VIEW_MAX];
    int n = 0;
};

void light_around(const monster_type* m_ptr, light_list& lit) {
    int fy = m_ptr->fy, fx = m_ptr->fx;
    bool own_grid_in_view = in_bounds(fy, fx) && cave_in_view(fy, fx);
    for (int i = 0; i < 9; i++) {
        int y = fy + ddy_ddd[i], x = fx + ddx_ddd[i];
        if (!in_bounds(y, x)) continue;
        cave_type* c = &cave_grid[y][x];
        // CAVE_MLIT doubles as the duplicate test: a grid between two light carriers is listed
        // once.
        if (!cave_in_view(y, x) || (c->info & CAVE_MLIT)) continue;
        // From out of view the light reaches the floors beside the monster, not the walls' faces.
        if (!own_grid_in_view && (f_info[c->feat].flags1 & FF1_NO_VISION)) continue;
        // Stops before setting flags, so no grid is lit here without being listed for later
        // removal.
        if (lit.n >= VIEW_MAX) return;
        cave_info_add(y, x, CAVE_MLIT | CAVE_SEEN);
        lit.y[lit.n] = static_cast<s16>(y);
        lit.x[lit.n] = static_cast<s16>(x);
        lit.n++;
    }
}

// New light can change whether a monster is visible, so its view is updated instead of just
// redrawing the grid.
void show_grid_or_monster(int y, int x) {
    int m_idx = cave_grid[y][x].m_idx;
    if (m_idx > 0)
        update_monster_view(m_idx, false);
    else
        redraw_grid(y, x);
}

} // namespace

void update_monster_light() {
    if (player->wild_mode) return;
    // A blind player sees none of this light: the flags go, the list is emptied and nothing is
    // redrawn here.
    if (player->blind) {
        for (int i = 0; i < lite_n; i++)
            cave_info_remove(lite_y[i], lite_x[i], CAVE_SEEN | CAVE_MLIT);
        lite_n = 0;
        return;
    }

    for (int i = 0; i < lite_n; i++) {
        int y = lite_y[i], x = lite_x[i];
        cave_type* c = &cave_grid[y][x];
        c->info |= CAVE_TEMP;
        cave_info_remove(y, x, CAVE_MLIT);
        // A grid that the player's light or its own glow still lights stays seen.
        if (!(cave_view_marks(y, x) & CAVE_PLIT) && !(c->info & CAVE_GLOW))
            cave_view_marks_remove(y, x, CAVE_SEEN);
    }

    static light_list lit;
    // The list is static and keeps its last contents, so the count must be reset.
    lit.n = 0;
    for (int i = 1; m_list && i < m_max && i < max_m_idx; i++) {
        const monster_type* m_ptr = &m_list[i];
        if (!m_ptr->r_idx || m_ptr->cdis > monster_light_reach) continue;
        if (!(race_info_idx(m_ptr->r_idx, m_ptr->ego)->flags9 & RF9_HAS_LITE)) continue;
        light_around(m_ptr, lit);
    }

    for (int i = 0; i < lite_n; i++) {
        int y = lite_y[i], x = lite_x[i];
        cave_type* c = &cave_grid[y][x];
        // Still lit: CAVE_TEMP stays set so that the next loop knows the grid was lit before.
        if (c->info & CAVE_MLIT) continue;
        c->info &= ~CAVE_TEMP;
        if (cave_in_view(y, x))
            show_grid_or_monster(y, x);
        else
            redraw_grid(y, x);
    }

    for (int i = 0; i < lit.n; i++) {
        int y = lit.y[i], x = lit.x[i];
        cave_type* c = &cave_grid[y][x];
        lite_y[i] = lit.y[i];
        lite_x[i] = lit.x[i];
        // Lit both before and now, so nothing changed on screen and only the helper flag is
        // cleared.
        if (c->info & CAVE_TEMP) {
            c->info &= ~CAVE_TEMP;
            continue;
        }
        // Comes after light_around has set CAVE_SEEN, since remember_grid ignores unseen grids.
        remember_grid(y, x);
        show_grid_or_monster(y, x);
    }
    lite_n = lit.n;
}

// Clears CAVE_MLIT alone; CAVE_SEEN is left as it was and nothing is redrawn.
void forget_monster_light() {
    for (int i = 0; i < lite_n; i++)
        cave_info_remove(lite_y[i], lite_x[i], CAVE_MLIT);
    lite_n = 0;
}
