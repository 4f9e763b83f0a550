// The table the field-of-view sweep reads, built by the compiler: the grids of one octant within
// MAX_SIGHT, each with its seven mirror images and the slopes that pass through it.
#pragma once

#include <algorithm>
#include <array>

#include "foundation/types.h"

#define MAX_SIGHT 20
#define VIEW_MAX_GRIDS 161 // grids of one octant within MAX_SIGHT
#define VIEW_MAX_SLOPES 126
#define VIEW_SCALE 100000 // slopes are fractions of this

struct view_grid_type {
    s16 grid_y[8]; // row offset of the grid in each octant
    s16 grid_x[8]; // column offset of the grid in each octant
    u32 bits_0;    // slopes 0..31 through the grid
    u32 bits_1;    // slopes 32..63
    u32 bits_2;    // slopes 64..95
    u32 bits_3;    // slopes 96..125 (low 30 bits)
    byte next_0;   // index of (y, x + 1), or entry 0 beyond the radius
    byte next_1;   // index of (y + 1, x + 1), or entry 0 beyond the radius
    byte y, x;     // the grid in the first octant
    byte d;        // its distance from the centre
};

namespace view_table_detail {

// The table with what its construction counted, so the checks below can refuse a wrong one.
struct built_type {
    std::array<view_grid_type, VIEW_MAX_GRIDS> grids{};
    int grid_count = 0;  // grids of the octant within MAX_SIGHT
    int slope_count = 0; // distinct slopes in (0, VIEW_SCALE]
    int queued = 0;      // entries the breadth-first fill reached
};

// The same distance as distance() in cave/grid_tests.h, from the centre, usable by the compiler.
constexpr int centre_distance(int y, int x) {
    if (y < 0) y = -y;
    if (x < 0) x = -x;
    return x < y ? y + x / 2 : x + y / 2;
}

struct scratch_type {
    int slope_count = 0;
    s32 slopes[VIEW_MAX_SLOPES] = {};
    s32 slope_min[MAX_SIGHT + 1][MAX_SIGHT + 1] = {};
    s32 slope_max[MAX_SIGHT + 1][MAX_SIGHT + 1] = {};
};

constexpr void note_slope(scratch_type& s, int y, int x, s32 m) {
    if (m > 0 && m <= VIEW_SCALE &&
        std::find(s.slopes, s.slopes + s.slope_count, m) == s.slopes + s.slope_count) {
        if (s.slope_count < VIEW_MAX_SLOPES) s.slopes[s.slope_count] = m;
        s.slope_count++;
    }
    s.slope_min[y][x] = std::min(s.slope_min[y][x], m);
    s.slope_max[y][x] = std::max(s.slope_max[y][x], m);
}

// Integer corner slopes, exactly as the table has always been built (a float slip changes the masks).
constexpr void collect_slopes(scratch_type& s, built_type& t) {
    for (int y = 0; y <= MAX_SIGHT; y++) {
        for (int x = y; x <= MAX_SIGHT; x++) {
            if (centre_distance(y, x) > MAX_SIGHT) continue;
            s.slope_min[y][x] = 999999999;
            s.slope_max[y][x] = 0;
            t.grid_count++;
            note_slope(s, y, x, (100000000 * y - 50000000) / (1000 * x + 500));
            note_slope(s, y, x, (100000000 * y - 50000000) / (1000 * x - 500));
            note_slope(s, y, x, (100000000 * y + 50000000) / (1000 * x + 500));
            note_slope(s, y, x, (100000000 * y + 50000000) / (1000 * x - 500));
        }
    }
    t.slope_count = s.slope_count;
    s.slope_count = std::min(s.slope_count, VIEW_MAX_SLOPES);
    std::sort(s.slopes, s.slopes + s.slope_count);
}

constexpr void fill_entry(const scratch_type& s, view_grid_type& e, int y, int x, bool centre) {
    const int oy[8] = {y, x, x, y, -y, -x, -x, -y};
    const int ox[8] = {x, y, -y, -x, -x, -y, y, x};
    for (int o = 0; o < 8; o++) {
        e.grid_y[o] = static_cast<s16>(oy[o]);
        e.grid_x[o] = static_cast<s16>(ox[o]);
    }
    u32 words[4] = {};
    for (int i = 0; !centre && i < s.slope_count; i++)
        if (s.slope_min[y][x] < s.slopes[i] && s.slopes[i] < s.slope_max[y][x])
            words[i / 32] |= 1u << (i % 32);
    e.bits_0 = words[0];
    e.bits_1 = words[1];
    e.bits_2 = words[2];
    e.bits_3 = words[3];
    e.y = static_cast<byte>(y);
    e.x = static_cast<byte>(x);
    e.d = static_cast<byte>(centre_distance(y, x));
}

// The index of grid (y, x), appended when it is not the last entry queued (breadth-first order puts
// the two ways of reaching a grid next to each other); entry 0 beyond the radius.
constexpr byte link_entry(built_type& t, int y, int x) {
    if (centre_distance(y, x) > MAX_SIGHT) return 0;
    const view_grid_type& last = t.grids[t.queued - 1];
    if (last.y == y && last.x == x) return static_cast<byte>(t.queued - 1);
    if (t.queued >= VIEW_MAX_GRIDS) {
        t.queued++; // counted, so the check below refuses the table
        return 0;
    }
    view_grid_type& e = t.grids[t.queued];
    e.y = static_cast<byte>(y);
    e.x = static_cast<byte>(x);
    return static_cast<byte>(t.queued++);
}

constexpr built_type build() {
    scratch_type s;
    built_type t;
    collect_slopes(s, t);
    t.queued = 1;
    for (int i = 0; i < t.queued && i < VIEW_MAX_GRIDS; i++) {
        view_grid_type& e = t.grids[i];
        const int y = e.y, x = e.x;
        fill_entry(s, e, y, x, i == 0);
        e.next_0 = link_entry(t, y, x + 1);
        e.next_1 = link_entry(t, y + 1, x + 1);
        if (y == x) e.next_0 = e.next_1;
    }
    return t;
}

inline constexpr built_type built = build();

static_assert(built.grid_count == VIEW_MAX_GRIDS,
              "the octant within MAX_SIGHT must hold VIEW_MAX_GRIDS grids");
static_assert(built.queued == VIEW_MAX_GRIDS, "the breadth-first fill must reach every grid once");
static_assert(built.slope_count == VIEW_MAX_SLOPES, "the corner slopes must number VIEW_MAX_SLOPES");
// Between them the two grids beside the centre cover every slope.
static_assert((built.grids[1].bits_0 | built.grids[2].bits_0) == 0xFFFFFFFFu &&
                  (built.grids[1].bits_1 | built.grids[2].bits_1) == 0xFFFFFFFFu &&
                  (built.grids[1].bits_2 | built.grids[2].bits_2) == 0xFFFFFFFFu &&
                  (built.grids[1].bits_3 | built.grids[2].bits_3) == 0x3FFFFFFFu,
              "incorrect bit masks");

} // namespace view_table_detail

// Entry 0 is the centre grid; the rest in breadth-first order out from it.
inline constexpr const std::array<view_grid_type, VIEW_MAX_GRIDS>& view_table =
    view_table_detail::built.grids;
