// A radius-16 ball over an open 66 x 198 level of the sample module holding 250 monsters and 400 objects,
// all four passes run (a weak lightning ball: nobody dies, nothing breaks, so every round is alike),
// against plain loops over the same blast grids: one that reads each grid's monster and walks its pile,
// and four passes, one for each of the ball's (each grid's feature, its pile, its monster, whether the
// player stands there). Prints the best times of many rounds and the ratios (the goal: at most 2.5
// times the four passes).
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF && cmake --build build-bench
//      --target bench_projection && build-bench/bench/bench_projection [lib [rounds]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "best_time.h"
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "foundation/random.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/project.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"
#include "player/player_type.h"
#include "lib_copy.h"

namespace fs = std::filesystem;

namespace {

const int radius = 16;
const int monster_count = 250;
const int object_count = 400;
const int cy = 33, cx = 99; // the blast centre
int rounds = 300; // a second argument asks for more, to profile the ball

std::vector<monster_type> monsters(512);
std::vector<object_type> objects(1024);

void open_level() {
    cave_grid_alloc();
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_feat(y, x, in_bounds_inner(y, x) ? FEAT_FLOOR : FEAT_PERM_SOLID);
    player->py = 2;
    player->px = 2;
}

// The first kind lightning cannot break.
int sturdy_kind() {
    for (int k = 1; k < max_k_idx; k++) {
        byte tval = k_info[k].tval;
        if (tval == TV_SWORD || tval == TV_HAFTED || tval == TV_SOFT_ARMOR) return k;
    }
    return 1;
}

// Monsters and objects on random open grids, drawn with a fixed seed; the monsters too tough to die.
void populate() {
    m_list = monsters.data();
    max_m_idx = static_cast<u16>(monsters.size());
    o_list = objects.data();
    max_o_idx = static_cast<u16>(objects.size());
    m_max = 1, m_cnt = 0, o_max = 1, o_cnt = 0;
    rand_seed_state(20240601);
    int race = 2 < max_r_idx ? 2 : 1;
    for (int placed = 0; placed < monster_count;) {
        int y = 1 + rand_div_int(cur_hgt - 2), x = 1 + rand_div_int(cur_wid - 2);
        if (cave_grid[y][x].m_idx || (y == player->py && x == player->px)) continue;
        s16 i = m_pop();
        monster_type* m = &m_list[i];
        *m = monster_type{};
        m->r_idx = static_cast<s16>(race);
        m->fy = static_cast<byte>(y), m->fx = static_cast<byte>(x);
        m->hp = m->maxhp = 30000;
        m->speed = m->mspeed = 110;
        m->target = -1;
        cave_grid[y][x].m_idx = i;
        placed++;
    }
    int kind = sturdy_kind();
    for (int placed = 0; placed < object_count; placed++) {
        int y = 1 + rand_div_int(cur_hgt - 2), x = 1 + rand_div_int(cur_wid - 2);
        s16 i = o_pop();
        object_type* o = &o_list[i];
        object_prep(o, kind);
        o->iy = static_cast<byte>(y), o->ix = static_cast<byte>(x);
        o->next_o_idx = cave_grid[y][x].o_idx;
        cave_grid[y][x].o_idx = i;
    }
}

// The blast's grids by the engine's own rule: within the radius and in sight of the centre.
std::vector<std::pair<int, int>> blast_grids() {
    std::vector<std::pair<int, int>> grids;
    for (int y = cy - radius; y <= cy + radius; y++)
        for (int x = cx - radius; x <= cx + radius; x++)
            if (in_bounds_inner(y, x) && distance(cy, cx, y, x) <= radius && los(cy, cx, y, x))
                grids.emplace_back(y, x);
    return grids;
}

volatile long sink;

// The anchor: each blast grid's monster and every object of its pile read once.
void plain_loop(const std::vector<std::pair<int, int>>& grids) {
    long sum = 0;
    for (auto [y, x] : grids) {
        const cave_type& c = cave_grid[y][x];
        if (c.m_idx) sum += m_list[c.m_idx].hp;
        for (s16 o = c.o_idx; o; o = o_list[o].next_o_idx)
            sum += o_list[o].k_idx;
    }
    sink = sum;
}

// The anchor of the goal: the four passes the ball makes, each a plain walk over the blast grids.
void four_passes(const std::vector<std::pair<int, int>>& grids) {
    long sum = 0;
    for (auto [y, x] : grids) {
        const cave_type& c = cave_grid[y][x];
        sum += c.feat + c.info;
    }
    for (auto [y, x] : grids)
        for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
            sum += o_list[o].k_idx;
    for (auto [y, x] : grids) {
        s16 m = cave_grid[y][x].m_idx;
        if (m) sum += m_list[m].hp;
    }
    for (auto [y, x] : grids)
        sum += y == player->py && x == player->px;
    sink = sum;
}

} // namespace

int main(int argc, char** argv) {
    std::string lib = argc > 1 ? argv[1] : VYRE_SOURCE_LIB_DIR;
    if (argc > 2) rounds = std::max(1, std::atoi(argv[2]));
    fs::path work = bench_lib_copy(lib, "projection");
    headless_backend headless;
    backend_install(&headless);
    init_windows();
    init_game();
    auto_more = TRUE;
    open_level();
    populate();
    level_ready = true;

    std::vector<std::pair<int, int>> grids = blast_grids();
    int monsters_hit = 0, objects_hit = 0;
    for (auto [y, x] : grids) {
        monsters_hit += cave_grid[y][x].m_idx != 0;
        for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
            objects_hit++;
    }
    const u32 flags = PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL | PROJECT_JUMP | PROJECT_HIDE;
    double ball = best_time<std::micro>(rounds, [] { project(-2, radius, cy, cx, 1, GF_ELEC, flags); });
    // The same ball with one pass at a time (and with none: the blast built and nothing else), to see
    // where its time goes.
    const u32 bare = PROJECT_JUMP | PROJECT_HIDE;
    auto alone = [](u32 f) { return best_time<std::micro>(rounds, [f] { project(-2, radius, cy, cx, 1, GF_ELEC, f); }); };
    double built = alone(bare);
    double grid_pass = alone(bare | PROJECT_GRID);
    double item_pass = alone(bare | PROJECT_ITEM);
    double kill_pass = alone(bare | PROJECT_KILL);
    double plain = best_time<std::micro>(rounds, [&] { plain_loop(grids); });
    double four = best_time<std::micro>(rounds, [&] { four_passes(grids); });

    std::printf("blast of radius %d: %zu grids, %d monsters, %d objects\n", radius, grids.size(), monsters_hit,
                objects_hit);
    std::printf("%-40s %10s\n", "", "best (us)");
    std::printf("%-40s %10.2f\n", "project, all four passes", ball);
    std::printf("%-40s %10.2f\n", "  the blast built, no pass", built);
    std::printf("%-40s %10.2f\n", "  built and the grid pass", grid_pass);
    std::printf("%-40s %10.2f\n", "  built and the object pass", item_pass);
    std::printf("%-40s %10.2f\n", "  built and the monster and player passes", kill_pass);
    std::printf("%-40s %10.2f\n", "plain loop over the blast grids", plain);
    std::printf("%-40s %10.2f\n", "four plain passes over the blast grids", four);
    std::printf("project / plain loop: %.1f\n", ball / plain);
    const double goal = 2.5;
    std::printf("project / four plain passes: %.1f (goal <= %.1f) %s\n", ball / four, goal,
                ball / four <= goal ? "met" : "missed");
    fs::remove_all(work);
    return 0;
}
