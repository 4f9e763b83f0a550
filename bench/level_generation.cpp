// Level generation per dungeon type of the level world (tests/support/level_fixture): the median and
// p95 time of a whole generate_level call over many seeds, against one full pass of cave_set_feat over
// the 66 x 198 grid timed between them in the same run, printed as ratios (the goal: a whole full-size
// level in at most 25 such passes).
// Run: cmake -B build-bench -DVYRE_BENCH=ON -DCMAKE_BUILD_TYPE=Release && cmake --build build-bench
//      && build-bench/bench/bench_level_generation [levels [dungeon type]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "support/level_fixture.h"

namespace {

using clock_type = std::chrono::steady_clock;

double micros_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::micro>(clock_type::now() - start).count();
}

struct spread {
    double median, p95;
};

spread spread_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

// One write of every grid of the full array through the one feature setter the generators use.
double grid_pass(int round) {
    int feat = round & 1 ? FEAT_FLOOR : FEAT_WALL_EXTRA;
    auto start = clock_type::now();
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_set_feat(y, x, feat);
    return micros_since(start);
}

} // namespace

int main(int argc, char** argv) {
    int levels = argc > 1 ? std::atoi(argv[1]) : 500;
    if (levels < 10) levels = 10;
    level_fixture fx;
    struct {
        const char* name;
        int dungeon, depth;
    } kinds[] = {
        {"classic dungeon, depth 10", LF_DUNGEON, 10},
        {"classic dungeon, depth 60", LF_DUNGEON, 60},
        {"classic, round rooms, lava", LF_ROUND_LAVA, 30},
        {"classic, 11 x 33 doubled", LF_DUNGEON_TINY, 40},
        {"classic with cavern, depth 90", LF_CAVERN, 90},
        {"maze", LF_MAZE, 10},
        {"cellular (life)", LF_LIFE, 10},
        {"surface area with 8 neighbours", LF_SURFACE, 0},
        {"test rooms and tunnels", LF_CLASSIC, 10},
        {"flat forest", LF_FLAT, 5},
        {"doubled smallest", LF_DOUBLE, 10},
        {"given size 22 x 132", LF_SIZED, 7},
        {"rivers and streams", LF_RIVERS, 20},
    };
    const int kind_count = sizeof(kinds) / sizeof(kinds[0]);
    // The anchor is timed between the levels, a few passes after each round of them, so drift in the
    // machine falls on both alike; its median over every round is the unit.
    std::vector<double> times[kind_count], passes;
    // A second argument times only the dungeon types whose name holds it, to profile one of them.
    const char* only = argc > 2 ? argv[2] : nullptr;
    auto wanted = [only](const char* name) { return !only || std::strstr(name, only); };
    for (int i = 0; i < levels; i++) {
        for (int k = 0; k < kind_count; k++) {
            if (!wanted(kinds[k].name)) continue;
            auto start = clock_type::now();
            fx.generate(kinds[k].dungeon, kinds[k].depth, 7000u + i);
            times[k].push_back(micros_since(start));
        }
        for (int r = 0; r < 4; r++)
            passes.push_back(grid_pass(r));
    }
    spread anchor = spread_of(passes);
    std::printf("anchor: one cave_set_feat pass over 66 x 198: median %.1f us, p95 %.1f us\n", anchor.median,
                anchor.p95);
    std::printf("%-30s %12s %12s %10s %10s  %s\n", "dungeon type", "median us", "p95 us", "median x", "p95 x",
                "goal <= 25");
    for (int k = 0; k < kind_count; k++) {
        if (times[k].empty()) continue;
        spread s = spread_of(times[k]);
        double m = s.median / anchor.median, p = s.p95 / anchor.median;
        std::printf("%-30s %12.1f %12.1f %10.1f %10.1f  %s\n", kinds[k].name, s.median, s.p95, m, p,
                    m <= 25 && p <= 25 ? "met" : "missed");
    }
    return 0;
}
