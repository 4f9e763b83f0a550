// The player's field of view: eight octant sweeps over the view table, each keeping a mask of the
// slopes not yet blocked, so only the grids in range are touched and each only once. The sweep reads and
// marks the view plane, not the grid records, and leaves the old view by the stamp of the new one.
#include "cave/view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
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

// The view table repacked for the sweep by the compiler: per entry its masks as two words, links as indices,
// distance, and the grid's place in each octant, as row and column steps and as its offset within the level's
// row-after-row block (the same in the grid and in the view plane), so a step is one addition.
struct sweep_entry {
    u64 bits[2];
    s16 offset[8];
    s8 dy[8], dx[8];
    byte next_0, next_1;
    byte d;
};

constexpr std::array<sweep_entry, VIEW_MAX_GRIDS> build_sweep_table() {
    std::array<sweep_entry, VIEW_MAX_GRIDS> table{};
    for (int i = 0; i < VIEW_MAX_GRIDS; i++) {
        const view_grid_type& e = view_table[i];
        sweep_entry& s = table[i];
        s.bits[0] = e.bits_0 | (u64(e.bits_1) << 32);
        s.bits[1] = e.bits_2 | (u64(e.bits_3) << 32);
        for (int o = 0; o < 8; o++) {
            s.offset[o] = static_cast<s16>(e.grid_y[o] * MAX_WID + e.grid_x[o]);
            s.dy[o] = static_cast<s8>(e.grid_y[o]);
            s.dx[o] = static_cast<s8>(e.grid_x[o]);
        }
        s.next_0 = e.next_0;
        // A grid on the diagonal links its one neighbour twice; the sweep pushes it once.
        s.next_1 = e.next_1 == e.next_0 ? 0 : e.next_1;
        s.d = e.d;
    }
    return table;
}

constexpr std::array<sweep_entry, VIEW_MAX_GRIDS> sweep_table = build_sweep_table();

// Whether the sweep's pushes, with no grid blocked, queue every entry but the centre once. A sweep that
// meets walls pushes a part of the same sequence in the same order, so its duplicates too are next to
// each other and its queue never holds more: the sweep needs no bound on it.
constexpr bool pushes_queue_each_entry_once() {
    byte queue[VIEW_MAX_GRIDS] = {};
    int times[VIEW_MAX_GRIDS] = {};
    int head = 0, tail = 0, last = 0;
    queue[tail++] = 1;
    queue[tail++] = 2;
    while (head < tail) {
        const sweep_entry& e = sweep_table[queue[head++]];
        const int next_0 = e.next_0, next_1 = e.next_1;
        if (next_0 != last && next_0) {
            if (tail == VIEW_MAX_GRIDS) return false;
            queue[tail++] = static_cast<byte>(last = next_0);
        }
        if (next_1) {
            if (tail == VIEW_MAX_GRIDS) return false;
            queue[tail++] = static_cast<byte>(last = next_1);
        }
    }
    for (int i = 0; i < tail; i++) times[queue[i]]++;
    for (int i = 1; i < VIEW_MAX_GRIDS; i++)
        if (times[i] != 1) return false;
    return times[0] == 0;
}
static_assert(pushes_queue_each_entry_once(), "the sweep's queue must take every entry once");
// The centre and every octant's grids fit the view list, so a sweep never fills it.
static_assert(1 + 8 * (VIEW_MAX_GRIDS - 1) <= VIEW_MAX, "a view must fit the view list");

struct slope_mask {
    u64 w[2] = {~u64(0), 0x3FFFFFFFFFFFFFFFull};

    bool open_for(const sweep_entry& e) const { return ((e.bits[0] & w[0]) | (e.bits[1] & w[1])) != 0; }
    void block(const sweep_entry& e) {
        w[0] &= ~e.bits[0];
        w[1] &= ~e.bits[1];
    }
};

// The view list of the sweep before, kept while the new one is built.
byte old_view_y[VIEW_MAX];
byte old_view_x[VIEW_MAX];
int old_view_n;

// What one sweep needs at every grid.
struct sweep_state {
    int py, px, radius;
    u16 stamp;
    u16 seen_mask; // VIEW_PLANE_SEEN, or 0 for a blind player
    int centre;    // the player's index in the level's block
};

inline cave_type* grid_block() {
    return cave_grid[0];
}

inline u16* plane_block() {
    return view_plane[0];
}

// A glowing wall is seen only from a glowing grid beside it on the player's side, so the outer face
// of a lit room does not show from the dark corridor.
bool glow_seen_from_player_side(int y, int x, int py, int px) {
    int ny = y < py ? y + 1 : y > py ? y - 1 : y;
    int nx = x < px ? x + 1 : x > px ? x - 1 : x;
    return (view_plane[ny][nx] & VIEW_PLANE_GLOW) != 0;
}

// Seeing is settled once a grid is in view, so a newly seen grid is drawn at once, while it is still
// in the cache; one seen in the view before and no longer is marked for the redraw after the sweep.
// `old` and `marks` are plane words.
void note_seen_change(int index, int y, int x, u16 old, u16 marks) {
    bool was_seen = (old & (VIEW_PLANE_VIEW | VIEW_PLANE_SEEN)) == (VIEW_PLANE_VIEW | VIEW_PLANE_SEEN);
    if (marks & VIEW_PLANE_SEEN) {
        if (!was_seen && !(grid_block()[index].info & CAVE_TEMP)) {
            remember_grid(y, x);
            redraw_grid(y, x);
        }
    } else if (was_seen) {
        plane_block()[index] |= VIEW_PLANE_LOST;
    }
}

// Puts a grid in view with its plane marks under the sweep's stamp, appended to the list of n grids;
// the new count. `old` is the grid's plane word before the sweep reached it.
inline int mark_in_view(int index, int y, int x, u16 old, u16 stamp, u16 marks, int n) {
    plane_block()[index] = static_cast<u16>((old & ~(VIEW_PLANE_STAMP | VIEW_PLANE_MARKS)) | stamp | marks);
    const u16 seen = VIEW_PLANE_VIEW | VIEW_PLANE_SEEN;
    if (((old & seen) == seen) != ((marks & VIEW_PLANE_SEEN) != 0)) note_seen_change(index, y, x, old, marks);
    view_y[n] = static_cast<byte>(y);
    view_x[n] = static_cast<byte>(x);
    return n + 1;
}

// Whether every grid of the octant within MAX_SIGHT lies on the level, so the sweep needs no bounds
// test there.
bool octant_inside(int o, int py, int px) {
    static const int sy[8] = {1, 1, 1, 1, -1, -1, -1, -1};
    static const int sx[8] = {1, 1, -1, -1, -1, -1, 1, 1};
    int y_far = py + sy[o] * MAX_SIGHT, x_far = px + sx[o] * MAX_SIGHT;
    return in_bounds(y_far, x_far) && in_bounds(py, px);
}

// One octant, reading only the view plane; the new count of the view list of n grids. Past the
// level's edge nothing is read: such a grid hides what lies behind it like a wall (a level need not
// have a permanent frame). `checked` is false when the octant lies inside.
template <int o, bool checked> int sweep_octant(const sweep_state& s, int n) {
    const int py = s.py, px = s.px, radius = s.radius, centre = s.centre;
    const u16 stamp = s.stamp, seen_mask = s.seen_mask;
    u16* const plane = plane_block();
    // The level's size, taken once: the sweep's byte stores may alias it, so the compiler would read it
    // again for every grid.
    const unsigned height = unsigned(std::max<int>(cur_hgt, 0)), width = unsigned(std::max<int>(cur_wid, 0));
    u64 open_0 = ~u64(0), open_1 = 0x3FFFFFFFFFFFFFFFull; // the slopes not yet blocked
    // Duplicates arrive next to each other in breadth-first order, so each entry is queued once and
    // the queue never overflows (pushes_queue_each_entry_once). Only a grid's first link can repeat
    // the entry queued last; its second is never its first (see the table).
    byte queue[VIEW_MAX_GRIDS];
    int head = 0, tail = 0;
    queue[tail++] = 1;
    queue[tail++] = 2;
    int last = 0;
    while (head < tail) {
        const sweep_entry& e = sweep_table[queue[head++]];
        const u64 bits_0 = e.bits[0], bits_1 = e.bits[1];
        if (!((bits_0 & open_0) | (bits_1 & open_1))) continue;
        const int y = py + e.dy[o], x = px + e.dx[o];
        if (checked && !(unsigned(y) < height && unsigned(x) < width)) { // in_bounds(y, x)
            open_0 &= ~bits_0;
            open_1 &= ~bits_1;
            continue;
        }
        const int index = centre + e.offset[o];
        const int d = e.d, next_0 = e.next_0, next_1 = e.next_1;
        const u16 flags = plane[index];
        const bool wall = flags & VIEW_PLANE_WALL;
        if (wall) {
            open_0 &= ~bits_0;
            open_1 &= ~bits_1;
        } else {
            if (next_0 != last && next_0) queue[tail++] = static_cast<byte>(last = next_0);
            if (next_1) queue[tail++] = static_cast<byte>(last = next_1);
        }
        // A grid on the line two octants share is met twice.
        if ((flags & VIEW_PLANE_STAMP) == stamp) continue;
        u16 marks = VIEW_PLANE_VIEW;
        if (d < radius)
            marks = VIEW_PLANE_VIEW | VIEW_PLANE_SEEN | VIEW_PLANE_PLIT;
        else if (flags & VIEW_PLANE_MLIT)
            marks = VIEW_PLANE_VIEW | VIEW_PLANE_SEEN;
        else if ((flags & VIEW_PLANE_GLOW) && (!wall || glow_seen_from_player_side(y, x, py, px)))
            marks = VIEW_PLANE_VIEW | VIEW_PLANE_SEEN;
        n = mark_in_view(index, y, x, flags, stamp, static_cast<u16>(marks & (seen_mask | ~VIEW_PLANE_SEEN)),
                         n);
    }
    return n;
}

// Each octant's sweep with its place in the table's entries fixed by the compiler, inside the level
// and at its edge.
using octant_sweep = int (*)(const sweep_state&, int);
template <int... o>
constexpr std::array<std::array<octant_sweep, 8>, 2> make_octant_sweeps(std::integer_sequence<int, o...>) {
    return {{{sweep_octant<o, false>...}, {sweep_octant<o, true>...}}};
}
constexpr auto octant_sweeps = make_octant_sweeps(std::make_integer_sequence<int, 8>{});

// The grids of the view before: those the sweep did not reach leave the view, and every one seen
// before and no longer is redrawn, in the order of the old list.
void settle_old_view(u16 stamp) {
    u16* const plane = plane_block();
    for (int i = 0; i < old_view_n; i++) {
        int y = old_view_y[i], x = old_view_x[i];
        int index = y * MAX_WID + x;
        u16 p = plane[index];
        if ((p & VIEW_PLANE_STAMP) != stamp) {
            plane[index] = static_cast<u16>(p & ~VIEW_PLANE_MARKS);
            if (p & VIEW_PLANE_SEEN) redraw_grid(y, x);
        } else if (p & VIEW_PLANE_LOST) {
            plane[index] = static_cast<u16>(p & ~VIEW_PLANE_LOST);
            redraw_grid(y, x);
        }
    }
}

} // namespace

void update_view() {
    old_view_n = view_n;
    std::memcpy(old_view_y, view_y, size_t(view_n));
    std::memcpy(old_view_x, view_x, size_t(view_n));

    sweep_state s;
    s.py = player->py;
    s.px = player->px;
    s.radius = player->cur_lite > 0 ? player->cur_lite + 1 : player->cur_lite;
    s.stamp = view_plane_next_stamp();
    s.seen_mask = player->blind ? 0 : VIEW_PLANE_SEEN;
    s.centre = s.py * MAX_WID + s.px;

    // The player's own grid: in view, seen by the player's light or by its own glow.
    u16 here = plane_block()[s.centre];
    u16 marks = VIEW_PLANE_VIEW;
    if (s.radius > 0)
        marks |= VIEW_PLANE_SEEN | VIEW_PLANE_PLIT;
    else if (here & VIEW_PLANE_GLOW)
        marks |= VIEW_PLANE_SEEN;
    int n = mark_in_view(s.centre, s.py, s.px, here, s.stamp,
                         static_cast<u16>(marks & (s.seen_mask | ~VIEW_PLANE_SEEN)), 0);

    // The indices step within one block of rows.
    VYRE_ASSERT(cave_grid[MAX_HGT - 1] == cave_grid[0] + (MAX_HGT - 1) * MAX_WID);
    for (int o = 0; o < 8; o++)
        n = octant_sweeps[octant_inside(o, s.py, s.px) ? 0 : 1][o](s, n);
    view_n = n;
    settle_old_view(s.stamp);
}

void forget_view() {
    for (int i = 0; i < view_n; i++) {
        int y = view_y[i], x = view_x[i];
        cave_view_marks_remove(y, x, CAVE_VIEW_MARKS);
        redraw_grid(y, x);
    }
    view_n = 0;
}
