// Random towns inside dungeon levels: the store choice, the normal, circle and hidden layouts, the
// wall and the townspeople.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/store_info.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

// Places a town in a box of 22 rows by 66 columns at the middle of the level, in one of three
// layouts. The normal and circle layouts lay floor, set eight stores in two rows of four, and end
// with the townspeople, who appear only on floor grids flagged CAVE_FREE. The hidden layout only
// scatters store entrances over existing floor. All three take their stores from
// choose_town_stores through store_draw, which hands them out without repeats while the list
// lasts.
#define STORE_RARE 0x00000010
#define STORE_VERY_RARE 0x00000020
#define STORE_COMMON 0x00000040
#define STORE_RANDOM 0x00000100
#define TOWN_STORE_LIST 256
// Draws of a hidden town's door grid before that store is left out (a level without free floor).
#define HIDDEN_DOOR_TRIES 10000

namespace {

// Draws a store from the list; no store twice while the list lasts, then the first one again.
struct store_draw {
    int list[TOWN_STORE_LIST];
    int n;
    // Fills the gap with the last entry: from 3, 5, 8, drawing the 3 leaves 8, 5. Once n is 0 each
    // call returns store 0 and n stays 0.
    int next() {
        int index = n > 1 ? rand_div_int(n) : 0;
        int s = n ? list[index] : 0;
        int count = n ? n : 1;
        list[index] = list[count - 1];
        n = count - 1;
        return s;
    }
};

void shop_at(int y, int x, int store) {
    cave_set_feat(y, x, FEAT_SHOP);
    cave_grid[y][x].special = static_cast<s16>(store);
    cave_grid[y][x].info |= CAVE_FREE;
}

// The door side, drawn once more when it faces the town's outside.
int door_side(int r, int k) {
    int side = rand_div_int(4);
    bool outside =
        (side == 0 && r == 1) || (side == 1 && r == 0) || (side == 2 && k == 3) || (side == 3 && k == 0);
    // The second draw is not checked again, so a corner store, with two outward sides, still faces
    // outside one time in four.
    return outside ? rand_div_int(4) : side;
}

void build_store_rect(int y0, int x0, int store, int r, int k) {
    // Centres lie 9 rows and 14 columns apart. The random extents keep the buildings within rows 3
    // to 8 and 13 to 18 of the box and at least three columns apart, so there are streets between
    // them.
    int cy = y0 + 9 * r + 6, cx = x0 + 14 * k + 12;
    int top = cy - 1 - rand_div_int(r == 0 ? 3 : 2), bottom = cy + 1 + rand_div_int(r == 1 ? 3 : 2);
    int left = cx - 1 - rand_div_int(5), right = cx + 1 + rand_div_int(5);
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (in_bounds_inner(y, x)) cave_set_feat(y, x, FEAT_PERM_EXTRA);
    int y, x;
    switch (door_side(r, k)) {
    case 0:
        y = bottom, x = left + rand_div_int(right - left + 1);
        break;
    case 1:
        y = top, x = left + rand_div_int(right - left + 1);
        break;
    case 2:
        x = right, y = top + rand_div_int(bottom - top + 1);
        break;
    default:
        x = left, y = top + rand_div_int(bottom - top + 1);
        break;
    }
    // The entrance replaces one grid of the wall just laid.
    if (in_bounds_inner(y, x)) shop_at(y, x, store);
}

// The entrance sits at the centre of a solid disc, so a passage is cut from there to the rim on
// the door's side; without it the store could not be reached.
void build_store_circular(int y0, int x0, int store, int r, int k) {
    int cy = y0 + 9 * r + 6, cx = x0 + 14 * k + 12, radius = 2 + rand_div_int(2);
    for (int y = cy - radius; y <= cy + radius; y++)
        for (int x = cx - radius; x <= cx + radius; x++)
            if (in_bounds_inner(y, x) && distance(cy, cx, y, x) <= radius)
                cave_set_feat(y, x, FEAT_PERM_EXTRA);
    static const int dy[4] = {1, -1, 0, 0}, dx[4] = {0, 0, 1, -1};
    int side = door_side(r, k);
    for (int i = 1; i <= radius; i++)
        if (in_bounds_inner(cy + dy[side] * i, cx + dx[side] * i))
            cave_set_feat(cy + dy[side] * i, cx + dx[side] * i, FEAT_FLOOR);
    shop_at(cy, cx, store);
}

void town_floor(int y, int x, bool plain) {
    if (!in_bounds_inner(y, x)) return;
    cave_set_feat(y, x, plain ? FEAT_FLOOR : floor_mix[rand_div_int(MIX_SIZE)]);
    // CAVE_FREE is what town_inhabitants looks for later.
    cave_grid[y][x].info |= CAVE_ROOM | CAVE_FREE;
}

void place_town_wall_grid(int y, int x) {
    if (!in_bounds_inner(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    u32 flags = f_info[c_ptr->feat].flags1;
    // Judged by the old feature, before it is replaced: where floor or a door lay in the wall's
    // path a door is set, so passages that reach the town stay open.
    bool open = ((flags & FF1_FLOOR) && c_ptr->feat != FEAT_MON_TRAP) || (flags & FF1_DOOR);
    cave_set_feat(y, x, open ? FEAT_DOOR_HEAD : FEAT_PERM_SOLID);
    c_ptr->mimic = 0;
    c_ptr->special = 0;
    c_ptr->info |= CAVE_ROOM;
}

// The three loops together cover the whole border of the box, just outside the floor of the normal
// layout.
void build_town_wall(int, int y0, int x0) {
    for (int y = y0; y <= y0 + 20; y++) {
        place_town_wall_grid(y, x0);
        place_town_wall_grid(y, x0 + 65);
    }
    for (int x = x0; x <= x0 + 64; x++)
        place_town_wall_grid(y0, x);
    for (int x = x0; x <= x0 + 65; x++)
        place_town_wall_grid(y0 + 21, x);
}

void build_eight_stores(int y0, int x0, bool circular) {
    store_draw d;
    d.n = choose_town_stores(d.list);
    for (int r = 0; r < 2; r++)
        for (int k = 0; k < 4; k++) {
            // With fewer than eight stores on the list, the remaining buildings all get store 0.
            int s = d.next();
            if (circular)
                build_store_circular(y0, x0, s, r, k);
            else
                build_store_rect(y0, x0, s, r, k);
        }
}

bool townsperson_filter(int r_idx) {
    return is_townsperson(r_idx);
}

void town_inhabitants(int y0, int x0) {
    bool (*old_filter)(int) = mon_num_filter;
    mon_num_filter = townsperson_filter;
    get_mon_num_prep();
    for (int x = x0; x <= x0 + 65; x++)
        for (int y = y0; y <= y0 + 21; y++) {
            if (!in_bounds_inner(y, x)) continue;
            const cave_type* c_ptr = &cave_grid[y][x];
            if (!(c_ptr->info & CAVE_FREE) || !(f_info[c_ptr->feat].flags1 & FF1_FLOOR)) continue;
            if (c_ptr->feat == FEAT_MON_TRAP || c_ptr->m_idx || (y == player->py && x == player->px))
                continue;
            // One eligible grid in a hundred gets an inhabitant, so about 14 at the very most from
            // the 1452 grids of the box.
            if (rand_div_int(100) != 0) continue;
            int r = get_mon_num(0);
            if (r <= 0 || r >= max_r_idx) continue;
            // The permission is open for this one placement and withdrawn straight after it,
            // whether or not it succeeded.
            if (m_allow_special) m_allow_special[r] = TRUE;
            int m = place_monster_one(y, x, r, 0, true, MSTATUS_ENEMY);
            if (m_allow_special) m_allow_special[r] = FALSE;
            // Also guards the roll below: on levels 0 and 1 the half is 0, and no monster of level
            // 0 or more gets past.
            if (!m || m_list[m].level >= dun_level / 2) continue;
            // Brings weak townspeople up to the depth. On level 40 one of level 2 becomes 2 + 1 +
            // (0 to 19) + 20, that is 23 to 42.
            int level = std::min(m_list[m].level + 1 + rand_div_int(dun_level / 2) + dun_level / 2, 150);
            m_list[m].exp = static_cast<u32>(6 * level * level * level);
            raise_monster_level(m, true);
        }
    mon_num_filter = old_filter;
    get_mon_num_prep();
}

} // namespace

bool is_townsperson(int r_idx) {
    return r_idx > 0 && r_idx < max_r_idx && r_info[r_idx].d_char == 't';
}

int choose_town_stores(int* list) {
    int n = 0;
    for (int s = 0; s < max_st_idx && n < TOWN_STORE_LIST; s++) {
        u32 flags = st_info[s].flags1;
        // The flags add up: a common rare store has 60 percent, a plain very rare one 20, and a
        // plain one with both rarity flags 0. Stores without STORE_RANDOM still use up a roll but
        // are never listed.
        int chance = (flags & STORE_COMMON) ? 80 : 50;
        if (flags & STORE_RARE) chance -= 20;
        if (flags & STORE_VERY_RARE) chance -= 30;
        if (rand_div_int(100) < chance && (flags & STORE_RANDOM)) list[n++] = s;
    }
    return n;
}

void town_gen_normal(int, int y0, int x0) {
    bool plain = rand_div_int(100) < 70;
    for (int y = y0 + 1; y <= y0 + 20; y++)
        for (int x = x0 + 1; x <= x0 + 64; x++)
            town_floor(y, x, plain);
    build_eight_stores(y0, x0, false);
    // The wall comes after the floor, and three towns in ten go without one.
    if (rand_div_int(100) < 70) build_town_wall(0, y0, x0);
    town_inhabitants(y0, x0);
}

void town_gen_circle(int, int y0, int x0) {
    bool plain = rand_div_int(100) < 70;
    // The straight middle part, with its walls above and below; the loop after it adds a rounded
    // end on each side.
    for (int x = x0 + 11; x <= x0 + 54; x++) {
        place_town_wall_grid(y0, x);
        place_town_wall_grid(y0 + 21, x);
        for (int y = y0 + 1; y <= y0 + 20; y++)
            town_floor(y, x, plain);
    }
    for (int side = 0; side < 2; side++) {
        int cx = side ? x0 + 54 : x0 + 11, first = side ? x0 + 54 : x0, last = side ? x0 + 65 : x0 + 11;
        for (int y = y0; y <= y0 + 21; y++)
            for (int x = first; x <= last; x++) {
                int d = distance(y0 + 11, cx, y, x);
                // The rim is two distances thick, and grids farther out keep what the level had
                // there.
                if (d == 10 || d == 11)
                    place_town_wall_grid(y, x);
                else if (d < 10)
                    town_floor(y, x, plain);
            }
    }
    build_eight_stores(y0, x0, true);
    town_inhabitants(y0, x0);
}

void town_gen_hidden(int, int, int) {
    store_draw d;
    d.n = choose_town_stores(d.list);
    // Between half the list and one less than all of it: 10 stores give 5 to 9 entrances, so the
    // draw does not run out.
    int k = rand_div_int(d.n / 2) + d.n / 2;
    for (int i = 0; i < k; i++) {
        int s = d.next();
        // Drawn "until" a grid fits; a level without free floor gets fewer stores.
        for (int t = 0; t < HIDDEN_DOOR_TRIES; t++) {
            // Leaves out the outermost rows and columns of the level.
            int y = 1 + rand_div_int(cur_hgt - 2), x = 1 + rand_div_int(cur_wid - 2);
            const cave_type* c_ptr = &cave_grid[y][x];
            if (!(f_info[c_ptr->feat].flags1 & FF1_FLOOR) || c_ptr->feat == FEAT_MON_TRAP || c_ptr->m_idx)
                continue;
            if (y == player->py && x == player->px) continue;
            shop_at(y, x, s);
            break;
        }
    }
}

void town_gen(int t) {
    // A level smaller than the box gets no town, and the player's town number stays as it was.
    if (cur_hgt < 22 || cur_wid < 66) return;
    int y0 = cur_hgt / 2 - 11, x0 = cur_wid / 2 - 33;
    static const char* const kinds[3] = {"Town level(normal) (%d, seed %d)",
                                         "Town level(circle)(%d, seed %d)",
                                         "Town level(hidden)(%d, seed %d)"};
    int kind = rand_div_int(3);
    // Used for the wizard message only; the layout does not draw on it.
    u32 seed = town_info && t > 0 && t < max_towns ? town_info[t].seed : 0;
    if (wizard) msg_printf(kinds[kind], t, static_cast<int>(seed));
    switch (kind) {
    case 0:
        town_gen_normal(t, y0, x0);
        break;
    case 1:
        town_gen_circle(t, y0, x0);
        break;
    default:
        town_gen_hidden(t, y0, x0);
        break;
    }
    player->town_num = static_cast<s16>(t);
}
