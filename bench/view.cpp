// The view sweep from 1,000 floor grids of a seeded 66 x 198 level of rooms and corridors, beside a
// plain recursive shadowcast on the same level and, when Debian's libtcod-dev is installed
// (bench/setup_view.sh), libtcod's FOV_SHADOW; all radius 20, interleaved in batches. The grids come
// twice: as a walk, one step per call (what a move costs), and as jumps between random floor grids
// (what a teleport costs: the old and the new view share nothing and are both cold). Prints the
// medians, the p95s and the ratios.
// Run: bash bench/setup_view.sh; cmake -B build-bench -DVYRE_BENCH=ON -DCMAKE_BUILD_TYPE=Release &&
//      cmake --build build-bench --target bench_view && build-bench/bench/bench_view
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view.h"
#include "gamedata/cave_info.h"
#include "player/player_type.h"

#ifdef VYRE_HAVE_LIBTCOD
#include <libtcod.h>
#endif

namespace {

const int radius = 20;
const int positions = 1000;
const int rounds = 5; // every position this many times per method
const size_t batch = 50;

std::vector<feature_type> features(206);

// Rooms joined in a chain by L-shaped corridors, half of them lit, inside a solid frame.
void build_level(unsigned seed) {
    features[FEAT_FLOOR].flags1 = FF1_FLOOR;
    features[FEAT_WALL_EXTRA].flags1 = FF1_NO_VISION | FF1_WALL;
    f_info = features.data();
    max_f_idx = static_cast<u16>(features.size());
    cave_grid_alloc();
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_set_feat(y, x, FEAT_WALL_EXTRA);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int last_y = -1, last_x = -1;
    for (int r = 0; r < 30; r++) {
        int h = pick(4, 10), w = pick(6, 20);
        int y0 = pick(1, MAX_HGT - 2 - h), x0 = pick(1, MAX_WID - 2 - w);
        bool lit = pick(0, 1);
        for (int y = y0 - 1; y <= y0 + h; y++)
            for (int x = x0 - 1; x <= x0 + w; x++) {
                bool inside = y >= y0 && y < y0 + h && x >= x0 && x < x0 + w;
                if (inside) cave_set_feat(y, x, FEAT_FLOOR);
                if (lit) cave_info_add(y, x, CAVE_GLOW); // the view plane takes it too
            }
        int cy = y0 + h / 2, cx = x0 + w / 2;
        if (last_y >= 0) {
            for (int x = std::min(cx, last_x); x <= std::max(cx, last_x); x++)
                if (cave_grid[last_y][x].info & CAVE_WALL) cave_set_feat(last_y, x, FEAT_FLOOR);
            for (int y = std::min(cy, last_y); y <= std::max(cy, last_y); y++)
                if (cave_grid[y][cx].info & CAVE_WALL) cave_set_feat(y, cx, FEAT_FLOOR);
        }
        last_y = cy;
        last_x = cx;
    }
}

// The anchor: the textbook recursive shadowcast over its own opacity map, clearing its whole
// visibility map on every call.
struct plain_shadowcast {
    std::vector<unsigned char> opaque, lit;
    int count = 0;
    plain_shadowcast() : opaque(MAX_HGT * MAX_WID), lit(MAX_HGT * MAX_WID) {
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++)
                opaque[y * MAX_WID + x] = (cave_grid[y][x].info & CAVE_WALL) != 0;
    }
    void mark(int y, int x) {
        if (!lit[y * MAX_WID + x]) count++;
        lit[y * MAX_WID + x] = 1;
    }
    void cast(int py, int px, int row, float start, float end, int xx, int xy, int yx, int yy) {
        if (start < end) return;
        float new_start = 0;
        for (int j = row; j <= radius; j++) {
            bool blocked = false;
            for (int dx = -j, dy = -j; dx <= 0; dx++) {
                float l_slope = (dx - 0.5f) / (dy + 0.5f), r_slope = (dx + 0.5f) / (dy - 0.5f);
                if (start < r_slope) continue;
                if (end > l_slope) break;
                int x = px + dx * xx + dy * xy, y = py + dx * yx + dy * yy;
                if (x < 0 || y < 0 || x >= MAX_WID || y >= MAX_HGT) continue;
                if (dx * dx + dy * dy <= radius * radius) mark(y, x);
                bool wall = opaque[y * MAX_WID + x];
                if (blocked) {
                    if (wall) {
                        new_start = r_slope;
                    } else {
                        blocked = false;
                        start = new_start;
                    }
                } else if (wall && j < radius) {
                    blocked = true;
                    cast(py, px, j + 1, start, l_slope, xx, xy, yx, yy);
                    new_start = r_slope;
                }
            }
            if (blocked) break;
        }
    }
    void compute(int py, int px) {
        std::fill(lit.begin(), lit.end(), 0);
        count = 0;
        mark(py, px);
        static const int m[8][4] = {{1, 0, 0, 1},   {0, 1, 1, 0},   {0, -1, 1, 0}, {-1, 0, 0, 1},
                                    {-1, 0, 0, -1}, {0, -1, -1, 0}, {0, 1, -1, 0}, {1, 0, 0, -1}};
        for (const auto& o : m)
            cast(py, px, 1, 1.0f, 0.0f, o[0], o[1], o[2], o[3]);
    }
};

struct timings {
    const char* name;
    std::vector<double> ns;
    long grids = 0;
    double median() { return at(0.5); }
    double p95() { return at(0.95); }
    double at(double q) {
        std::sort(ns.begin(), ns.end());
        return ns[size_t(q * double(ns.size() - 1))];
    }
};

template <typename F> double time_ns(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The positions of one run.
std::vector<std::pair<int, int>> floor_jumps(std::mt19937& rng) {
    std::vector<std::pair<int, int>> spots;
    while (int(spots.size()) < positions) {
        int y = std::uniform_int_distribution<int>(1, MAX_HGT - 2)(rng);
        int x = std::uniform_int_distribution<int>(1, MAX_WID - 2)(rng);
        if (!(cave_grid[y][x].info & CAVE_WALL)) spots.push_back({y, x});
    }
    return spots;
}

std::vector<std::pair<int, int>> floor_walk(std::mt19937& rng) {
    std::vector<std::pair<int, int>> spots = {floor_jumps(rng)[0]};
    while (int(spots.size()) < positions) {
        auto [y, x] = spots.back();
        int d = std::uniform_int_distribution<int>(0, 7)(rng);
        int ny = y + ddy_ddd[d], nx = x + ddx_ddd[d];
        if (!(cave_grid[ny][nx].info & CAVE_WALL)) spots.push_back({ny, nx});
    }
    return spots;
}

struct contenders {
    plain_shadowcast plain;
#ifdef VYRE_HAVE_LIBTCOD
    TCOD_Map* tmap = TCOD_map_new(MAX_WID, MAX_HGT);
    contenders() {
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++) {
                bool open = !(cave_grid[y][x].info & CAVE_WALL);
                TCOD_map_set_properties(tmap, x, y, open, open);
            }
    }
    ~contenders() {
        TCOD_map_delete(tmap);
    }
#endif
};

void run(const char* title, const std::vector<std::pair<int, int>>& spots, contenders& c) {
    timings view{"view sweep", {}}, anchor{"plain shadowcast", {}};
#ifdef VYRE_HAVE_LIBTCOD
    timings peer{"libtcod FOV_SHADOW", {}};
#endif
    // Batches of consecutive positions take turns, so machine drift falls on all alike while each
    // method keeps its own working set between its calls, as a game does between two moves.
    for (int round = 0; round < rounds; round++) {
        for (size_t first = 0; first < spots.size(); first += batch) {
            size_t end = std::min(spots.size(), first + batch);
            for (size_t i = first; i < end; i++) {
                auto [y, x] = spots[i];
                view.ns.push_back(time_ns([&] {
                    player->py = static_cast<s16>(y);
                    player->px = static_cast<s16>(x);
                    update_view();
                }));
                view.grids += view_n;
            }
            for (size_t i = first; i < end; i++) {
                auto [y, x] = spots[i];
                anchor.ns.push_back(time_ns([&] { c.plain.compute(y, x); }));
                anchor.grids += c.plain.count;
            }
#ifdef VYRE_HAVE_LIBTCOD
            for (size_t i = first; i < end; i++) {
                auto [y, x] = spots[i];
                peer.ns.push_back(
                    time_ns([&] { TCOD_map_compute_fov(c.tmap, x, y, radius, true, FOV_SHADOW); }));
            }
#endif
        }
    }
    long calls = long(rounds) * positions;
    std::printf("%s\n", title);
    for (timings* t : {&view, &anchor})
        std::printf("  %-20s median %7.0f ns  p95 %7.0f ns  grids in view per call %ld\n", t->name,
                    t->median(), t->p95(), t->grids / calls);
    std::printf("  view / plain shadowcast: median %.2fx  p95 %.2fx\n", view.median() / anchor.median(),
                view.p95() / anchor.p95());
#ifdef VYRE_HAVE_LIBTCOD
    std::printf("  %-20s median %7.0f ns  p95 %7.0f ns\n", peer.name, peer.median(), peer.p95());
    std::printf("  view / libtcod FOV_SHADOW: median %.2fx (goal <= 0.30)  p95 %.2fx (goal <= 0.50)\n",
                view.median() / peer.median(), view.p95() / peer.p95());
#endif
}

} // namespace

int main() {
    build_level(20261226);
    player->cur_lite = 2;
    std::mt19937 rng(7);
    contenders c;
    std::printf("%d floor grids x %d rounds, radius %d, 66 x 198 rooms and corridors\n", positions, rounds,
                radius);
#ifndef VYRE_HAVE_LIBTCOD
    std::printf("libtcod-dev is not installed (bash bench/setup_view.sh): no peer anchor this run\n");
#endif
    run("a walk, one step per call:", floor_walk(rng), c);
    run("jumps between random floor grids:", floor_jumps(rng), c);
    return 0;
}
