// What create_level adds after the layout and stairs: fated things, the dungeon's guardian, and the
// doubling of a level built at half size.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/generate.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "magic/teleport.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "player/fates.h"
#include "player/player_type.h"

// Redraws of a random-artifact kind that may not become one (tval 67, 111..115).
#define FATE_KIND_REDRAWS 1000

static void drop_fated_object(object_type* o_ptr) {
    int y, x;
    if (get_pos_player(10, &y, &x)) drop_near(o_ptr, -1, y, x);
}

static bool kind_refused_for_randart(int k_idx) {
    int tval = k_info[k_idx].tval;
    return tval == 67 || (tval >= 111 && tval <= 115);
}

// A kind for a random-artifact fate; 0 when every draw is refused (an allocation table that holds only
// such kinds would otherwise be drawn from for ever).
static int draw_randart_kind() {
    obj_theme theme{0, 50, 50, 0};
    set_object_theme(theme);
    get_obj_num_hook = kind_is_good;
    get_obj_num_prep();
    int level = rand_div_int(10) + max_dlv[current_dungeon_idx] + 1;
    int k_idx = 0;
    for (int i = 0; i < FATE_KIND_REDRAWS; i++) {
        k_idx = get_obj_num(level);
        if (k_idx > 0 && k_idx < max_k_idx && !kind_refused_for_randart(k_idx)) break;
        k_idx = 0;
    }
    get_obj_num_hook = kind_is_legal;
    kind_legal_prepared = false;
    return k_idx;
}

static void place_artifact_fate(const fate_type* f) {
    object_type forge;
    if (!f->a_idx) {
        int k_idx = draw_randart_kind();
        if (!k_idx) return;
        object_prep(&forge, k_idx);
        create_artifact(&forge, false, true);
    } else {
        if (f->a_idx < 0 || f->a_idx >= max_a_idx) return;
        artifact_type* a_ptr = &a_info[f->a_idx];
        if (a_ptr->cur_num) return;
        int k_idx = lookup_kind(a_ptr->tval, a_ptr->sval);
        if (!k_idx) return;
        object_prep(&forge, k_idx);
        forge.name1 = static_cast<byte>(f->a_idx);
        apply_magic(&forge, -1, true, true, true);
    }
    drop_fated_object(&forge);
}

static void place_one_fate(fate_type* f) {
    fate_on_level = true;
    switch (f->kind) {
    case FATE_FIND_O: {
        if (f->k_idx <= 0 || f->k_idx >= max_k_idx) break;
        object_type forge;
        object_prep(&forge, f->k_idx);
        apply_magic(&forge, dun_level, true, true, f->serious != 0);
        drop_fated_object(&forge);
        break;
    }
    case FATE_FIND_A:
        place_artifact_fate(f);
        break;
    case FATE_FIND_R: {
        int y, x;
        if (f->r_idx > 0 && f->r_idx < max_r_idx && get_pos_player(10, &y, &x))
            place_monster_one(y, x, f->r_idx, 0, f->serious != 0, MSTATUS_ENEMY);
        break;
    }
    default:
        break;
    }
    f->placed = true;
}

void place_level_fates() {
    for (int i = 0; i < MAX_FATES; i++) {
        fate_type* f = &fates[i];
        if (!f->kind || f->level != dun_level) continue;
        if (!f->serious && rand_div_int(2)) continue;
        place_one_fate(f);
    }
    for (int i = 0; i < MAX_FATES; i++) {
        fate_type* f = &fates[i];
        if (f->kind == FATE_FIND_A && f->a_idx > 0 && f->a_idx < max_a_idx && a_info[f->a_idx].cur_num)
            f->placed = true;
        if (f->kind == FATE_FIND_R && f->r_idx > 0 && f->r_idx < max_r_idx &&
            (r_info[f->r_idx].flags1 & RF1_UNIQUE) && r_info[f->r_idx].cur_num)
            f->placed = true;
    }
}

// How a guardian's object was found: on a monster, by race, then where.
static void mark_found_on_guardian(object_type* o_ptr, int r_idx) {
    o_ptr->found = OBJ_FOUND_MONSTER;
    o_ptr->found_aux1 = static_cast<s16>(r_idx);
    o_ptr->found_aux2 = 0;
    o_ptr->found_aux3 = current_dungeon_idx;
    o_ptr->found_aux4 = dun_level;
}

static void give_to_guardian(int m_idx, int o_idx) {
    object_type* o_ptr = &o_list[o_idx];
    monster_type* m_ptr = &m_list[m_idx];
    o_ptr->held_m_idx = static_cast<s16>(m_idx);
    o_ptr->next_o_idx = m_ptr->hold_o_idx;
    m_ptr->hold_o_idx = static_cast<s16>(o_idx);
}

static void arm_guardian(int m_idx, int r_idx) {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int a = d->final_artifact;
    if (a > 0 && a < max_a_idx && !a_info[a].cur_num) {
        int k_idx = lookup_kind(a_info[a].tval, a_info[a].sval);
        int o_idx = k_idx ? o_pop() : 0;
        if (o_idx) {
            object_type* o_ptr = &o_list[o_idx];
            if (a_allow_special) a_allow_special[a] = TRUE;
            object_prep(o_ptr, k_idx);
            o_ptr->name1 = static_cast<byte>(a);
            apply_magic(o_ptr, -1, true, true, true);
            if (a_allow_special) a_allow_special[a] = FALSE;
            mark_found_on_guardian(o_ptr, r_idx);
            give_to_guardian(m_idx, o_idx);
        }
    }
    int k = d->final_object;
    if (k > 0 && k < max_k_idx && !k_info[k].artifact) {
        int o_idx = o_pop();
        if (o_idx) {
            object_type* o_ptr = &o_list[o_idx];
            if (k_allow_special) k_allow_special[k] = TRUE;
            object_prep(o_ptr, k);
            apply_magic(o_ptr, 1, false, false, false);
            if (k_allow_special) k_allow_special[k] = FALSE;
            mark_found_on_guardian(o_ptr, r_idx);
            k_info[k].artifact = 1;
            give_to_guardian(m_idx, o_idx);
        }
    }
}

// Only a grid the placement itself takes: a guardian's spot that placement refuses loses the guardian.
static bool guardian_spot_ok(int y, int x, int r_idx) {
    if (!in_bounds_inner(y, x) || !grid_open_for_monster(y, x)) return false;
    int feat = cave_grid[y][x].feat;
    return !feature_refuses_monsters(feat) && monster_can_cross_terrain(feat, &r_info[r_idx]);
}

// The random draws miss a lone free grid (and never reach the outermost rows and columns they skip), so
// when they fail every grid is looked at and one of those that qualify is taken.
static bool find_guardian_spot(int r_idx, int* y, int* x) {
    for (int i = 0; i < 10000; i++) {
        *y = 3 + rand_div_int(cur_hgt - 4);
        *x = 3 + rand_div_int(cur_wid - 4);
        if (guardian_spot_ok(*y, *x, r_idx)) return true;
    }
    int seen = 0;
    for (int yy = 1; yy < cur_hgt - 1; yy++)
        for (int xx = 1; xx < cur_wid - 1; xx++)
            if (guardian_spot_ok(yy, xx, r_idx) && rand_div_int(++seen) == 0) *y = yy, *x = xx;
    return seen > 0;
}

// A monster the level's random population put there, which may give its grid to the guardian: no
// unique, no quest monster, nobody on the player's side.
static bool monster_may_make_room(int m_idx) {
    const monster_type* m = &m_list[m_idx];
    if (!m->r_idx || m->r_idx >= max_r_idx) return false;
    if ((r_info[m->r_idx].flags1 & RF1_UNIQUE) || (m->mflag & (MFLAG_QUEST | MFLAG_QUEST2))) return false;
    return m->status < MSTATUS_FRIEND;
}

// When the level's monsters fill every grid the guardian may take (a level that ended as one small room),
// one of them, chosen at random, is the grid the guardian takes; 0 when there is none.
static int find_crowded_guardian_spot(int r_idx, int* y, int* x) {
    int seen = 0, taken = 0;
    for (int yy = 1; yy < cur_hgt - 1; yy++)
        for (int xx = 1; xx < cur_wid - 1; xx++) {
            cave_type* c = &cave_grid[yy][xx];
            int m_idx = c->m_idx;
            if (!m_idx || m_idx >= max_m_idx || !monster_may_make_room(m_idx)) continue;
            c->m_idx = 0;
            bool ok = guardian_spot_ok(yy, xx, r_idx);
            c->m_idx = static_cast<s16>(m_idx);
            if (ok && rand_div_int(++seen) == 0) *y = yy, *x = xx, taken = m_idx;
        }
    return taken;
}

// The guardian at (y, x) with its permission to be made; its slot, or 0 when placement refused it.
static int place_guardian_at(int y, int x, int r_idx) {
    if (m_allow_special) m_allow_special[r_idx] = TRUE;
    int m_idx = place_monster_one(y, x, r_idx, 0, false, MSTATUS_ENEMY);
    if (m_allow_special) m_allow_special[r_idx] = FALSE;
    return m_idx && cave_grid[y][x].m_idx == m_idx ? m_idx : 0;
}

// The guardian takes the grid of the ordinary monster `m_idx`, which goes only once the guardian stands
// (a guardian that is refused, a unique already killed, leaves the level as it was).
static int displace_for_guardian(int y, int x, int r_idx, int m_idx) {
    cave_grid[y][x].m_idx = 0;
    int g_idx = place_guardian_at(y, x, r_idx);
    if (!g_idx) {
        cave_grid[y][x].m_idx = static_cast<s16>(m_idx);
        return 0;
    }
    delete_monster_idx(m_idx); // its grid now names the guardian, so the grid keeps it
    return g_idx;
}

// Without its guardian the last level cannot be won, so a level crowded full gives up one of its own
// monsters for it; the level stands without one only when no grid at all would take it.
void place_dungeon_guardian() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int r_idx = d->final_guardian;
    if (!r_idx || dun_level != d->maxdepth || r_idx < 0 || r_idx >= max_r_idx) return;
    int y = 0, x = 0, m_idx = 0;
    if (find_guardian_spot(r_idx, &y, &x)) {
        m_idx = place_guardian_at(y, x, r_idx);
    } else if (int crowd = find_crowded_guardian_spot(r_idx, &y, &x)) {
        m_idx = displace_for_guardian(y, x, r_idx, crowd);
    }
    if (!m_idx) {
        if (wizard) cmsg_print(12, "WARNING: COUlD not place guardian");
        return;
    }
    arm_guardian(m_idx, r_idx);
}

void expand_double_level() {
    for (int y = cur_hgt - 1; y >= 0; y--)
        for (int x = cur_wid - 1; x >= 0; x--) {
            cave_type src = cave_grid[y][x];
            int pick = rand_div_int(4);
            for (int i = 0; i < 4; i++) {
                int dy = i / 2, dx = i % 2;
                cave_type* c_ptr = &cave_grid[2 * y + dy][2 * x + dx];
                *c_ptr = src;
                view_plane_note(2 * y + dy, 2 * x + dx);
                c_ptr->o_idx = 0;
                c_ptr->m_idx = 0;
                if (src.feat == FEAT_BETWEEN) {
                    int ty = static_cast<u16>(src.special) / 256, tx = static_cast<u16>(src.special) % 256;
                    c_ptr->special = static_cast<s16>((2 * ty + dy) * 256 + 2 * tx + dx);
                }
                if (i != pick) continue;
                c_ptr->o_idx = src.o_idx;
                c_ptr->m_idx = src.m_idx;
                for (int o = src.o_idx, n = 0; o > 0 && o < max_o_idx && n < max_o_idx;
                     o = o_list[o].next_o_idx, n++) {
                    o_list[o].iy = static_cast<byte>(2 * y + dy);
                    o_list[o].ix = static_cast<byte>(2 * x + dx);
                }
                if (src.m_idx > 0 && src.m_idx < max_m_idx) {
                    m_list[src.m_idx].fy = static_cast<byte>(2 * y + dy);
                    m_list[src.m_idx].fx = static_cast<byte>(2 * x + dx);
                }
            }
        }
    cur_hgt = static_cast<s16>(cur_hgt * 2);
    cur_wid = static_cast<s16>(cur_wid * 2);
    player->py = static_cast<s16>(player->py * 2);
    player->px = static_cast<s16>(player->px * 2);
}
