// One game turn of the monster pass on an open 66 x 198 level holding 50, 100, ... 500 grey spider
// swarms (placed directly, past the breeding limit, and the count held as the sterility power holds it,
// 100 above the real count), all alert to the player so every one takes its turns, beside a plain loop
// over the same monsters in the same run: it reads each monster, its grid and its distance to the player and
// gives it energy. Prints the best per-monster times of both and their ratio at each step; the ratio
// should stay flat (at most 1.5 times from 50 to 500), so a turn grows at most linearly with the count.
// Run: cmake -S . -B build-bench -G Ninja -DVYRE_BENCH=ON -DVYRE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release &&
//      cmake --build build-bench --target bench_breeder_turns && build-bench/bench/bench_breeder_turns
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "best_time.h"
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"
#include "player/player_type.h"
#include "lib_copy.h"

namespace {

const int rounds = 7;
const int turns_per_round = 20;
const int list_size = 1024;

std::vector<monster_type> monsters(list_size);

// An open floor inside a permanent frame, the player in the middle, no monster yet.
void open_level() {
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_grid[y][x] = cave_type{};
            cave_set_feat(y, x, in_bounds_inner(y, x) ? FEAT_FLOOR : FEAT_PERM_SOLID);
        }
    monsters.assign(list_size, monster_type{});
    m_list = monsters.data();
    max_m_idx = list_size;
    m_max = 1;
    m_cnt = 0;
    breeder_count = 0;
    player->py = MAX_HGT / 2;
    player->px = MAX_WID / 2;
    player->chp = player->mhp = 30000;
}

// n awake swarms on random open grids close enough to the player to act.
void place_swarms(int race, int n) {
    while (m_cnt < n) {
        int y = rand_range(1, cur_hgt - 2), x = rand_range(player->px - 60, player->px + 60);
        if (!grid_open_for_monster(y, x)) continue;
        s16 m = place_monster_one(y, x, race, 0, false, MSTATUS_ENEMY);
        if (m) m_list[m].csleep = 0;
    }
    breeder_count = static_cast<s16>(breeder_count + 100);
}

// The anchor: the same monsters read and given energy, with no decision made.
long plain_pass() {
    long sum = 0;
    for (int i = m_max - 1; i >= 1; i--) {
        monster_type* m = &m_list[i];
        if (!m->r_idx) continue;
        const cave_type* c = &cave_grid[m->fy][m->fx];
        m->energy = static_cast<byte>((m->energy + 20) % 100);
        sum += c->feat + distance(m->fy, m->fx, player->py, player->px) + m->energy;
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    std::string lib = argc > 1 ? argv[1] : VYRE_SOURCE_LIB_DIR;
    std::filesystem::path work = bench_lib_copy(lib, "breeder");
    headless_backend headless;
    backend_install(&headless);
    init_windows();
    init_game();
    auto_more = TRUE; // the swarm's bites reach the player: no "-more-" waits for a key
    Rand_quick = FALSE;
    rand_seed_state(42);
    game_in_progress = TRUE;
    level_ready = true;
    dun_level = 1;
    current_dungeon_idx = 1;
    int spider = test_monster_name("Grey spider swarm");
    r_info[spider].aaf = 255;

    std::printf("%9s %16s %16s %8s\n", "monsters", "pass (ns/mon)", "plain (ns/mon)", "ratio");
    double first = 0;
    volatile long sink = 0;
    for (int n = 50; n <= 500; n += 50) {
        open_level();
        place_swarms(spider, n);
        double pass = best_time<std::nano>(rounds, [&] {
            player->chp = 30000;
            for (int t = 0; t < turns_per_round; t++)
                run_all_monster_turns();
        });
        double plain = best_time<std::nano>(rounds, [&] {
            for (int t = 0; t < turns_per_round; t++)
                sink = sink + plain_pass();
        });
        double per_pass = pass / turns_per_round / m_cnt, per_plain = plain / turns_per_round / m_cnt;
        double ratio = per_pass / per_plain;
        if (n == 50) first = ratio;
        std::printf("%9d %16.1f %16.2f %8.1f  (%.2fx the ratio at 50; %d breeders)\n", m_cnt, per_pass,
                    per_plain, ratio, ratio / first, breeder_count - 100);
    }
    std::filesystem::remove_all(work);
    return 0;
}
