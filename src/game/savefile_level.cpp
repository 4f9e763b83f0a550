// The level block: geometry, effects, mixes, the grids in runs, then the objects and monsters.
#include "game/savefile_level.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/lasting_effects.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/exits.h"
#include "foundation/memory.h"
#include "foundation/quarks.h"
#include "game/savefile_io.h"
#include "game/savefile_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/map_file.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {

bool fail_note(const char* format, int a, int b = 0) {
    char note[160];
    std::snprintf(note, sizeof note, format, a, b);
    load_note(note);
    return false;
}

/* Grid runs */

// The nine fields in file order, with their widths and the bound a loaded value must keep.
enum grid_field { F_INFO, F_FEAT, F_MIMIC, F_SPECIAL, F_SPECIAL2, F_TRAP, F_INSCRIPTION, F_MANA, F_EFFECT };
constexpr int grid_field_count = 9;

bool wide_field(int f) {
    return f != F_FEAT && f != F_MIMIC && f != F_MANA;
}

// Values that index an array are held to it: a feature, a trap, an effect slot.
bool grid_value_ok(int f, u16 v) {
    switch (f) {
    case F_FEAT:
    case F_MIMIC: return v < max_f_idx;
    case F_TRAP: return v < max_t_idx;
    case F_EFFECT: return v < MAX_EFFECTS;
    default: return true;
    }
}

void set_grid_value(cave_type& c, int f, u16 v) {
    switch (f) {
    case F_INFO: c.info = v; break;
    case F_FEAT: c.feat = byte(v); break;
    case F_MIMIC: c.mimic = byte(v); break;
    case F_SPECIAL: c.special = s16(v); break;
    case F_SPECIAL2: c.special2 = s16(v); break;
    case F_TRAP: c.t_idx = s16(v); break;
    case F_INSCRIPTION: c.inscription = s16(v); break;
    case F_MANA: c.mana = byte(v); break;
    default: c.effect = s16(v); break;
    }
}

template <typename Get> bool row_holds_only(const cave_type* row, int y, int wid, Get get, u16 value) {
    for (int x = 0; x < wid; x++)
        if (get(row, y, x) != value) return false;
    return true;
}

// A pass writes its runs into room of its own (at most three bytes a grid and the leading run, and one
// spare byte), then appends what it used: a level is the bulk of a file, and room made in the stream
// itself would be filled with zeros first at every pass. Each grid stores the pending run in one store
// and moves past it only when the run ends, so a level whose values change at every grid costs no
// mispredicted branches. The room's bytes may alias anything, so what the loop reads of the level (its
// width, where the grid block starts) is taken into locals before it, or every grid would load it again.
byte pass_room[MAX_HGT * MAX_WID * 3 + 4];

template <bool wide, typename Get> void save_pass_of(Get get) {
    byte* at = pass_room;
    constexpr size_t step = wide ? 3 : 2;
    const int wid = cur_wid, hgt = cur_hgt;
    // The count, then the value low byte first; the fourth byte is overwritten by the next run.
    auto store = [](byte* to, byte count, u16 value) {
        u32 run = u32(count) | (u32(value) << 8);
        byte bytes[4] = {byte(run), byte(run >> 8), byte(run >> 16), 0};
        std::memcpy(to, bytes, 4);
    };
    byte count = 0;
    // The run's value is always the last grid's (0 before the first). As the format has it, a 16-bit
    // value of 32768 and above was compared as negative with itself unsigned, so it never extends a run.
    u16 last = 0;
    for (int y = 0; y < hgt; y++) {
        const cave_type* row = cave_grid[y];
        // Most fields hold one value over whole rows: such a row only lengthens the pending run.
        if (!(wide && last >= 32768) && row_holds_only(row, y, wid, get, last)) {
            for (int left = wid; left > 0;) {
                if (count == 255) {
                    store(at, count, last);
                    at += step;
                    count = 0;
                }
                int take = std::min(255 - int(count), left);
                count = byte(count + take);
                left -= take;
            }
            continue;
        }
        // A run that cannot reach 255 within the row needs no check of its length at each grid.
        const bool capped = int(count) + wid > 255;
        for (int x = 0; x < wid; x++) {
            u16 v = get(row, y, x);
            bool same = (v == last) & !(wide & (v >= 32768)) & (!capped | (count < 255));
            store(at, count, last);
            at += same ? 0 : step;
            count = same ? byte(count + 1) : byte(1);
            last = v;
        }
    }
    if (count) {
        store(at, count, last);
        at += step;
    }
    std::vector<byte>& out = save_stream_now->bytes;
    out.insert(out.end(), pass_room, at);
}

// Each getter reads grid x of row y, given the row's records.
using grid_row = const cave_type*;

void save_pass(int f) {
    switch (f) {
    // The view marks live in the view plane; the file keeps them in the info word.
    case F_INFO:
        return save_pass_of<true>(
            [](grid_row row, int y, int x) { return u16(row[x].info | view_marks_of_plane(view_plane[y][x])); });
    case F_FEAT: return save_pass_of<false>([](grid_row row, int, int x) { return u16(row[x].feat); });
    case F_MIMIC: return save_pass_of<false>([](grid_row row, int, int x) { return u16(row[x].mimic); });
    case F_SPECIAL: return save_pass_of<true>([](grid_row row, int, int x) { return u16(row[x].special); });
    case F_SPECIAL2: return save_pass_of<true>([](grid_row row, int, int x) { return u16(row[x].special2); });
    case F_TRAP: return save_pass_of<true>([](grid_row row, int, int x) { return u16(row[x].t_idx); });
    case F_INSCRIPTION:
        return save_pass_of<true>([](grid_row row, int, int x) { return u16(row[x].inscription); });
    case F_MANA: return save_pass_of<false>([](grid_row row, int, int x) { return u16(row[x].mana); });
    default: return save_pass_of<true>([](grid_row row, int, int x) { return u16(row[x].effect); });
    }
}

bool load_pass(int f) {
    int y = 0, x = 0;
    while (y < cur_hgt) {
        byte count;
        u16 value;
        do_byte(&count, SAVE_MODE_LOAD);
        if (wide_field(f)) {
            do_u16b(&value, SAVE_MODE_LOAD);
        } else {
            byte b;
            do_byte(&b, SAVE_MODE_LOAD);
            value = b;
        }
        if (!save_stream_ok()) return false;
        if (count && value && !grid_value_ok(f, value)) return fail_note("Grid value %d out of range in pass %d", value, f);
        for (int i = 0; i < count && y < cur_hgt; i++) {
            set_grid_value(cave_grid[y][x], f, value);
            if (++x >= cur_wid) {
                x = 0;
                y++;
            }
        }
    }
    return true;
}

/* Records */

bool keeps_kind_values(int tval) {
    static const int listed[] = {6, 12, 45, 46, 55, 65, 66, 67, 70, 71, 72, 99, 115};
    if ((tval >= 14 && tval <= 24) || (tval >= 30 && tval <= 40)) return true;
    for (int t : listed)
        if (t == tval) return true;
    return false;
}

void rebuild_kind_fields(object_type* o) {
    const object_kind& k = k_info[o->k_idx];
    o->tval = k.tval;
    if (o->tval != TV_RANDART) o->sval = k.sval;
    if (keeps_kind_values(o->tval)) {
        if (o->name1 && !a_info[o->name1].name) o->name1 = 0;
        if (o->name2 && !e_info[o->name2].name) o->name2 = 0;
        bool keep_dice = o->name2 || o->art_name;
        byte dd = o->dd, ds = o->ds;
        o->ac = k.ac;
        o->dd = k.dd;
        o->ds = k.ds;
        if (o->name1) {
            const artifact_type& a = a_info[o->name1];
            o->ac = a.ac;
            o->dd = a.dd;
            o->ds = a.ds;
            o->weight = a.weight;
        }
        if (keep_dice) {
            o->dd = dd;
            o->ds = ds;
        }
    } else {
        o->to_h = k.to_h;
        o->to_d = k.to_d;
        o->to_a = k.to_a;
        o->ac = k.ac;
        o->dd = k.dd;
        o->ds = k.ds;
    }
}

void do_quark(u16* quark, int mode) {
    char text[128] = "";
    if (mode == SAVE_MODE_SAVE && *quark) std::snprintf(text, sizeof text, "%s", quark_str(*quark));
    do_string(text, sizeof text, mode);
    if (mode == SAVE_MODE_LOAD) *quark = text[0] ? u16(quark_add(text)) : 0;
}

void do_blows(monster_blow* blow, int mode) {
    for (int i = 0; i < 4; i++) {
        do_byte(&blow[i].method, mode);
        do_byte(&blow[i].effect, mode);
        do_byte(&blow[i].d_dice, mode);
        do_byte(&blow[i].d_side, mode);
    }
}

void do_private_race(monster_race* r, int mode) {
    do_u32b(&r->name, mode);
    do_u32b(&r->text, mode);
    do_u16b(&r->hdice, mode);
    do_u16b(&r->hside, mode);
    do_s16b(&r->ac, mode);
    do_s16b(&r->sleep, mode);
    do_byte(&r->aaf, mode);
    do_byte(&r->speed, mode);
    do_s32b(&r->mexp, mode);
    do_s32b(&r->weight, mode);
    do_byte(&r->freq_inate, mode);
    do_byte(&r->freq_spell, mode);
    u32* flags[] = {&r->flags1, &r->flags2, &r->flags3, &r->flags4, &r->flags5,
                    &r->flags6, &r->flags7, &r->flags8, &r->flags9};
    for (u32* f : flags)
        do_u32b(f, mode);
    do_blows(r->blow, mode);
    for (byte& part : r->body_parts)
        do_byte(&part, mode);
    do_byte(&r->level, mode);
    do_byte(&r->rarity, mode);
    do_byte(reinterpret_cast<byte*>(&r->d_char), mode);
    do_byte(&r->d_attr, mode);
    do_byte(reinterpret_cast<byte*>(&r->x_char), mode);
    do_byte(&r->x_attr, mode);
    do_s16b(&r->max_num, mode);
    do_byte(&r->cur_num, mode);
}

// The highest used slot plus one (1 for an empty list), the count the file gives.
template <typename T, typename Used>
u16 used_count(const T* list, int size, Used used) {
    int count = 1;
    for (int i = 1; list && i < size; i++)
        if (used(list[i])) count = i + 1;
    return u16(count);
}

bool level_geometry(int mode) {
    byte dungeon = byte(current_dungeon_idx);
    do_s16b(&dun_level, mode);
    do_byte(&dungeon, mode);
    do_s16b(&breeder_count, mode);
    do_s16b(&player->py, mode);
    do_s16b(&player->px, mode);
    do_s16b(&cur_hgt, mode);
    do_s16b(&cur_wid, mode);
    do_s16b(&max_panel_rows, mode);
    do_s16b(&max_panel_cols, mode);
    do_u32b(&level_flags1, mode);
    do_u32b(&level_flags2, mode);
    do_s16b(&last_teleportation_y, mode);
    do_s16b(&last_teleportation_x, mode);
    if (mode == SAVE_MODE_SAVE) return true;
    current_dungeon_idx = dungeon;
    if (!save_stream_ok()) return false;
    if (cur_hgt < 1 || cur_hgt > MAX_HGT || cur_wid < 1 || cur_wid > MAX_WID)
        return fail_note("Level size %d x %d out of range", cur_wid, cur_hgt);
    if (current_dungeon_idx >= max_d_idx) return fail_note("Dungeon type %d does not exist", current_dungeon_idx);
    if (!in_bounds(player->py, player->px)) return fail_note("Player at %d,%d is off the level", player->py, player->px);
    return true;
}

bool level_effects(int mode) {
    s16 count = MAX_EFFECTS;
    do_s16b(&count, mode);
    if (mode == SAVE_MODE_LOAD && count > MAX_EFFECTS) quit("Too many spell effects");
    for (int i = 0; i < count && save_stream_ok(); i++) {
        effect_type& e = effects[i];
        u16 type = u16(e.type), dam = u16(e.dam), time = u16(e.time), cx = u16(e.cx), cy = u16(e.cy),
            rad = u16(e.rad);
        do_u16b(&type, mode);
        do_u16b(&dam, mode);
        do_u16b(&time, mode);
        do_u32b(&e.flags, mode);
        do_u16b(&cx, mode);
        do_u16b(&cy, mode);
        do_u16b(&rad, mode);
        if (mode == SAVE_MODE_LOAD)
            e = effect_type{s16(time), s16(dam), s16(type), s16(cy), s16(cx), s16(rad), e.flags};
    }
    return save_stream_ok();
}

// The town's feature definitions are in place before its grids arrive.
void town_definitions() {
    int saved_mode = map_mode;
    map_mode = MAP_MODE_MEASURE;
    int y = 0, x = 0;
    process_map_file(nullptr, "w_info.txt", &y, &x, cur_hgt, cur_wid, true);
    y = x = 0;
    process_map_file(nullptr, "t_info.txt", &y, &x, cur_hgt, cur_wid, true);
    map_mode = saved_mode;
}

bool level_objects(int mode, u16 monster_count) {
    u16 count = used_count(o_list, max_o_idx, [](const object_type& o) { return o.k_idx != 0; });
    do_u16b(&count, mode);
    if (mode == SAVE_MODE_LOAD && count > max_o_idx) return fail_note("Too many (%d) object entries!", count);
    for (int i = 1; i < count; i++) {
        object_type o = mode == SAVE_MODE_SAVE ? o_list[i] : object_type{};
        if (!do_object(&o, mode)) return false;
        if (mode == SAVE_MODE_SAVE) continue;
        s16 slot = o_pop();
        if (slot != i) return fail_note("Object allocation error (%d <> %d)", slot, i);
        if (!o.k_idx) {
            o_cnt--; // a gap kept by a file written before the list was packed
            continue;
        }
        if (o.held_m_idx) {
            if (o.held_m_idx >= monster_count || !m_list[o.held_m_idx].r_idx)
                return fail_note("Object %d is held by monster %d, which is not there", i, o.held_m_idx);
            o.next_o_idx = m_list[o.held_m_idx].hold_o_idx;
            m_list[o.held_m_idx].hold_o_idx = s16(i);
        } else {
            if (!in_bounds(o.iy, o.ix)) return fail_note("Object %d is off the level", i);
            o.next_o_idx = cave_grid[o.iy][o.ix].o_idx;
            cave_grid[o.iy][o.ix].o_idx = s16(i);
        }
        o_list[i] = o;
    }
    if (mode == SAVE_MODE_LOAD) o_max = s16(count);
    return save_stream_ok();
}

bool level_monsters(int mode, u16* count_out) {
    u16 count = used_count(m_list, max_m_idx, [](const monster_type& m) { return m.r_idx != 0; });
    do_u16b(&count, mode);
    if (mode == SAVE_MODE_LOAD && count > max_m_idx) return fail_note("Too many (%d) monster entries!", count);
    *count_out = count;
    for (int i = 1; i < count; i++) {
        monster_type& m = m_list[i];
        if (mode == SAVE_MODE_LOAD) m = monster_type{};
        if (!do_monster(&m, mode)) return false;
        if (mode == SAVE_MODE_SAVE) continue;
        s16 slot = m_pop();
        if (slot != i) return fail_note("Monster allocation error (%d <> %d)", slot, i);
        if (!m.r_idx) {
            m_cnt--; // a gap kept by a file written before the list was packed
            continue;
        }
        cave_type& c = cave_grid[m.fy][m.fx];
        if (c.m_idx) return fail_note("Monsters %d and %d share a grid", c.m_idx, i);
        c.m_idx = s16(i);
        if (m.mflag & MFLAG_CONTROL) player->control = s16(i);
        r_info[m.r_idx].cur_num++;
    }
    return save_stream_ok();
}

// A cleared record, every byte 0: what most kept slots hold.
bool record_is_cleared(const monster_type& m) {
    static const monster_type cleared = [] {
        monster_type blank;
        std::memset(&blank, 0, sizeof blank);
        return blank;
    }();
    return std::memcmp(&m, &cleared, sizeof m) == 0;
}

// The bytes of a cleared record, written once through the record's own writer.
const std::vector<byte>& cleared_record_image() {
    static const std::vector<byte> image = [] {
        monster_type blank;
        std::memset(&blank, 0, sizeof blank);
        save_stream stream;
        save_stream_use use(&stream);
        do_monster(&blank, SAVE_MODE_SAVE);
        return stream.bytes;
    }();
    return image;
}

// The kept list is mostly empty slots: those are copied from one image instead of written field by field.
bool kept_monsters(int mode) {
    u16 count = max_m_idx;
    do_u16b(&count, mode);
    if (mode == SAVE_MODE_LOAD && count > max_m_idx) return fail_note("Too many (%d) monster entries!", count);
    for (int i = 1; i < count; i++) {
        monster_type& m = m_list_spare[i];
        if (mode == SAVE_MODE_SAVE && record_is_cleared(m)) {
            const std::vector<byte>& image = cleared_record_image();
            save_bytes(image.data(), image.size());
            continue;
        }
        if (mode == SAVE_MODE_LOAD) m = monster_type{};
        if (!do_monster(&m, mode)) return false;
    }
    return save_stream_ok();
}

// A load replaces what the level held: the grids, the lists and their owned blocks.
void clear_level() {
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_grid[y][x] = cave_type{};
    for (int i = 0; i < max_o_idx; i++)
        o_list[i] = object_type{};
    o_max = 1;
    o_cnt = 0;
    m_max = 1;
    m_cnt = 0;
    for (monster_type* list : {m_list, m_list_spare})
        for (int i = 0; i < max_m_idx; i++) {
            monster_type& m = list[i];
            if (m.own_race) mem_release(m.own_race, sizeof(monster_race));
            if (m.aux_byte) mem_release(m.aux_byte, 1);
            m = monster_type{};
        }
}

} // namespace

bool do_cave_runs(int mode) {
    bool ok = true;
    for (int f = 0; ok && f < grid_field_count; f++) {
        if (mode == SAVE_MODE_SAVE)
            save_pass(f);
        else
            ok = load_pass(f);
    }
    // A load writes the info words in bulk: the view plane takes their marks and its copies again,
    // whatever the outcome.
    if (mode == SAVE_MODE_LOAD) view_plane_take_loaded_marks();
    return ok;
}

bool do_object(object_type* o, int mode) {
    do_s16b(&o->k_idx, mode);
    do_byte(&o->iy, mode);
    do_byte(&o->ix, mode);
    do_byte(&o->tval, mode);
    do_byte(&o->sval, mode);
    do_s32b(&o->pval, mode);
    do_s16b(&o->pval2, mode);
    do_s32b(&o->pval3, mode);
    do_byte(&o->discount, mode);
    do_byte(&o->number, mode);
    do_s32b(&o->weight, mode);
    do_byte(&o->name1, mode);
    do_s16b(&o->name2, mode);
    do_s16b(&o->name2b, mode);
    do_s16b(&o->timeout, mode);
    do_s16b(&o->to_h, mode);
    do_s16b(&o->to_d, mode);
    do_s16b(&o->to_a, mode);
    do_s16b(&o->ac, mode);
    do_byte(&o->dd, mode);
    do_byte(&o->ds, mode);
    do_byte(&o->ident, mode);
    do_byte(&o->marked, mode);
    u32* flags[] = {&o->art_flags1,     &o->art_flags2,     &o->art_flags3,     &o->art_flags4,
                    &o->art_flags5,     &o->art_esp,        &o->obvious_flags1, &o->obvious_flags2,
                    &o->obvious_flags3, &o->obvious_flags4, &o->obvious_flags5, &o->obvious_esp};
    for (u32* f : flags)
        do_u32b(f, mode);
    do_s16b(&o->held_m_idx, mode);
    do_byte(&o->xtra1, mode);
    do_s16b(&o->xtra2, mode);
    do_byte(&o->elevel, mode);
    do_s32b(&o->exp, mode);
    do_byte(&o->sense, mode);
    do_byte(&o->found, mode);
    do_s16b(&o->found_aux1, mode);
    do_s16b(&o->found_aux2, mode);
    do_s16b(&o->found_aux3, mode);
    do_s16b(&o->found_aux4, mode);
    do_quark(&o->note, mode);
    do_quark(&o->art_name, mode);
    if (mode == SAVE_MODE_SAVE) return true;
    if (!save_stream_ok()) return false;
    if (!o->k_idx) return true;
    if (o->k_idx < 0 || o->k_idx >= max_k_idx) return fail_note("Object kind %d does not exist", o->k_idx);
    if (o->name1 >= max_a_idx) return fail_note("Artifact %d does not exist", o->name1);
    if (o->name2 < 0 || o->name2 >= max_e_idx || o->name2b < 0 || o->name2b >= max_e_idx)
        return fail_note("Ego type %d does not exist", o->name2);
    if (o->held_m_idx < 0) return fail_note("Object held by monster %d", o->held_m_idx);
    rebuild_kind_fields(o);
    return true;
}

bool do_monster(monster_type* m, int mode) {
    do_s16b(&m->r_idx, mode);
    do_u16b(&m->ego, mode);
    do_byte(&m->fy, mode);
    do_byte(&m->fx, mode);
    do_s32b(&m->hp, mode);
    do_s32b(&m->maxhp, mode);
    do_s16b(&m->csleep, mode);
    do_byte(&m->mspeed, mode);
    do_byte(&m->energy, mode);
    do_byte(&m->stunned, mode);
    do_byte(&m->confused, mode);
    do_byte(&m->monfear, mode);
    do_u32b(&m->smart, mode);
    do_s16b(&m->status, mode);
    do_s16b(&m->possessor, mode);
    do_byte(&m->speed, mode);
    do_byte(&m->level, mode);
    do_s16b(&m->ac, mode);
    do_u32b(&m->exp, mode);
    do_s16b(&m->target, mode);
    do_s16b(&m->bleeding, mode);
    do_s16b(&m->poisoned, mode);
    do_u32b(&m->mflag, mode);
    if (mode == SAVE_MODE_LOAD) m->mflag &= MFLAG_SAVED_MASK;
    do_blows(m->blow, mode);
    byte has_aux = m->aux_byte ? 1 : 0;
    do_byte(&has_aux, mode);
    if (mode == SAVE_MODE_LOAD && has_aux && !m->aux_byte) {
        m->aux_byte = static_cast<byte*>(mem_acquire(1));
        *m->aux_byte = 0;
    }
    byte has_race = m->own_race ? 1 : 0;
    do_byte(&has_race, mode);
    if (has_race) {
        if (mode == SAVE_MODE_LOAD && !m->own_race) {
            m->own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
            std::memset(m->own_race, 0, sizeof(monster_race));
        }
        do_private_race(m->own_race, mode);
    }
    if (mode == SAVE_MODE_SAVE) return true;
    if (!save_stream_ok()) return false;
    if (!m->r_idx) return true;
    if (m->r_idx < 0 || m->r_idx >= max_r_idx) return fail_note("Monster race %d does not exist", m->r_idx);
    if (m->ego >= max_re_idx) return fail_note("Monster ego %d does not exist", m->ego);
    if (!in_bounds(m->fy, m->fx)) return fail_note("Monster at %d,%d is off the level", m->fy, m->fx);
    return true;
}

bool do_dungeon(int mode) {
    check_marker("Before do_dungeon", 324, mode);
    if (!level_geometry(mode) || !level_effects(mode)) return false;
    for (int i = 0; i < MIX_SIZE; i++) {
        do_s16b(&floor_mix[i], mode);
        do_s16b(&filler_mix[i], mode);
    }
    if (mode == SAVE_MODE_LOAD) {
        if (!save_stream_ok()) return false;
        s16 hgt = cur_hgt, wid = cur_wid;
        clear_level();
        cur_hgt = hgt;
        cur_wid = wid;
        if (dun_level == 0 && !player->inside_quest) town_definitions();
    }
    // Packed lists: a file holds no gaps, and a load hands out the same slots in order. Packed before the
    // grids are written, as a set monster trap's grid names its kit and load by slot.
    if (mode == SAVE_MODE_SAVE) {
        compact_objects(0);
        compact_m_list(0);
    }
    if (!do_cave_runs(mode)) return false;
    // The monsters are read before the objects they carry can be linked to them; the file keeps the
    // objects first, so a load reads both and links afterwards.
    if (mode == SAVE_MODE_SAVE) {
        save_batch batch;
        u16 ignored;
        bool ok = level_objects(mode, 0) && level_monsters(mode, &ignored);
        return ok && kept_monsters(mode);
    }
    size_t objects_at = save_stream_now->at;
    // Skip over the objects once to reach the monsters, then come back for them.
    u16 count;
    do_u16b(&count, mode);
    if (count > max_o_idx) return fail_note("Too many (%d) object entries!", count);
    for (int i = 1; i < count; i++) {
        object_type o{};
        if (!do_object(&o, mode)) return false;
    }
    u16 monster_count;
    if (!level_monsters(mode, &monster_count) || !kept_monsters(mode)) return false;
    size_t end = save_stream_now->at;
    save_stream_now->at = objects_at;
    if (!level_objects(mode, monster_count)) return false;
    save_stream_now->at = end;
    level_ready = true;
    return true;
}
