// The monster script package: the live monster list, races and blows, the operations that create,
// place, summon, describe, remove and re-side monsters, and the monster constant families, registered
// in the order the module's scripts rely on.
#include "gamedata/monster_info.h"
#include "monsters/control.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/packages.h"
#include "script/script_arg_checks.h"
#include "script/script_constants.h"
#include "script/script_summon_helpers.h"

namespace {

// The package's scratch monster, zero at start and kept for the whole run.
monster_type monster_forge;

// Shared by the three description wrappers. The engine functions they call receive no size, so
// this must exceed the longest description they can write, terminator included.
constexpr size_t MONSTER_DESC_BUFFER = 200;

// A whole-record assignment copies what scripts see; the destination keeps its carried objects and the
// race and data it alone owns, so no two entries ever share an object chain or an owned block.
void monster_record_assign(void* to, const void* from) {
    // The parameters are untyped because this is installed as the generic assign hook of
    // monster_type; both must point to monster_type records.
    auto* dst = static_cast<monster_type*>(to);
    // These have to be saved before the copy, which overwrites the whole record. Any further field
    // that a monster owns alone would need the same saving and restoring.
    const s16 hold = dst->hold_o_idx;
    monster_race* own_race = dst->own_race;
    byte* aux = dst->aux_byte;
    *dst = *static_cast<const monster_type*>(from);
    // Say the destination holds object 12 and the source object 40: afterwards the destination has
    // the source's hit points and position but still holds 12, and 40 belongs to the source alone.
    // Assigning a record to itself changes nothing.
    dst->hold_o_idx = hold;
    dst->own_race = own_race;
    dst->aux_byte = aux;
}

// The entry an engine index names, counted from 0 like the engine's indexes.
monster_type* monster(s32 i) {
    // No range test here; arg_monster_entry in open_list_functions does it before the call.
    return &m_list[i];
}

// The text sits in a static buffer so that it outlives the call. The next call overwrites it, so
// C++ code that needs two descriptions at once must copy the first.
const char* monster_desc(monster_type* m, s32 mode) {
    static char desc[MONSTER_DESC_BUFFER];
    describe_monster(desc, m, mode);
    return desc;
}

// Has its own static buffer, so describing a race does not disturb the text last returned by
// monster_desc.
const char* script_monster_race_desc(s32 r_idx, s32 ego) {
    static char desc[MONSTER_DESC_BUFFER];
    monster_race_desc(desc, r_idx, ego);
    return desc;
}

// The three-argument form: the text the script passes is never written; the description comes back as
// the result.
const char* script_monster_race_desc_into(const char*, s32 r_idx, s32 ego) {
    static char desc[MONSTER_DESC_BUFFER];
    monster_race_desc(desc, r_idx, ego);
    return desc;
}

// Takes the monster both as a record and as its index, in the engine's order. The binding checks
// each argument separately.
void script_monster_carry(monster_type* m, s32 m_idx, object_type* o) {
    monster_carry(m, m_idx, o);
}

// Relies on arg_live_monster_index at the binding, so the index has been checked as that of a live
// monster before the engine removes it.
void script_delete_monster_idx(s32 m_idx) {
    delete_monster_idx(m_idx);
}

// Only the index is checked at the binding; the level goes to the engine as the script gave it.
void script_monster_set_level(s32 m_idx, s32 level) {
    monster_set_level(m_idx, level);
}

// Has to run before the records are opened and before monster_forge is bound, since those refer to
// the types declared here.
void declare_types(lua_State* L) {
    BIND_USERTYPE(L, monster_type);
    BIND_USERTYPE(L, monster_blow);
    BIND_USERTYPE(L, obj_theme);
    BIND_USERTYPE(L, object_type);
    BIND_USERTYPE(L, monster_race);
    // Sends whole-record assignments from scripts through monster_record_assign. A plain copy
    // would give two monsters the same object chain and the same race and data pointers.
    bind_type_of<monster_type>()->assign = monster_record_assign;
}

void open_blow(lua_State* L) {
    BIND_CLASS(L, monster_blow);
    // method and effect index the engine's blow tables and are limited to their sizes; the dice
    // are plain numbers.
    BIND_FIELD_LIMITED(L, monster_blow, method, table_count_blow_methods);
    BIND_FIELD_LIMITED(L, monster_blow, effect, table_count_blow_effects);
    BIND_FIELD(L, monster_blow, d_dice);
    BIND_FIELD(L, monster_blow, d_side);
}

void open_race_numbers(lua_State* L) {
    BIND_CLASS(L, monster_race);
    // As with other table records, name and text are byte offsets, here into the blocks described
    // by r_head, and may not point past their end.
    BIND_FIELD_LIMITED(L, monster_race, name, table_name_bytes<&r_head>);
    BIND_FIELD_LIMITED(L, monster_race, text, table_text_bytes<&r_head>);
    BIND_FIELD(L, monster_race, hdice);
    BIND_FIELD(L, monster_race, hside);
    BIND_FIELD(L, monster_race, ac);
    BIND_FIELD(L, monster_race, sleep);
    BIND_FIELD(L, monster_race, aaf);
    BIND_FIELD(L, monster_race, speed);
    BIND_FIELD(L, monster_race, mexp);
    BIND_FIELD(L, monster_race, weight);
    BIND_FIELD(L, monster_race, freq_inate);
    BIND_FIELD(L, monster_race, freq_spell);
    BIND_FIELD(L, monster_race, flags1);
    BIND_FIELD(L, monster_race, flags2);
    BIND_FIELD(L, monster_race, flags3);
    BIND_FIELD(L, monster_race, flags4);
    BIND_FIELD(L, monster_race, flags5);
    BIND_FIELD(L, monster_race, flags6);
    BIND_FIELD(L, monster_race, flags7);
    BIND_FIELD(L, monster_race, flags8);
    BIND_FIELD(L, monster_race, flags9);
    BIND_FIELD(L, monster_race, blow);
    BIND_FIELD(L, monster_race, body_parts);
    BIND_FIELD(L, monster_race, level);
    BIND_FIELD(L, monster_race, rarity);
    BIND_FIELD(L, monster_race, d_attr);
    BIND_FIELD(L, monster_race, d_char);
    BIND_FIELD(L, monster_race, x_attr);
    BIND_FIELD(L, monster_race, x_char);
    BIND_FIELD(L, monster_race, max_num);
    BIND_FIELD(L, monster_race, cur_num);
}

// Adds the remaining monster_race fields without opening the class again, so it depends on
// open_race_numbers having run first.
void open_race_lore(lua_State* L) {
    BIND_FIELD(L, monster_race, r_sights);
    BIND_FIELD(L, monster_race, r_deaths);
    BIND_FIELD(L, monster_race, r_pkills);
    BIND_FIELD(L, monster_race, r_tkills);
    BIND_FIELD(L, monster_race, r_wake);
    BIND_FIELD(L, monster_race, r_ignore);
    BIND_FIELD(L, monster_race, r_xtra1);
    BIND_FIELD(L, monster_race, r_xtra2);
    BIND_FIELD(L, monster_race, r_drop_gold);
    BIND_FIELD(L, monster_race, r_drop_item);
    BIND_FIELD(L, monster_race, r_cast_inate);
    BIND_FIELD(L, monster_race, r_cast_spell);
    BIND_FIELD(L, monster_race, r_blows);
    BIND_FIELD(L, monster_race, r_flags1);
    BIND_FIELD(L, monster_race, r_flags2);
    BIND_FIELD(L, monster_race, r_flags3);
    BIND_FIELD(L, monster_race, r_flags4);
    BIND_FIELD(L, monster_race, r_flags5);
    BIND_FIELD(L, monster_race, r_flags6);
    BIND_FIELD(L, monster_race, r_flags7);
    BIND_FIELD(L, monster_race, r_flags8);
    BIND_FIELD(L, monster_race, r_flags9);
    BIND_FIELD(L, monster_race, on_saved);
    BIND_FIELD(L, monster_race, total_visible);
    BIND_FIELD(L, monster_race, drops);
}

void open_monster(lua_State* L) {
    BIND_CLASS(L, monster_type);
    // Race and ego are used as table indexes, hence the limits. Writing them changes only the
    // number: the fields derived from a race, such as speed or blow, are not updated by the
    // binding.
    BIND_FIELD_LIMITED(L, monster_type, r_idx, table_count_monster_races);
    BIND_FIELD_LIMITED(L, monster_type, ego, table_count_monster_egos);
    BIND_FIELD(L, monster_type, fy);
    BIND_FIELD(L, monster_type, fx);
    BIND_FIELD(L, monster_type, hp);
    BIND_FIELD(L, monster_type, maxhp);
    BIND_FIELD(L, monster_type, blow);
    BIND_FIELD(L, monster_type, speed);
    BIND_FIELD(L, monster_type, level);
    BIND_FIELD(L, monster_type, ac);
    BIND_FIELD(L, monster_type, exp);
    BIND_FIELD(L, monster_type, csleep);
    BIND_FIELD(L, monster_type, mspeed);
    BIND_FIELD(L, monster_type, energy);
    BIND_FIELD(L, monster_type, stunned);
    BIND_FIELD(L, monster_type, confused);
    BIND_FIELD(L, monster_type, monfear);
    BIND_FIELD(L, monster_type, bleeding);
    BIND_FIELD(L, monster_type, poisoned);
    BIND_FIELD(L, monster_type, cdis);
    BIND_FIELD(L, monster_type, mflag);
    BIND_FIELD(L, monster_type, ml);
    // The head of the carried object chain, limited to the object list. The assign hook protects
    // this field only when a whole record is assigned, not when a script writes it directly.
    BIND_FIELD_LIMITED(L, monster_type, hold_o_idx, table_count_object_entries);
    BIND_FIELD(L, monster_type, smart);
    BIND_FIELD(L, monster_type, status);
    // Besides the indexes of monster entries this accepts the value for no target, which an
    // ordinary limit would refuse.
    BIND_FIELD_LIMITED_OR_NONE(L, monster_type, target, table_count_monster_entries);
    // Limited by the race count and not by the monster list: it holds a race number, unlike target
    // just above.
    BIND_FIELD_LIMITED(L, monster_type, possessor, table_count_monster_races);
}

void open_list_functions(lua_State* L) {
    BIND_CHECKED(L, monster, arg_monster_entry);
    // The bound is passed by address, so the array is tied to the variable max_m_idx and not to a
    // number fixed here.
    BIND_GLOBAL_ARRAY(L, m_list, &max_m_idx);
    BIND_CHECKED(L, race_info_idx, arg_race_index, arg_ego_index);
    BIND_CHECKED_AS(L, script_delete_monster_idx, "delete_monster_idx", arg_live_monster_index);
    BIND_FUNCTION(L, m_pop);
    BIND_FUNCTION(L, get_mon_num_prep);
    BIND_FUNCTION(L, get_mon_num);
    BIND_CHECKED(L, monster_desc, arg_known_monster);
    // Two functions are registered under this one name, told apart by their arguments: race and
    // ego, or a text followed by race and ego.
    BIND_CHECKED_AS(L, script_monster_race_desc, "monster_race_desc", arg_race_index, arg_ego_index);
    // The empty first check stands for the text argument. Without it the race and ego checks would
    // shift by one and test arguments 1 and 2 in place of 2 and 3.
    BIND_CHECKED_AS(L, script_monster_race_desc_into, "monster_race_desc", {}, arg_race_index, arg_ego_index);
    BIND_CHECKED_AS(L, script_monster_carry, "monster_carry", arg_live_monster, arg_live_monster_index,
                    arg_known_object);
}

void open_placing_functions(lua_State* L) {
    // Checks are matched to arguments by position, starting with the first. Functions that place
    // by coordinates therefore begin with row and column, and the race check comes third.
    BIND_CHECKED(L, place_monster_aux, arg_level_row, arg_level_column, arg_race_index);
    BIND_CHECKED(L, place_monster, arg_level_row, arg_level_column);
    BIND_CHECKED(L, place_monster_one, arg_level_row, arg_level_column, arg_race_index, arg_ego_index);
    BIND_CHECKED(L, is_friend, arg_live_monster);
    BIND_CHECKED(L, is_enemy, arg_live_monster, arg_live_monster);
    BIND_CHECKED(L, change_side, arg_live_monster);
    BIND_CHECKED(L, find_position, arg_level_row, arg_level_column);
    BIND_GLOBAL(L, summon_specific_level);
    // Bound by address with its storage type spelled out as s8, so scripts read and write it as a
    // signed 8-bit number, from -128 to 127, and not as whatever the variable's declared type
    // would suggest.
    bind_global(L, bind_at_address(bind_storage_slot<s8>("summon_kin_type"), &summon_kin_type));
    BIND_CHECKED(L, summon_specific, arg_level_row, arg_level_column);
    BIND_CHECKED(L, summon_specific_friendly, arg_level_row, arg_level_column);
    BIND_CHECKED(L, summon_monster_aux, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, can_create_companion);
    BIND_CHECKED_AS(L, script_monster_set_level, "monster_set_level", arg_live_monster_index);
}

} // namespace

// The calls follow the order the module's scripts rely on, which is why the summon constants come
// after the functions and apart from the flag constants. Within it, types precede their records,
// and open_race_numbers precedes open_race_lore.
int tolua_monster_open(lua_State* L) {
    bind_open(L);
    declare_types(L);
    BIND_GLOBAL(L, monster_forge);
    bind_constant_table(L, monster_flag_constants, monster_flag_constant_count);
    open_blow(L);
    open_race_numbers(L);
    open_race_lore(L);
    open_monster(L);
    open_list_functions(L);
    open_placing_functions(L);
    bind_constant_table(L, monster_summon_constants, monster_summon_constant_count);
    BIND_FUNCTION(L, do_control_reconnect);
    // The engine walks m_list up to m_max: it stays within the list.
    BIND_GLOBAL_LIMITED(L, m_max, table_count_monster_entries_and_end, 1);
    return 1;
}
