// The projection engine: trace the path, animate the missile, build the blast around where it
// stopped, animate the explosion, then run the terrain, object, monster and player passes.
#include "magic/projection.h"

#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/lasting_effects.h"
#include "cave/line_of_sight.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/project_grid.h"
#include "magic/project_monster.h"
#include "magic/project_object.h"
#include "magic/project_player.h"
#include "magic/projection_display.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

s32 project_time;
u32 project_effect_flags;
byte project_affect_self;
s32 project_m_n, project_m_y, project_m_x;
byte delay_factor;

namespace {

// The monster sources of the projections in progress, innermost first (projections nest through bounces
// and bursts). A source deleted while its projection runs is gone for the rest of it, even when a new
// monster takes its slot.
struct projection_source {
    int who;
    bool gone;
    projection_source* outer;
};
projection_source* active_sources = nullptr;

struct source_scope {
    projection_source source;
    explicit source_scope(int who) : source{who, false, active_sources} { active_sources = &source; }
    ~source_scope() { active_sources = source.outer; }
    source_scope(const source_scope&) = delete;
    source_scope& operator=(const source_scope&) = delete;
};

bool monster_source_live(int who) {
    return m_list && who < max_m_idx && m_list[who].r_idx;
}

// A missile bounced back bounces again only this deep; a chain of mirrors cannot recurse without end.
const int bounce_depth_max = 8;
int bounce_depth;

// Sized for a whole beam and the largest radius the ring table allows, so no grid is ever dropped. It
// lives on the stack and is written before it is read, so a projection allocates and clears nothing.
struct blast_area {
    static const int capacity = PATH_MAX_GRIDS + BLAST_MAX_GRIDS;
    byte y[capacity], x[capacity];
    int n = 0;
    int ring_start[BLAST_RINGS + 1] = {};
    void add(int gy, int gx) {
        if (n >= capacity) return;
        y[n] = static_cast<byte>(gy);
        x[n] = static_cast<byte>(gx);
        n++;
    }
};

bool shown_in_view(int y, int x) {
    return y >= panel_row_min && y <= panel_row_max && x >= panel_col_min && x <= panel_col_max &&
           in_bounds(y, x) && cave_in_view(y, x);
}

void draw_bolt(int y, int x, int ny, int nx, int typ) {
    u16 g = bolt_glyph(y, x, ny, nx, typ);
    print_at_grid(static_cast<char>(g & 0xFF), static_cast<byte>(g >> 8), ny, nx);
}

void refresh_if_fresh() {
    if (fresh_before) Term_refresh();
}

// The walk along the path, animated; the grid it ended on goes to (*cy, *cx).
void walk_path(const u16* path, int n, int y1, int x1, int rad, int typ, u32 flg, int msec, bool animate,
               blast_area& blast, int* cy, int* cx, int* travelled, bool* seen) {
    int y = y1, x = x1;
    for (int i = 0; i < n; i++) {
        int ny = grid_code_y(path[i]), nx = grid_code_x(path[i]);
        const cave_type* c = &cave_grid[ny][nx];
        if (rad > 0 && (!(f_info[c->feat].flags1 & FF1_FLOOR) || c->feat == FEAT_MON_TRAP)) break;
        int py = y, px = x;
        y = ny;
        x = nx;
        (*travelled)++;
        if (flg & PROJECT_BEAM) blast.add(y, x);
        if (!animate) continue;
        if (shown_in_view(y, x)) {
            draw_bolt(py, px, y, x, typ);
            move_cursor_to_grid(y, x);
            refresh_if_fresh();
            Term_xtra(TERM_XTRA_DELAY, msec);
            redraw_grid(y, x);
            refresh_if_fresh();
            if (flg & PROJECT_BEAM) draw_bolt(y, x, y, x, typ);
            *seen = true;
        } else if (*seen) {
            Term_xtra(TERM_XTRA_DELAY, msec);
        }
    }
    *cy = y;
    *cx = x;
}

// The sight-blocking grids of a blast's square, summed from its top left corner. The line of sight
// between two grids only looks at grids inside the rectangle they span, so a grid whose rectangle with
// the centre holds no blocking grid is in sight without walking the line. Kept for the radii callers
// use; wider blasts walk every line.
struct sight_sums {
    static const int rad_max = 20;
    static const int side_max = 2 * rad_max + 1;
    s16 sum[side_max + 1][side_max + 1];
    int cy, cx, rad;
    bool usable;

    sight_sums(int y0, int x0, int r) : cy(y0), cx(x0), rad(r), usable(r <= rad_max) {
        if (!usable) return;
        // A blast's square holds few features: each is looked up in the feature table once.
        enum : byte { unknown = 2 };
        byte blocks_sight[256];
        std::memset(blocks_sight, unknown, sizeof blocks_sight);
        auto feature_blocks = [&blocks_sight](byte feat) {
            if (blocks_sight[feat] == unknown) blocks_sight[feat] = (f_info[feat].flags1 & FF1_NO_VISION) != 0;
            return blocks_sight[feat];
        };
        int side = 2 * rad + 1;
        for (int j = 0; j <= side; j++)
            sum[0][j] = 0;
        // The level's size in locals: a stored sum could be either as far as the compiler knows.
        const int hgt = cur_hgt, wid = cur_wid;
        // Each row adds its own running count to the sums above it.
        for (int i = 1; i <= side; i++) {
            const int y = cy - rad + i - 1;
            const cave_type* row = y >= 0 && y < hgt ? cave_grid[y] : nullptr;
            int across = 0;
            sum[i][0] = 0;
            for (int j = 1; j <= side; j++) {
                const int x = cx - rad + j - 1;
                across += !row || x < 0 || x >= wid || feature_blocks(row[x].feat);
                sum[i][j] = static_cast<s16>(sum[i - 1][j] + across);
            }
        }
    }
    // Whether the rectangle spanned by the centre and (y, x) is free of blocking grids.
    bool open_between(int y, int x) const {
        if (!usable) return false;
        int i0 = std::min(y, cy) - (cy - rad), i1 = std::max(y, cy) - (cy - rad) + 1;
        int j0 = std::min(x, cx) - (cx - rad), j1 = std::max(x, cx) - (cx - rad) + 1;
        return sum[i1][j1] - sum[i0][j1] - sum[i1][j0] + sum[i0][j0] == 0;
    }
    // Whether each quarter of the square (centre row and column included) is free of blocking grids,
    // by the quarters above and below, left and right of the centre: every grid's rectangle with the
    // centre lies in its quarter, so a grid of an open quarter is in sight without a look at the sums.
    struct open_quarters {
        bool q[2][2] = {};
        bool of(int y, int x) const { return q[y > cy_][x > cx_]; }
        int cy_ = 0, cx_ = 0;
    };
    open_quarters quarters() const {
        open_quarters o;
        o.cy_ = cy, o.cx_ = cx;
        if (!usable) return o;
        const int c = rad + 1, side = 2 * rad + 1;
        auto open = [this](int i0, int j0, int i1, int j1) {
            return sum[i1][j1] - sum[i0][j1] - sum[i1][j0] + sum[i0][j0] == 0;
        };
        o.q[0][0] = open(0, 0, c, c);
        o.q[0][1] = open(0, c - 1, c, side);
        o.q[1][0] = open(c - 1, 0, side, c);
        o.q[1][1] = open(c - 1, c - 1, side, side);
        return o;
    }
};

// Every grid around a centre out to the largest radius, as steps from it, ring by ring and each ring
// row by row: the order the blast lists its grids in. The grids of radius r are the table's first
// ring_start[r + 1], so a blast walks only its own grids, and works out no distance.
struct blast_order {
    static const int reach = BLAST_RINGS - 1;
    static const int side = 2 * reach + 1;
    s8 dy[side * side], dx[side * side];
    int ring_start[BLAST_RINGS + 1] = {};
    blast_order() {
        // Counted by ring, then placed in row order within each ring.
        for (int y = -reach; y <= reach; y++)
            for (int x = -reach; x <= reach; x++)
                if (int d = distance(0, 0, y, x); d <= reach) ring_start[d + 1]++;
        for (int d = 0; d < BLAST_RINGS; d++)
            ring_start[d + 1] += ring_start[d];
        int at[BLAST_RINGS];
        std::copy(ring_start, ring_start + BLAST_RINGS, at);
        for (int y = -reach; y <= reach; y++)
            for (int x = -reach; x <= reach; x++) {
                int d = distance(0, 0, y, x);
                if (d > reach) continue;
                dy[at[d]] = static_cast<s8>(y);
                dx[at[d]] = static_cast<s8>(x);
                at[d]++;
            }
    }
};

const blast_order& order_of_blasts() {
    static const blast_order order;
    return order;
}

// Disintegration takes every grid in reach, clearing each first: the square is cleared row by row
// before the blast is listed.
void disintegrate_square(int cy, int cx, int rad) {
    for (int y = cy - rad; y <= cy + rad; y++)
        for (int x = cx - rad; x <= cx + rad; x++) {
            if (distance(cy, cx, y, x) > rad || !in_bounds_inner(y, x)) continue;
            int feat = cave_grid[y][x].feat;
            if (grid_is_destructible(y, x) && !(feat >= FEAT_PATTERN_START && feat <= FEAT_PATTERN_XTRA2))
                cave_set_feat(y, x, FEAT_FLOOR);
            player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS | PU_FLOW;
        }
}

// The rings around the centre, ring by ring, each row by row: the grids in reach that are inside the
// level's outer ring and in line of sight of the centre (any grid for disintegration).
void build_blast(blast_area& blast, int cy, int cx, int rad, int typ) {
    rad = std::clamp(rad, 0, BLAST_RINGS - 1);
    const bool disintegrates = typ == GF_DISINTEGRATE;
    if (disintegrates) disintegrate_square(cy, cx, rad);
    // Disintegration looks at no line, so it needs no sums.
    const sight_sums sight(cy, cx, disintegrates ? BLAST_RINGS : rad);
    const sight_sums::open_quarters open = sight.quarters();
    const blast_order& order = order_of_blasts();
    // Held in locals: the bytes stored into the list could otherwise be any of these as far as the
    // compiler knows, and each grid would read them again.
    const int hgt = cur_hgt, wid = cur_wid;
    int n = blast.n;
    for (int d = 0; d <= rad; d++) {
        for (int i = order.ring_start[d], end = order.ring_start[d + 1]; i < end; i++) {
            const int y = cy + order.dy[i], x = cx + order.dx[i];
            if (y <= 0 || x <= 0 || y >= hgt - 1 || x >= wid - 1) continue; // outside the outer ring
            if (!disintegrates && !open.of(y, x) && !sight.open_between(y, x) && !los(cy, cx, y, x)) continue;
            blast.y[n] = static_cast<byte>(y);
            blast.x[n] = static_cast<byte>(x);
            n++;
        }
        blast.ring_start[d + 1] = n;
    }
    blast.n = n;
}

void animate_explosion(const blast_area& blast, int cy, int cx, int rad, int typ, int msec,
                       bool missile_seen) {
    bool drawn = false;
    rad = std::clamp(rad, 0, BLAST_RINGS - 1);
    for (int d = 0; d <= rad; d++) {
        for (int i = blast.ring_start[d]; i < blast.ring_start[d + 1]; i++) {
            int gy = blast.y[i], gx = blast.x[i];
            if (!shown_in_view(gy, gx)) continue;
            draw_bolt(gy, gx, gy, gx, typ);
            drawn = true;
        }
        move_cursor_to_grid(cy, cx);
        refresh_if_fresh();
        if (missile_seen || drawn) Term_xtra(TERM_XTRA_DELAY, msec);
    }
    if (!drawn) return;
    for (int i = 0; i < blast.n; i++)
        if (shown_in_view(blast.y[i], blast.x[i]))
            redraw_grid(blast.y[i], blast.x[i]);
    move_cursor_to_grid(cy, cx);
    refresh_if_fresh();
}

// One pass over the listed grids with their rings.
template <typename Pass> bool each_blast_grid(const blast_area& blast, int rad, Pass pass) {
    bool noticed = false;
    int ring = 0;
    rad = std::clamp(rad, 0, BLAST_RINGS - 1);
    for (int i = 0; i < blast.n; i++) {
        while (ring < rad && i >= blast.ring_start[ring + 1])
            ring++;
        noticed |= pass(ring, blast.y[i], blast.x[i]);
    }
    return noticed;
}

// The bounce: the missile goes back from a reflecting monster towards near its source.
void bounce(int m_idx, int y1, int x1, int dam, int typ, u32 flg) {
    monster_type* m = &m_list[m_idx];
    int ay = y1, ax = x1;
    for (int i = 0; i < 10; i++) {
        int ty = y1 + rand_div_int(3), tx = x1 + rand_div_int(3);
        if (!in_bounds(ty, tx)) break;
        if (los(m->fy, m->fx, ty, tx)) {
            ay = ty;
            ax = tx;
            break;
        }
    }
    if (m->ml) {
        msg_print("The attack bounces!");
        if (r_info && m->r_idx < max_r_idx) r_info[m->r_idx].r_flags2 |= RF2_REFLECTING;
    }
    if (bounce_depth >= bounce_depth_max) return;
    bounce_depth++;
    project(m_idx, 0, ay, ax, dam, typ, flg);
    bounce_depth--;
}

bool reflects(int m_idx) {
    if (!m_list || m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return false;
    const monster_type* m = &m_list[m_idx];
    const monster_race* r = m->own_race ? m->own_race : race_info_idx(m->r_idx, m->ego);
    return r->flags2 & RF2_REFLECTING;
}

} // namespace

bool project_source_gone(int who) {
    if (who <= 0) return false;
    if (!monster_source_live(who)) return true;
    for (const projection_source* p = active_sources; p; p = p->outer)
        if (p->who == who) return p->gone;
    return false;
}

void project_forget_source(int m_idx) {
    for (projection_source* p = active_sources; p; p = p->outer)
        if (p->who == m_idx) p->gone = true;
}

bool project(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    int msec = delay_factor * delay_factor * delay_factor;
    bool blind = player->blind != 0;
    int y1, x1;
    bool from_grid = who == -100 || who == -101;
    // A monster source must be a live monster: a stale or made-up index names nobody.
    if (who > 0 && !monster_source_live(who)) return false;
    source_scope source(who);
    if (flg & PROJECT_JUMP) {
        y1 = y;
        x1 = x;
        flg &= ~PROJECT_JUMP;
    } else if (who > 0) {
        y1 = m_list[who].fy;
        x1 = m_list[who].fx;
    } else if (from_grid) {
        y1 = y;
        x1 = x;
    } else {
        y1 = player->py;
        x1 = player->px;
    }
    if ((flg & PROJECT_THRU) && y1 == y && x1 == x) flg &= ~PROJECT_THRU;
    // The start must lie on the level. A target past its edge (a spell aimed 99 grids along a direction)
    // is only a heading: the path ends at the edge, so nothing is read past it.
    if (!in_bounds(y1, x1)) return false;

    blast_area blast;
    if (flg & PROJECT_BEAM) blast.add(y1, x1);

    u16 path[PATH_MAX_GRIDS];
    int n = from_grid ? 0 : project_path(path, PROJECT_RANGE, y1, x1, y, x, flg);
    process_pending_flags();

    bool animate = !blind && !(flg & PROJECT_HIDE);
    int cy, cx, travelled = 0;
    bool missile_seen = false;
    walk_path(path, n, y1, x1, rad, typ, flg, msec, animate, blast, &cy, &cx, &travelled, &missile_seen);

    // The blast adds the last beam grid back as its centre; every beam grid counts as ring 0.
    if ((flg & PROJECT_BEAM) && blast.n > 0) blast.n--;
    build_blast(blast, cy, cx, rad, typ);
    if (!blast.n) return false;

    if (animate) animate_explosion(blast, cy, cx, rad, typ, msec, missile_seen);

    bool noticed = false;
    if (flg & PROJECT_GRID) {
        int slot = -1;
        if (flg & PROJECT_STAY) {
            slot = new_effect(typ, dam, project_time, player->py, player->px, rad, project_effect_flags);
            project_time = 0;
            project_effect_flags = 0;
        }
        noticed |= each_blast_grid(blast, rad, [&](int d, int gy, int gx) {
            bool seen = project_grid(who, d, gy, gx, dam, typ);
            if (slot > 0) {
                cave_grid[gy][gx].effect = static_cast<s16>(slot);
                redraw_grid(gy, gx);
            }
            return seen;
        });
    }
    if (player->update) process_update_flags();
    // Most blast grids hold no object and no monster: those are passed over here rather than in a call
    // per grid that finds nothing.
    if (flg & PROJECT_ITEM)
        noticed |= each_blast_grid(blast, rad, [&](int d, int gy, int gx) {
            return cave_grid[gy][gx].o_idx && project_object(who, d, gy, gx, dam, typ);
        });
    if (flg & PROJECT_KILL) {
        project_m_n = project_m_x = project_m_y = 0;
        noticed |= each_blast_grid(blast, rad, [&](int d, int gy, int gx) {
            int m_idx = cave_grid[gy][gx].m_idx;
            if (!m_idx) return false;
            if (blast.n == 1 && reflects(m_idx) && rand_div_int(10) && travelled > 1) {
                bounce(m_idx, y1, x1, dam, typ, flg);
                return false;
            }
            return project_monster(who, d, gy, gx, dam, typ);
        });
        if (who < 0 && project_m_n == 1 && in_bounds(project_m_y, project_m_x)) {
            int m_idx = cave_grid[project_m_y][project_m_x].m_idx;
            if (m_idx > 0 && m_list && m_idx < max_m_idx && m_list[m_idx].ml) {
                track_monster_race(m_list[m_idx].r_idx, m_list[m_idx].ego);
                track_monster_health(m_idx);
            }
        }
        noticed |= each_blast_grid(blast, rad, [&](int d, int gy, int gx) {
            return gy == player->py && gx == player->px && project_player(who, d, gy, gx, dam, typ, rad);
        });
    }
    return noticed;
}
