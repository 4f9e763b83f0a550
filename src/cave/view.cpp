// The player's field of view: eight octant sweeps over the view table, each keeping a mask of the
// slopes not yet blocked, so only the grids in range are touched and each only once.
#include "cave/view.h"

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "cave/view_table.h"
#include "player/player_type.h"

byte view_y[VIEW_MAX];
byte view_x[VIEW_MAX];
int view_n;

byte temp_y[TEMP_MAX];
byte temp_x[TEMP_MAX];
int temp_n;

namespace {

struct slope_mask {
    u32 w0 = 0xFFFFFFFFu, w1 = 0xFFFFFFFFu, w2 = 0xFFFFFFFFu, w3 = 0x3FFFFFFFu;

    bool open_for(const view_grid_type* e) const {
        return ((e->bits_0 & w0) | (e->bits_1 & w1) | (e->bits_2 & w2) | (e->bits_3 & w3)) != 0;
    }
    void block(const view_grid_type* e) {
        w0 &= ~e->bits_0;
        w1 &= ~e->bits_1;
        w2 &= ~e->bits_2;
        w3 &= ~e->bits_3;
    }
};

inline void add_to_view(int y, int x) {
    if (view_n >= VIEW_MAX) return;
    view_y[view_n] = static_cast<byte>(y);
    view_x[view_n] = static_cast<byte>(x);
    view_n++;
}

// Step 1: what was seen is marked, so the redraw afterwards touches only what changed. The marks go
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

void sweep_octant(int o, int py, int px, int radius) {
    slope_mask mask;
    // Duplicates arrive next to each other in breadth-first order, so each entry is queued once.
    const view_grid_type* queue[VIEW_MAX_GRIDS];
    int head = 0, tail = 0;
    queue[tail++] = &view_table[1];
    queue[tail++] = &view_table[2];
    const view_grid_type* last = &view_table[0];
    auto push = [&](const view_grid_type* next) {
        if (next == last || next == &view_table[0] || tail >= VIEW_MAX_GRIDS) return;
        queue[tail++] = next;
        last = next;
    };
    while (head < tail) {
        const view_grid_type* e = queue[head++];
        if (!mask.open_for(e)) continue;
        int y = py + e->grid_y[o], x = px + e->grid_x[o];
        // Past the level's edge nothing is read: it hides what lies behind it like a wall.
        if (!in_bounds(y, x)) {
            mask.block(e);
            continue;
        }
        cave_type* c = &cave_grid[y][x];
        u16 info = c->info;
        if (info & CAVE_WALL) {
            mask.block(e);
            if (info & CAVE_VIEW) continue;
            info |= CAVE_VIEW;
            if (e->d < radius)
                info |= CAVE_SEEN | CAVE_PLIT;
            else if (info & CAVE_MLIT)
                info |= CAVE_SEEN;
            else if ((info & CAVE_GLOW) && glow_seen_from_player_side(y, x, py, px))
                info |= CAVE_SEEN;
        } else {
            push(e->next_0);
            push(e->next_1);
            if (info & CAVE_VIEW) continue;
            info |= CAVE_VIEW;
            if (e->d < radius)
                info |= CAVE_SEEN | CAVE_PLIT;
            else if (info & (CAVE_MLIT | CAVE_GLOW))
                info |= CAVE_SEEN;
        }
        c->info = info;
        add_to_view(y, x);
    }
}

void redraw_changed_grids(int temp_start) {
    for (int i = 0; i < view_n; i++) {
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
    int radius = player->cur_lite;
    if (radius > 0) radius++;

    cave_type* here = &cave_grid[py][px];
    here->info |= CAVE_VIEW;
    if (radius > 0)
        here->info |= CAVE_SEEN | CAVE_PLIT;
    else if (here->info & CAVE_GLOW)
        here->info |= CAVE_SEEN;
    add_to_view(py, px);

    for (int o = 0; o < 8; o++)
        sweep_octant(o, py, px, radius);

    if (player->blind)
        for (int i = 0; i < view_n; i++)
            cave_grid[view_y[i]][view_x[i]].info &= ~CAVE_SEEN;

    redraw_changed_grids(temp_start);
}

void forget_view() {
    for (int i = 0; i < view_n; i++) {
        int y = view_y[i], x = view_x[i];
        cave_grid[y][x].info &= ~(CAVE_VIEW | CAVE_SEEN | CAVE_PLIT);
        redraw_grid(y, x);
    }
    view_n = 0;
}
