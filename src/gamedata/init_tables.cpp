// Making the start-up tables and the links between the loaded arrays.
#include "gamedata/init_tables.h"

#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/lasting_effects.h"
#include "cave/level_generators.h"
#include "cave/wilderness.h"
#include "foundation/exits.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "player/player_type.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "foundation/script_host.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/quests.h"
#include "game/store_type.h"
#include "gamedata/cave_info.h"
#include "gamedata/map_limits.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "gamedata/store_info.h"
#include "interface/window_flags.h"
#include "magic/spell_tables.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"

byte* player_powers = nullptr;
s16* max_dlv = nullptr;
byte** special_lvl = nullptr;
alloc_entry* kind_alloc_table = nullptr;
s16 kind_alloc_size = 0;
alloc_entry* race_alloc_table = nullptr;
s16 race_alloc_size = 0;

namespace {

template <typename T> T* cleared(size_t n) {
    T* block = mem_acquire_array<T>(n ? n : 1);
    std::memset(static_cast<void*>(block), 0, sizeof(T) * (n ? n : 1));
    return block;
}

// The quest table's block and the entries it has room for; a table put in place by other code (a test's
// own) has room for its entries only.
struct table_block {
    const quest_type* at;
    size_t capacity;
};
table_block quest_block{};

size_t quest_capacity() {
    return quest_aux && quest_aux == quest_block.at ? quest_block.capacity : size_t(max_q_idx);
}

// A grown copy: the old entries kept, the new ones cleared, the old block given back.
template <typename T> T* grown(T* old, size_t old_n, size_t n) {
    T* block = cleared<T>(n);
    if (old) {
        std::memcpy(static_cast<void*>(block), old, sizeof(T) * (old_n < n ? old_n : n));
        mem_release_array(old, old_n ? old_n : 1);
    }
    return block;
}

// A table made again (a second start-up) gives back the block it replaces; held is the entries it has.
template <typename T> void remake(T*& table, size_t& held, size_t n) {
    if (table) mem_release_array(table, held ? held : 1);
    table = cleared<T>(n);
    held = n;
}

size_t held_towns, held_wild_rows, held_wild_cells, held_specials, held_allow_r, held_allow_k, held_allow_a;
size_t held_objects, held_monsters, held_spare, held_dlv;
wilderness_map* wild_block = nullptr;

int quest_does_nothing(int q_idx) {
    (void)q_idx;
    return 0;
}

s32 module_answer(const char* key) {
    s32 value = 0;
    call_lua("get_module_info", "s", "d", key, &value);
    return value;
}

void init_quest_table() {
    s32 c_quest = module_answer("C_quest");
    s32 rand_quest = module_answer("rand_quest");
    release_quests();
    quest_aux = cleared<quest_type>(QUEST_BUILTIN_COUNT);
    max_q_idx = QUEST_BUILTIN_COUNT;
    quest_block = {quest_aux, QUEST_BUILTIN_COUNT};
    std::memcpy(static_cast<void*>(quest_aux), builtin_quest_records, sizeof(builtin_quest_records));
    for (int q = 0; q < QUEST_BUILTIN_COUNT; q++) {
        quest_aux[q].init = builtin_quest_init(q);
        // A module without the built-in quests keeps only the random quests' set-up, if it asks.
        if (!c_quest && !(q == QUEST_RANDOM && rand_quest)) quest_aux[q].init = quest_does_nothing;
    }
}

} // namespace

/* Tables that scripts grow */

void resize_powers(int n) {
    if (n < 0) n = 0;
    bool both = power_table && player_powers;
    size_t old = both ? size_t(power_max) : 0;
    power_table = grown<power_type>(both ? power_table : nullptr, old, size_t(n));
    player_powers = grown<byte>(both ? player_powers : nullptr, old, size_t(n));
    power_max = s16(n);
    // The player's record reaches its powers through its own pointer, which must follow the block.
    player->powers = reinterpret_cast<s8*>(player_powers);
}

void release_powers() {
    if (power_table) mem_release_array(power_table, power_max ? size_t(power_max) : 1);
    if (player_powers) mem_release_array(player_powers, power_max ? size_t(power_max) : 1);
    player_powers = nullptr;
    player->powers = nullptr;
    power_table = nullptr;
    power_max = 0;
}

void resize_quests(int n) {
    if (n < 0) n = 0;
    size_t capacity = quest_capacity();
    if (size_t(n) > capacity) {
        // Doubled, so the scripts' quests, added one at a time, move the table a few times, not at each.
        capacity = std::max(size_t(n), capacity * 2);
        quest_aux = grown<quest_type>(quest_aux, quest_capacity(), capacity);
        quest_block = {quest_aux, capacity};
    } else if (n < max_q_idx) {
        // The entries let go are cleared, as a grown table's new entries are.
        std::memset(static_cast<void*>(quest_aux + n), 0, sizeof(quest_type) * size_t(max_q_idx - n));
    }
    max_q_idx = s16(n);
}

void release_quests() {
    if (quest_aux) mem_release_array(quest_aux, quest_capacity() ? quest_capacity() : 1);
    quest_aux = nullptr;
    max_q_idx = 0;
    quest_block = {};
}

void resize_gods(int n) {
    if (n < 0) n = 0;
    deity_info = grown<deity_type>(deity_info, size_t(max_gods), size_t(n));
    max_gods = n;
}

/* The first step */

int init_misc() {
    quark_reset();
    message_ring_init();
    release_powers();
    resize_powers(POWER_BUILTIN_COUNT);
    std::memcpy(power_table, builtin_powers, sizeof(builtin_powers));
    init_quest_table();
    release_god_table();
    resize_gods(GOD_BUILTIN_COUNT);
    std::memcpy(static_cast<void*>(deity_info), builtin_gods, sizeof(builtin_gods));
    alloc_schools(0);
    alloc_spells(0);
    process_hooks(HOOK_INIT_GAME, "(s)", "begin");
    if (init_misc_limits()) return 1;
    effects_free_all();
    return 0;
}

/* Towns and the wilderness */

int init_towns() {
    for (size_t t = 0; town_info && t < held_towns; t++) {
        town_type* town = &town_info[t];
        if (!town->store) continue;
        for (int j = 0; j < town->numstores; j++)
            if (town->store[j].stock)
                mem_release_array(town->store[j].stock,
                                  size_t(town->store[j].stock_size) ? size_t(town->store[j].stock_size) : 1);
        mem_release_array(town->store, town->numstores ? size_t(town->numstores) : 1);
    }
    remake(town_info, held_towns, max_towns);
    for (int t = 1; t < max_towns; t++) {
        town_type* town = &town_info[t];
        if (t <= max_real_towns) town->flags |= 1;
        town->numstores = byte(max_st_idx);
        town->store = cleared<store_type>(max_st_idx);
        for (int j = 0; j < max_st_idx; j++)
            town->store[j].type_index = u16(j);
    }
    return 0;
}

void alloc_town_stores(int town) {
    if (town <= 0 || town >= max_towns || !town_info) return;
    town_type* t = &town_info[town];
    if (t->stocked) return;
    for (int j = 0; j < t->numstores; j++) {
        store_type* s = &t->store[j];
        s16 size = s->type_index < max_st_idx ? st_info[s->type_index].stock_max : 0;
        s->stock_size = size < 0 ? 0 : size;
        s->stock = cleared<object_type>(size_t(s->stock_size));
    }
    t->stocked = TRUE;
}

int init_wilderness_map() {
    // The overview map draws one grid per cell, so a larger overworld cannot be shown.
    if (max_wild_x > MAX_WID || max_wild_y > MAX_HGT)
        format_quit("The overworld of %d x %d cells is larger than the overview map of %d x %d.", max_wild_x,
                    max_wild_y, MAX_WID, MAX_HGT);
    remake(wild_block, held_wild_cells, size_t(max_wild_x) * max_wild_y);
    remake(wild_map, held_wild_rows, max_wild_y);
    for (int y = 0; y < max_wild_y; y++)
        wild_map[y] = wild_block + size_t(y) * max_wild_x;
    return 0;
}

/* The working arrays */

int init_other() {
    remake(m_allow_special, held_allow_r, max_r_idx);
    remake(k_allow_special, held_allow_k, max_k_idx);
    remake(a_allow_special, held_allow_a, max_a_idx);
    remake(o_list, held_objects, max_o_idx);
    remake(m_list, held_monsters, max_m_idx);
    remake(m_list_spare, held_spare, max_m_idx);
    remake(max_dlv, held_dlv, max_d_idx);
    if (!special_lvl) special_lvl = cleared<byte*>(MAX_DUNGEON_DEPTH);
    for (int depth = 0; depth < MAX_DUNGEON_DEPTH; depth++) {
        size_t held = held_specials;
        remake(special_lvl[depth], held, max_d_idx);
    }
    held_specials = max_d_idx;
    cave_grid_alloc();
    static const char* const standard_quarks[] = {
        "cursed",    "broken",  "average",  "good",     "excellent",
        "worthless", "special", "terrible", "uncursed", "on sale",
    };
    for (const char* q : standard_quarks)
        quark_add(q);
    option_words_init();
    for (int w = 0; w < WINDOW_FLAG_WINDOWS; w++) {
        window_mask[w] = 0;
        for (int b = 0; b < WINDOW_FLAG_BITS; b++)
            if (window_flag_desc[b]) window_mask[w] |= 1u << b;
    }
    // A second start-up keeps the generators it registered the first time.
    if (!level_generators) {
        add_level_generator("dungeon", level_build_dungeon, true, true, true, true);
        add_level_generator("maze", level_build_maze, true, true, true, true);
        add_level_generator("life", level_build_life, true, true, true, true);
    }
    return 0;
}

namespace {
template <typename T> void release(T*& table, size_t& held) {
    if (table) mem_release_array(table, held ? held : 1);
    table = nullptr;
    held = 0;
}
} // namespace

void release_working_arrays() {
    release(m_allow_special, held_allow_r);
    release(k_allow_special, held_allow_k);
    release(a_allow_special, held_allow_a);
    release(o_list, held_objects);
    release(m_list, held_monsters);
    release(m_list_spare, held_spare);
    release(max_dlv, held_dlv);
    if (special_lvl) {
        for (int depth = 0; depth < MAX_DUNGEON_DEPTH; depth++) {
            size_t held = held_specials;
            release(special_lvl[depth], held);
        }
        mem_release_array(special_lvl, MAX_DUNGEON_DEPTH);
        special_lvl = nullptr;
    }
    held_specials = 0;
    o_max = m_max = 1;
    o_cnt = m_cnt = 0;
}

/* Allocation tables */

namespace {

// One table: entries are counted per level, placed by level and then by index, and
// take 100 / chance as their probabilities. Levels at or past MAX_DEPTH count as the deepest level.
struct alloc_source {
    const char* what; // "object" or "monster", for the message
    int count;
    int (*slots)(int i, byte* levels, byte* chances); // the entries of record i
};

int kind_slots(int i, byte* levels, byte* chances) {
    int n = 0;
    for (int s = 0; s < 4; s++) {
        if (!k_info[i].chance[s]) continue;
        levels[n] = k_info[i].locale[s];
        chances[n++] = k_info[i].chance[s];
    }
    return n;
}

int race_slots(int i, byte* levels, byte* chances) {
    if (!r_info[i].rarity) return 0;
    levels[0] = r_info[i].level;
    chances[0] = r_info[i].rarity;
    return 1;
}

byte alloc_level(byte level) {
    return level < MAX_DEPTH ? level : byte(MAX_DEPTH - 1);
}

const int ALLOC_TABLE_MAX = 32767;

bool build_alloc_table(const alloc_source& source, alloc_entry** table, s16* size) {
    int counts[MAX_DEPTH] = {};
    int total = 0;
    byte levels[4], chances[4];
    for (int i = 1; i < source.count; i++) {
        int n = source.slots(i, levels, chances);
        for (int k = 0; k < n; k++)
            counts[alloc_level(levels[k])]++;
        total += n;
    }
    if (!counts[0]) return false;
    // The table's size is kept in 16 bits.
    if (total > ALLOC_TABLE_MAX) {
        format_quit("The %s allocation table would hold %d entries, more than its %d.", source.what, total,
                    ALLOC_TABLE_MAX);
    }
    int next[MAX_DEPTH];
    for (int lev = 0, sum = 0; lev < MAX_DEPTH; lev++) {
        next[lev] = sum;
        sum += counts[lev];
    }
    size_t held = size_t(*size);
    remake(*table, held, size_t(total));
    *size = s16(total);
    for (int i = 1; i < source.count; i++) {
        int n = source.slots(i, levels, chances);
        for (int k = 0; k < n; k++) {
            alloc_entry* e = &(*table)[next[alloc_level(levels[k])]++];
            e->index = s16(i);
            e->level = levels[k];
            e->prob1 = e->prob2 = e->prob3 = byte(100 / chances[k]);
        }
    }
    return true;
}

} // namespace

int init_alloc() {
    if (!k_info || !build_alloc_table({"object", max_k_idx, kind_slots}, &kind_alloc_table, &kind_alloc_size))
        quit("No town objects!");
    // A new table holds no prepared chances: the flag that says so belongs to the table it was set for.
    kind_legal_prepared = false;
    if (!r_info ||
        !build_alloc_table({"monster", max_r_idx, race_slots}, &race_alloc_table, &race_alloc_size))
        quit("No town monsters!");
    return 0;
}

void release_alloc_tables() {
    if (kind_alloc_table) mem_release_array(kind_alloc_table, kind_alloc_size ? size_t(kind_alloc_size) : 1);
    if (race_alloc_table) mem_release_array(race_alloc_table, race_alloc_size ? size_t(race_alloc_size) : 1);
    kind_alloc_table = race_alloc_table = nullptr;
    kind_alloc_size = race_alloc_size = 0;
    kind_legal_prepared = false;
}

/* Links between arrays */

// The set file's member indexes were checked against the artifacts when it was read; a bad one is
// still skipped here rather than written through.
void link_artifact_sets() {
    for (int a = 0; a < max_a_idx; a++)
        a_info[a].set = -1;
    for (int s = 0; s < max_set_idx; s++) {
        const set_type* set = &set_info[s];
        for (int k = 0; k < set->num && k < SET_MEMBERS; k++) {
            int a = set->arts[k].a_idx;
            if (a >= 0 && a < max_a_idx) a_info[a].set = s16(s);
        }
    }
}

void mark_final_guardians() {
    for (int d = 0; d < max_d_idx; d++) {
        const dungeon_info_type* dun = &d_info[d];
        int r = dun->final_guardian;
        if (r <= 0 || r >= max_r_idx) continue;
        r_info[r].flags9 |= RF9_SPECIAL_GENE;
        bool artifact = dun->final_artifact > 0 && dun->final_artifact < max_a_idx;
        bool object = dun->final_object > 0 && dun->final_object < max_k_idx;
        if (artifact) a_info[dun->final_artifact].flags4 |= TR4_SPECIAL_GENE;
        if (object) k_info[dun->final_object].flags4 |= TR4_SPECIAL_GENE;
        if (!artifact && !object) r_info[r].flags7 |= RF7_DROP_RANDART;
    }
}
