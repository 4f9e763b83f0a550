// The world a new character is born into.
#include "player/birth_world.h"

#include <algorithm>
#include <vector>

#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "game/stores.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"

#define DF1_RANDOM_TOWNS 0x01000000
#define TOWN_REAL 0x01
#define TOWN_KNOWN 0x02

void init_random_town(int town) {
    town_type& t = town_info[town];
    t.flags = byte((t.flags | TOWN_REAL) & ~TOWN_KNOWN);
    t.seed = u32(randint(1 << 28));
    // The start-up made each town's store records; a town never claims more than it has.
    t.numstores = byte(std::min<int>(8, t.numstores));
}

// A level in [mindepth, maxdepth) that none of the dungeon's towns has yet; -1 when every level is taken.
static int free_town_level(const dungeon_info_type& d, int towns) {
    std::vector<int> free;
    for (int lev = d.mindepth; lev < d.maxdepth; lev++)
        if (std::find(d.t_level, d.t_level + towns, lev) == d.t_level + towns) free.push_back(lev);
    return free.empty() ? -1 : free[size_t(rand_div_int(s32(free.size())))];
}

// Draws the towns of every dungeon type that has them. The level is drawn among the free ones and the
// town numbers stop at the town table's end, so a narrow dungeon or a full table ends the draws.
static void random_dungeon_towns() {
    int next_town = TOWN_RANDOM;
    for (int i = 0; d_info && i < max_d_idx; i++) {
        dungeon_info_type& d = d_info[i];
        d.t_num = 0;
        if (!(d.flags1 & DF1_RANDOM_TOWNS)) continue;
        for (int n = 0; n < TOWN_DUNGEON; n++) {
            if (rand_div_int(100) >= TOWN_CHANCE - 10 * n) continue;
            int lev = free_town_level(d, d.t_num);
            if (lev < 0 || next_town >= max_towns) break;
            d.t_idx[d.t_num] = s16(next_town);
            d.t_level[d.t_num] = s16(lev);
            d.t_num++;
            init_random_town(next_town++);
            if (wizard)
                message_add(0, format_shared("Random dungeon town: d_idx:%d, lev:%d", i, lev), TERM_WHITE);
        }
    }
}

static void stock_real_towns() {
    for (int t = 1; town_info && t < max_towns; t++) {
        town_info[t].destroyed = 0;
        if (!(town_info[t].flags & TOWN_REAL)) continue;
        alloc_town_stores(t);
        for (int s = 0; s < town_info[t].numstores; s++)
            init_store(t, s);
    }
}

static void reseed_wilderness() {
    for (int y = 0; wild_map && y < max_wild_y; y++)
        for (int x = 0; x < max_wild_x; x++) {
            wilderness_map& w = wild_map[y][x];
            w.seed = u32(rand_div_int(1 << 28));
            w.entrance = 0;
            w.known = 0;
        }
}

void birth_world() {
    random_dungeon_towns();
    stock_real_towns();
    reseed_wilderness();
    select_bounties();
}
