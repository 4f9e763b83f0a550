// The player's field of view: eight octant sweeps over the view table, each keeping a mask of the
// slopes not yet blocked, so only the grids in range are touched and each only once.
#include "cave/view.h"

#include <initializer_list>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "cave/view_table.h"
#include "foundation/check.h"
#include "player/player_type.h"

byte view_y[VIEW_MAX];
byte view_x[VIEW_MAX];
int view_n;

byte temp_y[TEMP_MAX];
byte temp_x[TEMP_MAX];
int temp_n;

namespace {

// The view table repacked for the sweep: per entry its masks, links as indices, distance and the
// grid's offset in each octant within the level's row-after-row block, so a step is one addition.
struct sweep_entry {
    u32 bits[4];
    s16 offset[8];
    byte next_0, next_1;
    byte d;
};

sweep_entry sweep_table[VIEW_MAX_GRIDS];
bool sweep_table_ready;

void build_sweep_table() {
    for (int i = 0; i < VIEW_MAX_GRIDS; i++) {
        const view_grid_type& e = view_table[i];
        sweep_entry& s = sweep_table[i];
        s.bits[0] = e.bits_0;
        s.bits[1] = e.bits_1;
        s.bits[2] = e.bits_2;
        s.bits[3] = e.bits_3;
        for (int o = 0; o < 8; o++)
            s.offset[o] = static_cast<s16>(e.grid_y[o] * MAX_WID + e.grid_x[o]);
        s.next_0 = static_cast<byte>(e.next_0 - view_table);
        s.next_1 = static_cast<byte>(e.next_1 - view_table);
        s.d = e.d;
    }
    sweep_table_ready = true;
}

struct slope_mask {
    u32 w[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x3FFFFFFFu};

    bool open_for(const sweep_entry& e) const {
        return ((e.bits[0] & w[0]) | (e.bits[1] & w[1]) | (e.bits[2] & w[2]) | (e.bits[3] & w[3])) != 0;
    }
    void block(const sweep_entry& e) {
        for (int i = 0; i < 4; i++)
            w[i] &= ~e.bits[i];
    }
};

inline void add_to_view(int y, int x) {
    if (view_n >= VIEW_MAX) return;
    view_y[view_n] = static_cast<byte>(y);
    view_x[view_n] = static_cast<byte>(x);
    view_n++;
}

// What was seen is marked, so the redraw afterwards touches only what changed. The marks go
// after whatever another user left in the temporary list.
void remember_old_view() {
    for (int i = 0; i < view_n; i++) {
        cave_type* c = &cave_grid[view_y[i]][view_x[i]];
        if ((c->info & CAVE_SEEN) && temp_n < TEMP_MAX) {
            c->info |= CAVE_TEMP;
            temp_y[temp_n] = view_y[i];
            temp_x[temp_n] = view_x[i];
            temp_n++;
        }
        c->info &= ~(CAVE_VIEW | CAVE_SEEN | CAVE_PLIT);
    }
    view_n = 0;
}

// A glowing wall is seen only from a glowing grid beside it on the player's side, so the outer face
// of a lit room does not show from the dark corridor.
bool glow_seen_from_player_side(int y, int x, int py, int px) {
    int ny = y < py ? y + 1 : y > py ? y - 1 : y;
    int nx = x < px ? x + 1 : x > px ? x - 1 : x;
    return (cave_grid[ny][nx].info & CAVE_GLOW) != 0;
}

// Whether every grid of the octant within MAX_SIGHT lies on the level, so the sweep needs no bounds
// test there.
bool octant_inside(int o, int py, int px) {
    static const int sy[8] = {1, 1, 1, 1, -1, -1, -1, -1};
    static const int sx[8] = {1, 1, -1, -1, -1, -1, 1, 1};
    int y_far = py + sy[o] * MAX_SIGHT, x_far = px + sx[o] * MAX_SIGHT;
    return in_bounds(y_far, x_far) && in_bounds(py, px);
}

// One octant. Past the level's edge nothing is read: such a grid hides what lies behind it like a
// wall (a level need not have a permanent frame). `checked` is false when the octant lies inside.
template <bool checked> void sweep_octant(int o, int py, int px, int radius, bool draw_now) {
    cave_type* centre = &cave_grid[py][px];
    slope_mask mask;
    // Duplicates arrive next to each other in breadth-first order, so each entry is queued once.
    byte queue[VIEW_MAX_GRIDS];
    int head = 0, tail = 0;
    queue[tail++] = 1;
    queue[tail++] = 2;
    int last = 0;
    while (head < tail) {
        int i = queue[head++];
        const sweep_entry& e = sweep_table[i];
        if (!mask.open_for(e)) continue;
        int y = py + view_table[i].grid_y[o], x = px + view_table[i].grid_x[o];
        if (checked && !in_bounds(y, x)) {
            mask.block(e);
            continue;
        }
        cave_type* c = centre + e.offset[o];
        u16 info = c->info;
        if (info & CAVE_WALL) {
            mask.block(e);
            if (info & CAVE_VIEW) continue;
            info |= CAVE_VIEW;
            if (e.d < radius)
                info |= CAVE_SEEN | CAVE_PLIT;
            else if (info & CAVE_MLIT)
                info |= CAVE_SEEN;
            else if ((info & CAVE_GLOW) && glow_seen_from_player_side(y, x, py, px))
                info |= CAVE_SEEN;
        } else {
            for (int next : {e.next_0, e.next_1}) {
                if (next == last || next == 0 || tail >= VIEW_MAX_GRIDS) continue;
                queue[tail++] = static_cast<byte>(next);
                last = next;
            }
            if (info & CAVE_VIEW) continue;
            info |= CAVE_VIEW;
            if (e.d < radius)
                info |= CAVE_SEEN | CAVE_PLIT;
            else if (info & (CAVE_MLIT | CAVE_GLOW))
                info |= CAVE_SEEN;
        }
        c->info = info;
        add_to_view(y, x);
        // Seeing is settled once a grid is in view (blindness is applied after the sweep), so a
        // newly seen grid is drawn at once, while it is still in the cache.
        if (draw_now && (info & (CAVE_SEEN | CAVE_TEMP)) == CAVE_SEEN) {
            remember_grid(y, x);
            redraw_grid(y, x);
        }
    }
}

// The redraw of what changed, and of what the sweep could not draw at once.
void redraw_changed_grids(int temp_start, bool drawn) {
    for (int i = 0; !drawn && i < view_n; i++) {
        int y = view_y[i], x = view_x[i];
        if ((cave_grid[y][x].info & (CAVE_SEEN | CAVE_TEMP)) == CAVE_SEEN) {
            remember_grid(y, x);
            redraw_grid(y, x);
        }
    }
    for (int i = temp_start; i < temp_n; i++) {
        int y = temp_y[i], x = temp_x[i];
        cave_type* c = &cave_grid[y][x];
        c->info &= ~CAVE_TEMP;
        if (!(c->info & CAVE_SEEN)) redraw_grid(y, x);
    }
    temp_n = temp_start;
}

} // namespace

void update_view() {
    int temp_start = temp_n;
    remember_old_view();
    int py = player->py, px = player->px;
    bool blind = player->blind != 0;
    int radius = player->cur_lite;
    if (radius > 0) radius++;

    cave_type* here = &cave_grid[py][px];
    here->info |= CAVE_VIEW;
    if (radius > 0)
        here->info |= CAVE_SEEN | CAVE_PLIT;
    else if (here->info & CAVE_GLOW)
        here->info |= CAVE_SEEN;
    add_to_view(py, px);
    if (!blind && (here->info & (CAVE_SEEN | CAVE_TEMP)) == CAVE_SEEN) {
        remember_grid(py, px);
        redraw_grid(py, px);
    }

    // The offsets step within one block of rows.
    VYRE_ASSERT(cave_grid[MAX_HGT - 1] == cave_grid[0] + (MAX_HGT - 1) * MAX_WID);
    if (!sweep_table_ready) build_sweep_table();
    for (int o = 0; o < 8; o++) {
        if (octant_inside(o, py, px))
            sweep_octant<false>(o, py, px, radius, !blind);
        else
            sweep_octant<true>(o, py, px, radius, !blind);
    }

    if (blind)
        for (int i = 0; i < view_n; i++)
            cave_grid[view_y[i]][view_x[i]].info &= ~CAVE_SEEN;

    redraw_changed_grids(temp_start, !blind);
}

void forget_view() {
    for (int i = 0; i < view_n; i++) {
        int y = view_y[i], x = view_x[i];
        cave_grid[y][x].info &= ~(CAVE_VIEW | CAVE_SEEN | CAVE_PLIT);
        redraw_grid(y, x);
    }
    view_n = 0;
}
