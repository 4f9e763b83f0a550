// The object script package: object kinds, artifacts, egos, live objects and themes for the scripts,
// with the floor list, the info tables, two scratch records and the object operations, registered in
// the order the module's scripts rely on.
#include <cstdio>

#include "game/sensing.h"
#include "game/stores.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "magic/identify_pack.h"
#include "magic/item_identify.h"
#include "magic/item_magic.h"
#include "magic/mage_staff.h"
#include "magic/remove_curse.h"
#include "objects/equipment_slots.h"
#include "objects/floor.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/pack.h"
#include "objects/pickup.h"
#include "player/player_type.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/script_arg_checks.h"
#include "script/packages.h"
#include "script/script_constants.h"
#include "script/script_object_helpers.h"

namespace {

// The package's scratch records, zero at start and kept for the whole run.
object_type obj_forge;
// Nothing here clears this record or obj_forge between uses, so what one script leaves in them is
// still there for the next. A script that wants a fresh theme has to set all four fields itself.
obj_theme theme_forge;

// ---------------------------------------------------------------------------------------------
// The package's own tests and the adapters between script and engine shapes.

bool is_artifact(object_type* o) {
    // Any one of the four signs is enough, and the kind table is consulted last. An object with
    // name1 at 0 and no art_name still counts as an artifact when its kind carries TR3_NORM_ART.
    // k_idx is used as an index without a test here, so the registration has to vet the object
    // first.
    return o->tval == TV_RANDART || o->name1 || o->art_name || (k_info[o->k_idx].flags3 & TR3_NORM_ART);
}

// Awareness belongs to the kind, not to the single object: two objects with the same k_idx always
// get the same answer.
bool is_aware(object_type* o) {
    return k_info[o->k_idx].aware != 0;
}

// Knowledge comes from the object's own IDENT_KNOWN bit or from its kind, and the kind counts only
// when both its flags are set. With easy_know set but aware clear, an object without the bit is
// still unknown; once the kind becomes aware, every object of it answers true.
bool is_known(object_type* o) {
    const object_kind& k = k_info[o->k_idx];
    return (o->ident & IDENT_KNOWN) || (k.easy_know && k.aware);
}

// The script-side partner of is_aware. The change itself is left to object_aware, and the script
// gets no result back.
void set_aware(object_type* o) {
    object_aware(o);
}

// Works on the object through object_known, where set_aware goes through object_aware. is_known
// can therefore turn true by either road if the kind is easy_know.
void set_known(object_type* o) {
    object_known(o);
}

// The theme crosses by value; the record a script passes is only read.
bool script_make_object(object_type* o, bool good, bool great, obj_theme* theme) {
    // The dereference needs a real theme, which is why the registration tests the fourth argument
    // with arg_live_theme.
    return make_object(o, good, great, *theme);
}

// A nil stream means the screen.
s32 script_object_out_desc(object_type* o, FILE* file, bool trim_down, bool wait_for_it) {
    // The stream goes on unchanged, null included. The 1 returned below is a constant and says
    // nothing about what was shown.
    object_out_desc(o, file, trim_down, wait_for_it);
    return 1;
}

// The pseudo-sense words are shown in messages: a word may change, never vanish.
bool sense_word_given(char*, void* incoming) {
    // Only the pointer is looked at, not the text, so an empty word passes and nil is refused.
    return incoming != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Registration, in the package's order.

void declare_types(lua_State* L) {
    // All seven types are declared before a global, field or function that uses them is bound.
    // FILE and header get no fields in this package: scripts can hold such a record, as with
    // e_head or the stream for object_out_desc, but see nothing inside it.
    BIND_USERTYPE(L, FILE);
    BIND_USERTYPE(L, object_type);
    BIND_USERTYPE(L, ego_item_type);
    BIND_USERTYPE(L, header);
    BIND_USERTYPE(L, obj_theme);
    BIND_USERTYPE(L, artifact_type);
    BIND_USERTYPE(L, object_kind);
}

// A script fills these four fields, in theme_forge for example, and hands the record to
// make_object, which takes its own copy through script_make_object.
void open_theme(lua_State* L) {
    BIND_CLASS(L, obj_theme);
    BIND_FIELD(L, obj_theme, treasure);
    BIND_FIELD(L, obj_theme, combat);
    BIND_FIELD(L, obj_theme, magic);
    BIND_FIELD(L, obj_theme, tools);
}

// Most fields of a kind are bound plainly. The exceptions are the values the engine uses to find
// something else: the two text offsets and the power.
void open_kind(lua_State* L) {
    BIND_CLASS(L, object_kind);
    // The name is an offset into the k_name block, so its limit is the size of that block in
    // bytes, not the number of kinds. With a block of 5000 bytes, 4999 is the last offset inside
    // it.
    BIND_FIELD_LIMITED(L, object_kind, name, table_name_bytes<&k_head>);
    BIND_FIELD_LIMITED(L, object_kind, text, table_text_bytes<&k_head>);
    BIND_FIELD(L, object_kind, tval);
    BIND_FIELD(L, object_kind, sval);
    BIND_FIELD(L, object_kind, pval);
    BIND_FIELD(L, object_kind, pval2);
    BIND_FIELD(L, object_kind, to_h);
    BIND_FIELD(L, object_kind, to_d);
    BIND_FIELD(L, object_kind, to_a);
    BIND_FIELD(L, object_kind, ac);
    BIND_FIELD(L, object_kind, dd);
    BIND_FIELD(L, object_kind, ds);
    BIND_FIELD(L, object_kind, weight);
    BIND_FIELD(L, object_kind, cost);
    BIND_FIELD(L, object_kind, flags1);
    BIND_FIELD(L, object_kind, flags2);
    BIND_FIELD(L, object_kind, flags3);
    BIND_FIELD(L, object_kind, flags4);
    BIND_FIELD(L, object_kind, flags5);
    BIND_FIELD(L, object_kind, locale);
    BIND_FIELD(L, object_kind, chance);
    BIND_FIELD(L, object_kind, level);
    BIND_FIELD(L, object_kind, extra);
    BIND_FIELD(L, object_kind, d_attr);
    BIND_FIELD(L, object_kind, d_char);
    BIND_FIELD(L, object_kind, x_attr);
    BIND_FIELD(L, object_kind, x_char);
    BIND_FIELD(L, object_kind, flavor);
    BIND_FIELD(L, object_kind, easy_know);
    BIND_FIELD(L, object_kind, aware);
    BIND_FIELD(L, object_kind, tried);
    BIND_FIELD(L, object_kind, know);
    BIND_FIELD(L, object_kind, esp);
    BIND_FIELD(L, object_kind, btval);
    BIND_FIELD(L, object_kind, bsval);
    BIND_FIELD(L, object_kind, artifact);
    // A kind need not have a power, so this form admits the value for none besides the indexes
    // inside the power table.
    BIND_FIELD_LIMITED_OR_NONE(L, object_kind, power, table_count_powers);
}

// Laid out like the object kinds, but with offsets into the artifact blocks.
void open_artifact(lua_State* L) {
    BIND_CLASS(L, artifact_type);
    // The limits come from a_head because these offsets are read against a_name and a_text.
    // Measured by another table's header, an offset could pass and still point outside the block.
    BIND_FIELD_LIMITED(L, artifact_type, name, table_name_bytes<&a_head>);
    BIND_FIELD_LIMITED(L, artifact_type, text, table_text_bytes<&a_head>);
    BIND_FIELD(L, artifact_type, tval);
    BIND_FIELD(L, artifact_type, sval);
    BIND_FIELD(L, artifact_type, pval);
    BIND_FIELD(L, artifact_type, to_h);
    BIND_FIELD(L, artifact_type, to_d);
    BIND_FIELD(L, artifact_type, to_a);
    BIND_FIELD(L, artifact_type, ac);
    BIND_FIELD(L, artifact_type, dd);
    BIND_FIELD(L, artifact_type, ds);
    BIND_FIELD(L, artifact_type, weight);
    BIND_FIELD(L, artifact_type, cost);
    BIND_FIELD(L, artifact_type, flags1);
    BIND_FIELD(L, artifact_type, flags2);
    BIND_FIELD(L, artifact_type, flags3);
    BIND_FIELD(L, artifact_type, flags4);
    BIND_FIELD(L, artifact_type, flags5);
    BIND_FIELD(L, artifact_type, level);
    BIND_FIELD(L, artifact_type, rarity);
    BIND_FIELD(L, artifact_type, cur_num);
    BIND_FIELD(L, artifact_type, max_num);
    BIND_FIELD(L, artifact_type, esp);
    BIND_FIELD_LIMITED_OR_NONE(L, artifact_type, power, table_count_powers);
}

// Egos follow the same pattern once more, with e_head giving the block sizes for the two offsets.
void open_ego(lua_State* L) {
    BIND_CLASS(L, ego_item_type);
    BIND_FIELD_LIMITED(L, ego_item_type, name, table_name_bytes<&e_head>);
    BIND_FIELD_LIMITED(L, ego_item_type, text, table_text_bytes<&e_head>);
    BIND_FIELD(L, ego_item_type, before);
    BIND_FIELD(L, ego_item_type, tval);
    BIND_FIELD(L, ego_item_type, min_sval);
    BIND_FIELD(L, ego_item_type, max_sval);
    BIND_FIELD(L, ego_item_type, rating);
    BIND_FIELD(L, ego_item_type, level);
    BIND_FIELD(L, ego_item_type, rarity);
    BIND_FIELD(L, ego_item_type, mrarity);
    BIND_FIELD(L, ego_item_type, max_to_h);
    BIND_FIELD(L, ego_item_type, max_to_d);
    BIND_FIELD(L, ego_item_type, max_to_a);
    BIND_FIELD(L, ego_item_type, max_pval);
    BIND_FIELD(L, ego_item_type, cost);
    BIND_FIELD(L, ego_item_type, rar);
    BIND_FIELD(L, ego_item_type, flags1);
    BIND_FIELD(L, ego_item_type, flags2);
    BIND_FIELD(L, ego_item_type, flags3);
    BIND_FIELD(L, ego_item_type, flags4);
    BIND_FIELD(L, ego_item_type, flags5);
    BIND_FIELD(L, ego_item_type, esp);
    BIND_FIELD(L, ego_item_type, fego);
    BIND_FIELD_LIMITED_OR_NONE(L, ego_item_type, power, table_count_powers);
}

// The limited fields are the object's links into other tables: its kind, artifact, egos, the next
// object and the holding monster. Their limits are functions, so a table that has grown since
// registration is measured at its new size.
void open_object(lua_State* L) {
    BIND_CLASS(L, object_type);
    // is_artifact, is_aware and is_known index k_info with this value directly, so a number
    // outside the table must not get into the record.
    BIND_FIELD_LIMITED(L, object_type, k_idx, table_count_object_kinds);
    BIND_FIELD(L, object_type, iy);
    BIND_FIELD(L, object_type, ix);
    BIND_FIELD(L, object_type, tval);
    BIND_FIELD(L, object_type, sval);
    BIND_FIELD(L, object_type, pval);
    BIND_FIELD(L, object_type, pval2);
    BIND_FIELD(L, object_type, pval3);
    BIND_FIELD(L, object_type, discount);
    BIND_FIELD(L, object_type, number);
    BIND_FIELD(L, object_type, weight);
    BIND_FIELD(L, object_type, elevel);
    BIND_FIELD(L, object_type, exp);
    // Zero stands for no artifact, and any other value makes is_artifact answer true. The two ego
    // fields after it share one limit because both index the ego table.
    BIND_FIELD_LIMITED(L, object_type, name1, table_count_artifacts);
    BIND_FIELD_LIMITED(L, object_type, name2, table_count_object_egos);
    BIND_FIELD_LIMITED(L, object_type, name2b, table_count_object_egos);
    BIND_FIELD(L, object_type, xtra1);
    BIND_FIELD(L, object_type, xtra2);
    BIND_FIELD(L, object_type, to_h);
    BIND_FIELD(L, object_type, to_d);
    BIND_FIELD(L, object_type, to_a);
    BIND_FIELD(L, object_type, ac);
    BIND_FIELD(L, object_type, dd);
    BIND_FIELD(L, object_type, ds);
    BIND_FIELD(L, object_type, timeout);
    BIND_FIELD(L, object_type, ident);
    BIND_FIELD(L, object_type, marked);
    BIND_FIELD(L, object_type, note);
    BIND_FIELD(L, object_type, art_name);
    BIND_FIELD(L, object_type, art_flags1);
    BIND_FIELD(L, object_type, art_flags2);
    BIND_FIELD(L, object_type, art_flags3);
    BIND_FIELD(L, object_type, art_flags4);
    BIND_FIELD(L, object_type, art_flags5);
    BIND_FIELD(L, object_type, art_esp);
    // This links to another object and held_m_idx to a monster, so each is held to the count of
    // its own list.
    BIND_FIELD_LIMITED(L, object_type, next_o_idx, table_count_object_entries);
    BIND_FIELD_LIMITED(L, object_type, held_m_idx, table_count_monster_entries);
    BIND_FIELD(L, object_type, sense);
    BIND_FIELD(L, object_type, found);
    BIND_FIELD(L, object_type, found_aux1);
    BIND_FIELD(L, object_type, found_aux2);
}

// The engine reads every name and text at its offset in these blocks, and the ego table through its
// header: scripts read them but never re-point them.
void open_tables(lua_State* L) {
    // The length is passed by address, so the bound follows max_o_idx as objects come and go
    // instead of staying at its value during registration.
    BIND_GLOBAL_ARRAY(L, o_list, &max_o_idx);
    BIND_GLOBAL_ARRAY(L, k_info, &max_k_idx);
    BIND_GLOBAL_READ_ONLY(L, k_name);
    BIND_GLOBAL_READ_ONLY(L, k_text);
    BIND_GLOBAL_ARRAY(L, a_info, &max_a_idx);
    BIND_GLOBAL_READ_ONLY(L, a_name);
    BIND_GLOBAL_READ_ONLY(L, a_text);
    // The kind and artifact headers serve only for the offset limits above; this is the one header
    // handed to scripts.
    BIND_GLOBAL_READ_ONLY(L, e_head);
    BIND_GLOBAL_ARRAY(L, e_info, &max_e_idx);
    BIND_GLOBAL_READ_ONLY(L, e_name);
    BIND_GLOBAL_READ_ONLY(L, e_text);
}

// The tests after a function's name match its arguments by position, and {} leaves a position
// untested. Arguments beyond the last test are untested too, so a new parameter in an engine
// function may need its test moved.
void open_making_functions(lua_State* L) {
    BIND_FUNCTION(L, m_bonus);
    BIND_CHECKED(L, wield_slot_ideal, arg_known_object);
    BIND_CHECKED(L, wield_slot, arg_known_object);
    BIND_CHECKED(L, object_flags, arg_known_object);
    BIND_CHECKED(L, object_desc, arg_known_object);
    // The adapter takes the engine function's name, so scripts call object_out_desc and get the
    // fixed result 1.
    BIND_CHECKED_AS(L, script_object_out_desc, "object_out_desc", arg_known_object);
    // The inven_item calls take a pack slot and the floor_item calls below take the index of a
    // floor object. The two number ranges mean different things, hence the different tests.
    BIND_CHECKED(L, inven_item_describe, arg_pack_slot);
    BIND_CHECKED(L, inven_item_increase, arg_pack_slot);
    BIND_CHECKED(L, inven_item_optimize, arg_pack_slot);
    BIND_CHECKED(L, floor_item_describe, arg_floor_object);
    BIND_CHECKED(L, floor_item_increase, arg_floor_object);
    BIND_CHECKED(L, floor_item_optimize, arg_floor_object);
    BIND_CHECKED(L, delete_object_idx, arg_floor_object);
    BIND_FUNCTION(L, o_pop);
    BIND_FUNCTION(L, get_obj_num_prep);
    BIND_FUNCTION(L, ident_all);
    BIND_FUNCTION(L, get_obj_num);
    BIND_FUNCTION(L, lookup_kind);
    // Wiping, preparing and copying write into their first argument, so it is tested with
    // arg_live_object and not with the arg_known_object that guards calls working on a finished
    // object.
    BIND_CHECKED(L, object_wipe, arg_live_object);
    BIND_CHECKED(L, object_prep, arg_live_object, arg_object_kind_index);
    BIND_CHECKED(L, object_copy, arg_live_object, arg_live_object);
    BIND_CHECKED(L, inven_carry_okay, arg_known_object);
    BIND_CHECKED(L, apply_magic, arg_known_object);
    // The two empty tests stand for good and great. They have to stay, or the theme test would
    // fall on the wrong argument.
    BIND_CHECKED_AS(L, script_make_object, "make_object", arg_live_object, {}, {}, arg_live_theme);
    // The second argument is left untested; the last two are the grid, row before column. Swapping
    // these tests would measure each coordinate against the wrong side of the level.
    BIND_CHECKED(L, drop_near, arg_known_object, {}, arg_level_row, arg_level_column);
    BIND_CHECKED(L, get_object, arg_item_index);
}

void open_pack_functions(lua_State* L) {
    BIND_FUNCTION(L, new_object);
    // Ending an object has a narrower test than using one: arg_scratch_object instead of the
    // arg_known_object asked for by inven_carry and is_blessed.
    BIND_CHECKED(L, end_object, arg_scratch_object);
    BIND_FUNCTION(L, get_item_aux);
    BIND_FUNCTION(L, lua_set_item_tester);
    BIND_FUNCTION(L, is_magestaff);
    // bind_player_effect_names registers this same engine function under the same name, so both
    // registrations lead scripts to one place.
    BIND_FUNCTION(L, identify_pack_fully);
    BIND_CHECKED(L, inven_carry, arg_known_object);
    BIND_FUNCTION(L, calc_total_weight);
    BIND_CHECKED(L, get_slot, arg_body_part_slot);
    BIND_CHECKED(L, is_blessed, arg_known_object);
    // Built by hand because the binding needs an acceptance test as well as an address. From the
    // inside out: describe the slot by its type and name, attach it to the engine's variable, then
    // let sense_word_given judge each new value.
    bind_global(L, bind_accepting(bind_at_address(bind_storage_slot<decltype(sense_desc)>("sense_desc"),
                                                  (void*)&sense_desc),
                                  sense_word_given));
    BIND_CHECKED(L, object_pickup, arg_floor_object);
}

// All eleven functions ask for arg_known_object. For the first three this is essential, since they
// look up the kind by k_idx without checking it.
void open_knowledge_functions(lua_State* L) {
    BIND_CHECKED(L, is_artifact, arg_known_object);
    BIND_CHECKED(L, is_aware, arg_known_object);
    BIND_CHECKED(L, is_known, arg_known_object);
    BIND_CHECKED(L, set_aware, arg_known_object);
    BIND_CHECKED(L, set_known, arg_known_object);
    BIND_CHECKED(L, value_check_aux1, arg_known_object);
    BIND_CHECKED(L, value_check_aux1_magic, arg_known_object);
    BIND_CHECKED(L, value_check_aux2, arg_known_object);
    BIND_CHECKED(L, value_check_aux2_magic, arg_known_object);
    BIND_CHECKED(L, select_sense, arg_known_object);
    BIND_CHECKED(L, remove_curse_object, arg_known_object);
}

} // namespace

// The steps build on each other: types first, then the scratch records of those types, constants
// and fields, then the tables made of those records, and last the functions that take them. New
// entries belong inside the matching step so that the order scripts see stays the same.
int tolua_object_open(lua_State* L) {
    bind_open(L);
    declare_types(L);
    BIND_GLOBAL(L, obj_forge);
    BIND_GLOBAL(L, theme_forge);
    bind_constant_table(L, object_flag_constants, object_flag_constant_count);
    bind_constant_table(L, object_sval_constants, object_sval_constant_count);
    bind_constant_table(L, object_ident_constants, object_ident_constant_count);
    open_theme(L);
    open_kind(L);
    open_artifact(L);
    open_ego(L);
    open_object(L);
    bind_constant_table(L, object_sense_constants, object_sense_constant_count);
    open_tables(L);
    open_making_functions(L);
    open_pack_functions(L);
    open_knowledge_functions(L);
    return 1;
}
