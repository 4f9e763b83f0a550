// The list of monsters on the level: handing out, freeing, moving, compacting and clearing its slots.
#include "monsters/monster_list.h"

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "foundation/check.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/game_modules.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "magic/projection.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_turn.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"

u16 max_m_idx;
monster_type* m_list = nullptr;
monster_type* m_list_spare = nullptr;
s16 m_max = 1;
s16 m_cnt = 0;
s16 breeder_count = 0;

monster_race* monster_effective_race(const monster_type* m) {
    if (m->own_race) return m->own_race;
    return race_info_idx(m->r_idx, m->ego);
}

monster_race* monster_lore_race(const monster_type* m) {
    return &r_info[m->r_idx];
}

namespace {

// A carried chain is walked at most once per object slot, so a damaged (circular) chain still ends.
template <typename F> void for_each_carried(s16 first, F&& visit) {
    s16 o_idx = first;
    for (int steps = 0; o_idx > 0 && o_idx < max_o_idx && steps < max_o_idx; steps++) {
        s16 next = o_list[o_idx].next_o_idx; // taken first: the visit may delete the object
        visit(o_idx);
        o_idx = next;
    }
}

void release_private_blocks(monster_type* m) {
    if (m->own_race) mem_release(m->own_race, sizeof(monster_race));
    if (m->aux_byte) mem_release(m->aux_byte, 1);
    m->own_race = nullptr;
    m->aux_byte = nullptr;
}

void race_count_down(monster_race* r) {
    if (r->cur_num > 0) r->cur_num--;
}

void race_count_up(monster_race* r) {
    if (r->cur_num < 255) r->cur_num++;
}

void drop_carried_objects(monster_type* m) {
    for_each_carried(m->hold_o_idx, [](s16 o_idx) {
        object_type* o = &o_list[o_idx];
        o->held_m_idx = 0;
        // An artifact the player never learned about can be made again.
        if (player && player->birth_preserve && object_is_artifact(o) && !object_is_known(o))
            object_release_artifact(o);
        delete_object_idx(o_idx);
    });
    m->hold_o_idx = 0;
}

// Emptying the death dungeon ends the player's stay; a level still being built (or destroyed by its
// generator) does not count. Dungeon 0 is where the stay ends, so a module that names no death dungeon
// (0) has none.
void check_death_dungeon_cleared() {
    if (!level_ready || m_cnt != 0 || !DUNGEON_DEATH || current_dungeon_idx != DUNGEON_DEATH) return;
    msg_print("You overcome your fate, mortal!");
    current_dungeon_idx = 0;
    dun_level = 0;
    if (player) player->leaving = TRUE;
}

bool grid_holds(const monster_type* m, int i) {
    return in_bounds(m->fy, m->fx) && cave_grid && cave_grid[m->fy][m->fx].m_idx == i;
}

} // namespace

s16 m_pop() {
    if (m_max < max_m_idx) {
        m_cnt++;
        return m_max++;
    }
    for (s16 i = 1; i < m_max; i++) {
        if (m_list[i].r_idx) continue;
        m_cnt++;
        return i;
    }
    if (level_ready) msg_print("Too many monsters!");
    return 0;
}

void delete_monster_idx(int i) {
    if (i <= 0 || i >= m_max) return; // scripts reach this with any number
    monster_type* m = &m_list[i];
    if (!m->r_idx) return;
    VYRE_ASSERT(m->r_idx < max_r_idx);

    // The race's count; the effective race is read before its private block goes.
    race_count_down(&r_info[m->r_idx]);
    r_info[m->r_idx].on_saved = 0;
    monster_race* r = monster_effective_race(m);
    if ((r->flags4 & RF4_MULTIPLY) && breeder_count > 0) breeder_count--;
    bool had_lite = r->flags9 & RF9_HAS_LITE;

    // 2-3. Everything that names the monster.
    if (target_who == i) target_who = 0;
    if (tracked_monster == i) track_monster_health(0);
    if (player && player->control == i) player->control = 0;
    if (doppleganger_idx == i) doppleganger_idx = 0;
    project_forget_source(i);
    for (int j = m_max - 1; j >= 1; j--)
        if (m_list[j].r_idx && m_list[j].target == i) m_list[j].target = -1;

    // 4-6. The grid, the carried objects, the record.
    int y = m->fy, x = m->fx;
    if (grid_holds(m, i)) cave_grid[y][x].m_idx = 0;
    drop_carried_objects(m);
    release_private_blocks(m);
    *m = monster_type{};

    // 7-8.
    m_cnt--;
    check_death_dungeon_cleared();
    if (player) {
        if (had_lite) player->update |= PU_MON_LITE;
        player->window |= PW_M_LIST;
    }
    redraw_grid(y, x);
}

void delete_monster_at(int y, int x) {
    if (!in_bounds_inner(y, x)) return;
    s16 i = cave_grid[y][x].m_idx;
    if (i > 0 && i < m_max) delete_monster_idx(i);
}

void move_monster_record(int i1, int i2) {
    if (i1 == i2) return;
    VYRE_ASSERT(i1 > 0 && i1 < max_m_idx && i2 > 0 && i2 < max_m_idx && !m_list[i2].r_idx);
    monster_type* m = &m_list[i1];

    // The grid and the carried objects.
    if (grid_holds(m, i1)) cave_grid[m->fy][m->fx].m_idx = static_cast<s16>(i2);
    for_each_carried(m->hold_o_idx, [i2](s16 o_idx) { o_list[o_idx].held_m_idx = static_cast<s16>(i2); });

    // Everything else that named i1.
    if (player && player->control == i1) player->control = static_cast<s16>(i2);
    if (doppleganger_idx == i1) doppleganger_idx = static_cast<s16>(i2);
    if (target_who == i1) target_who = static_cast<s16>(i2);
    if (tracked_monster == i1) track_monster_health(i2);
    for (int j = m_max - 1; j >= 1; j--)
        if (m_list[j].r_idx && m_list[j].target == i1) m_list[j].target = static_cast<s16>(i2);

    // The private blocks move with the record.
    m_list[i2] = *m;
    *m = monster_type{};
}

namespace {

// One round of compaction; returns the monsters deleted.
int compact_round(int n) {
    int level_limit = 5 * n;
    int distance_limit = 5 * (20 - n);
    int deleted = 0;
    for (int i = 1; i < m_max; i++) {
        monster_type* m = &m_list[i];
        if (!m->r_idx) continue;
        if (m->level > level_limit) continue;
        if (distance_limit > 0 && m->cdis < distance_limit) continue;
        int keep = 90;
        if ((m->mflag & MFLAG_QUEST) && n < 1000) keep = 100;
        if (monster_effective_race(m)->flags1 & RF1_UNIQUE) keep = 99;
        if (rand_div_int(100) < keep) continue;
        delete_monster_idx(i);
        deleted++;
    }
    return deleted;
}

} // namespace

void compact_m_list(int size) {
    if (size) msg_print("Compacting monsters...");
    // Asking for more than live would never end on a small list: aim at what there is.
    int aim = size < m_cnt ? size : m_cnt;
    int deleted = 0;
    for (int n = 1; deleted < aim && m_cnt > 0; n++)
        deleted += compact_round(n);

    for (int i = m_max - 1; i >= 1; i--) {
        if (m_list[i].r_idx) continue;
        move_monster_record(m_max - 1, i);
        m_max--;
    }
}

void clear_m_list() {
    for (int i = m_max - 1; i >= 1; i--) {
        monster_type* m = &m_list[i];
        if (!m->r_idx) continue;
        if (m->r_idx < max_r_idx) race_count_down(&r_info[m->r_idx]);
        if (grid_holds(m, i)) cave_grid[m->fy][m->fx].m_idx = 0;
        release_private_blocks(m);
        *m = monster_type{};
    }
    m_max = 1;
    m_cnt = 0;
    breeder_count = 0;
    target_who = 0;
    doppleganger_idx = 0;
    if (player) player->control = 0;
    track_monster_health(0);
}

void keep_monsters_for_next_level(monster_type* kept) {
    release_kept_monsters(kept);
    for (int i = 0; i < max_m_idx; i++) {
        kept[i] = m_list[i];
        m_list[i].own_race = nullptr;
        m_list[i].aux_byte = nullptr;
    }
}

s16 bring_kept_monster(monster_type* kept_record, int y, int x) {
    if (!kept_record->r_idx || kept_record->r_idx >= max_r_idx || !in_bounds(y, x)) return 0;
    s16 i = m_pop();
    if (!i) return 0;
    monster_type* m = &m_list[i];
    *m = *kept_record;
    kept_record->own_race = nullptr;
    kept_record->aux_byte = nullptr;
    m->fy = static_cast<byte>(y);
    m->fx = static_cast<byte>(x);
    m->hold_o_idx = 0;
    cave_grid[y][x].m_idx = i;
    // The clearing counted the monster out; it is back.
    race_count_up(&r_info[m->r_idx]);
    if (monster_effective_race(m)->flags4 & RF4_MULTIPLY) breeder_count++;
    return i;
}

void release_kept_monsters(monster_type* kept) {
    for (int i = 0; i < max_m_idx; i++) {
        release_private_blocks(&kept[i]);
        kept[i] = monster_type{};
    }
}
