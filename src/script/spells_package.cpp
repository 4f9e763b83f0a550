// The spells package: the constants that describe projections, the globals of the lasting effect, the
// detections and the teleports, the effect functions, and the power, spell and school records with the
// operations that fill, fetch, select and roll them, registered in the order the module's scripts rely on.
#include <cstdio>

#include "gamedata/startup_tables.h"
#include "magic/detection.h"
#include "magic/projection.h"
#include "magic/spell_chances.h"
#include "magic/spell_prompt.h"
#include "magic/spell_tables.h"
#include "magic/teleport.h"
#include "objects/object_type.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/packages.h"
#include "script/script_arg_checks.h"
#include "script/script_power_helpers.h"
#include "script/spells_arg_checks.h"
#include "script/spells_constants.h"
#include "script/spells_effects.h"

namespace {

// A power list's names are the engine's own copies, like the spell names. Every record, index and count
// a script passes is placed inside its list, and every stat among the six, before the engine reads them.
void open_power_functions(lua_State* L) {
    BIND_CLASS(L, magic_power);
    BIND_FIELD(L, magic_power, min_lev);
    BIND_FIELD(L, magic_power, mana_cost);
    BIND_FIELD(L, magic_power, fail);
    BIND_FIELD_OWNED(L, magic_power, name);
    BIND_FIELD_OWNED(L, magic_power, desc);
    BIND_CHECKED(L, new_magic_power, arg_power_count);
    BIND_CHECKED(L, get_magic_power, arg_listed_power, arg_power_index);
    BIND_CHECKED(L, select_magic_power, {}, arg_listed_power, arg_power_list_count, {}, {}, arg_stat);
    bind_function<&magic_power_sucess>(L, "magic_power_sucess", 2, {}, {arg_listed_power, arg_stat});
    BIND_CHECKED(L, add_new_power, {}, {}, {}, {}, {}, {}, arg_stat);
    // The engine sizes the power table by it: scripts grow it only through add_new_power.
    BIND_GLOBAL_READ_ONLY(L, power_max);
}

void declare_types(lua_State* L) {
    BIND_USERTYPE(L, magic_power);
    BIND_USERTYPE(L, school_type);
    BIND_USERTYPE(L, spell_type);
    BIND_USERTYPE(L, object_type);
    BIND_USERTYPE(L, FILE);
}

// The names are the engine's own copies: an assignment stores another copy and frees the one it replaces.
void open_spell_records(lua_State* L) {
    BIND_CLASS(L, spell_type);
    BIND_FIELD_OWNED(L, spell_type, name);
    BIND_FIELD(L, spell_type, skill_level);
    BIND_FIELD(L, spell_type, mana);
    BIND_FIELD(L, spell_type, mana_max);
    BIND_FIELD(L, spell_type, fail);
    BIND_FIELD(L, spell_type, level);
    BIND_CLASS(L, school_type);
    BIND_FIELD_OWNED(L, school_type, name);
    BIND_FIELD_LIMITED(L, school_type, skill, table_count_skills);
}

void open_spell_functions(lua_State* L) {
    BIND_CHECKED(L, new_school, arg_school_row);
    BIND_CHECKED(L, new_spell, arg_spell_row);
    BIND_CHECKED(L, spell, arg_spell_row);
    BIND_CHECKED(L, school, arg_school_row);
    BIND_FUNCTION(L, lua_get_level);
    bind_function<static_cast<s32 (*)(s32, s32, s32, s32, s32, s32)>(&lua_spell_chance)>(L,
                                                                                         "lua_spell_chance");
    BIND_FUNCTION(L, lua_spell_device_chance);
    // The action goes into the prompt and the tester names the script function asked of each spell.
    BIND_CHECKED(L, get_school_spell, arg_text, arg_text);
}

} // namespace

int tolua_spells_open(lua_State* L) {
    bind_open(L);
    declare_types(L);
    bind_constant_table(L, spells_projection_constants, spells_projection_constant_count);
    BIND_GLOBAL(L, project_time);
    bind_spells_effects_first(L);
    BIND_GLOBAL(L, hack_no_detect_message);
    bind_spells_effects_second(L);
    bind_constant_table(L, spells_effect_shape_constants, spells_effect_shape_constant_count);
    bind_spells_effects_third(L);
    open_power_functions(L);
    open_spell_records(L);
    open_spell_functions(L);
    BIND_GLOBAL(L, last_teleportation_y);
    BIND_GLOBAL(L, last_teleportation_x);
    bind_spells_get_pos_player(L);
    return 1;
}
