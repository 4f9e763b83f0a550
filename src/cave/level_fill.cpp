// The level's feature mix and the lattice fill.
#include "cave/level_fill.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"

s16 feat_wall_outer = FEAT_WALL_OUTER, feat_wall_inner = FEAT_WALL_INNER;

static int interpolate(const byte pair[2], int lev, int span) {
    return pair[0] + (pair[1] - pair[0]) * lev / span;
}

// Fills the mix with a, b and c by their shares. The shares come from data files, so each is held to
// what is left of the 100 entries: together they can never run past the table.
static void fill_mix(s16* mix, int a, int pa, int b, int pb, int c) {
    if (pa < 0) pa = 0;
    if (pa > MIX_SIZE) pa = MIX_SIZE;
    if (pb < 0) pb = 0;
    if (pb > MIX_SIZE - pa) pb = MIX_SIZE - pa;
    int i = 0;
    for (; i < pa; i++)
        mix[i] = static_cast<s16>(a);
    for (; i < pa + pb; i++)
        mix[i] = static_cast<s16>(b);
    for (; i < MIX_SIZE; i++)
        mix[i] = static_cast<s16>(c);
}

void set_feature_mix() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int lev = dun_level - d->mindepth + 1;
    int span = d->maxdepth - d->mindepth + 1;
    if (span < 1) span = 1;
    fill_mix(floor_mix, d->floor1, interpolate(d->floor_percent1, lev, span), d->floor2,
             interpolate(d->floor_percent2, lev, span), d->floor3);
    fill_mix(filler_mix, d->fill_type1, interpolate(d->fill_percent1, lev, span), d->fill_type2,
             interpolate(d->fill_percent2, lev, span), d->fill_type3);
    feat_wall_outer = d->outer_wall;
    feat_wall_inner = d->inner_wall;
}

// Two random bits per grid, from a 28-bit word drawn anew after every 14 uses.
struct fill_bits {
    u32 word = 0;
    int left = 0;
    int take() {
        if (!left) {
            word = static_cast<u32>(rand_div_int(1 << 28));
            left = 14;
        }
        int b = word & 3;
        word >>= 2;
        left--;
        return b;
    }
};

// A coordinate off the coarse lattice moves by +half or -half, wrapping at the ends.
static int coarse_coordinate(int v, int half, int bit, int size) {
    if (v % (2 * half) == 0) return v;
    int w = bit ? v + half : v - half;
    int last = ((size - 1) / (2 * half)) * (2 * half);
    if (w >= size) return 0;
    if (w < 0) return last;
    return w;
}

void fill_level(bool use_floor, int method) {
    static const int steps[4] = {0, 1, 2, 4};
    int step = method >= 0 && method < 4 ? steps[method] : 8;
    if (step > 4 && (cur_hgt < 16 || cur_wid < 16)) step = 4;
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    if (!step) {
        int f = use_floor ? d->floor1 : d->fill_type1;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_feat(y, x, f);
        return;
    }
    for (int y = 0; y < cur_hgt; y += step)
        for (int x = 0; x < cur_wid; x += step) {
            if (use_floor)
                place_floor(y, x);
            else
                place_filler(y, x);
        }
    fill_bits bits;
    for (int half = step / 2; half >= 1; half /= 2) {
        for (int y = 0; y < cur_hgt; y += half)
            for (int x = 0; x < cur_wid; x += half) {
                if (y % (2 * half) == 0 && x % (2 * half) == 0) continue;
                int b = bits.take();
                int sy = coarse_coordinate(y, half, b & 1, cur_hgt);
                int sx = coarse_coordinate(x, half, b & 2, cur_wid);
                cave_set_feat(y, x, cave_grid[sy][sx].feat);
            }
    }
}
