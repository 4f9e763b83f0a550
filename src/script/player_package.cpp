// The player script package: the character's record, races, subraces, classes and gods, the timed
// effects and the experience, piety and world functions, registered in the order the module's scripts
// rely on.
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/script_host.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "magic/wild_mode.h"
#include "objects/object_type.h"
#include "player/bonus_calc.h"
#include "player/class_switching.h"
#include "player/commands.h"
#include "player/experience.h"
#include "player/gods.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/timed_effects.h"
#include "script/binding.h"
#include "script/packages.h"
#include "script/player_arg_checks.h"
#include "script/player_constants.h"
#include "script/player_record_fields.h"
#include "script/script_arg_checks.h"
#include "script/script_level_guard.h"

namespace {

// The player record is the engine's: scripts change its fields, never which record it is.
bool refuse_new_record(char*, void*) {
    // Every assignment is turned down, whatever the value. It is attached to the global player in
    // open_globals and does not touch writes to the record's fields.
    return false;
}

// Growing the god table moves it: records scripts hold from before reach no god any more.
s16 script_add_new_gods(const char* name) {
    // The address and the count must be saved before add_new_gods runs, because afterwards both
    // globals may describe the new table.
    deity_type* old = deity_info;
    const int old_count = max_gods;
    const s16 god = add_new_gods(name);
    lua_State* L = script_host_state();
    // If the table stayed in place, the second condition ends the loop before its first pass and
    // held records stay valid. If it moved from a table of three gods, the records at old + 0 to
    // old + 2 are forgotten. Only addresses are computed from old; the former table is not read.
    for (int i = 0; i < old_count && old != deity_info; i++)
        bind_forget_record(L, old + i, bind_type_of<deity_type>());
    return god;
}

// object_type is declared here as well as in the object package: check_experience_obj takes one,
// and script_open_packages opens this package first.
void declare_types(lua_State* L) {
    BIND_USERTYPE(L, player_race_mod);
    BIND_USERTYPE(L, deity_type);
    BIND_USERTYPE(L, object_type);
    BIND_USERTYPE(L, player_class);
    BIND_USERTYPE(L, player_race);
    BIND_USERTYPE(L, player_type);
}

// The array is bounded by the address of max_gods, so a god added through add_new_gods comes
// within reach without a new registration.
void open_gods(lua_State* L) {
    BIND_CLASS(L, deity_type);
    BIND_FIELD(L, deity_type, name);
    BIND_GLOBAL_ARRAY(L, deity_info, &max_gods);
}

// The class has to be opened before its fields are added. The two parts together make one list, so
// part one must run first to keep the field order.
void open_player_record(lua_State* L) {
    BIND_CLASS(L, player_type);
    open_player_record_part_one(L);
    open_player_record_part_two(L);
}

void open_globals(lua_State* L) {
    BIND_GLOBAL(L, energy_use);
    // Scripts reach the character through this global. The slot is tied to the engine's own
    // variable, and refuse_new_record keeps a script from replacing it.
    bind_global(L, bind_accepting(bind_at_address(bind_storage_slot<decltype(player)>("player"), (void*)&player),
                                  refuse_new_record));
    BIND_GLOBAL_READ_ONLY(L, max_rp_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, race_info, &max_rp_idx);
    BIND_GLOBAL(L, rp_name);
    BIND_GLOBAL(L, rp_text);
    BIND_GLOBAL_READ_ONLY(L, max_rmp_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, race_mod_info, &max_rmp_idx);
    BIND_GLOBAL(L, rmp_name);
    BIND_GLOBAL(L, rmp_text);
    // The class count serves as the live bound of this array but is not itself registered here,
    // unlike the race and subrace counts above.
    BIND_GLOBAL_ARRAY(L, class_info, &max_c_idx);
    BIND_GLOBAL(L, c_name);
    BIND_GLOBAL(L, c_text);
    BIND_GLOBAL(L, flush_failure);
}

// The timed effects come in two runs because tolua_player_open registers the shield constants
// between them.
void open_first_timed_effects(lua_State* L) {
    BIND_FUNCTION(L, set_roots);
    BIND_FUNCTION(L, set_shadow);
    // The first argument is untested; the second has to be a valid race index, matching the limit
    // on parasite_r_idx in the player record.
    BIND_CHECKED(L, set_parasite, {}, arg_race_index);
    BIND_FUNCTION(L, set_disrupt_shield);
    BIND_FUNCTION(L, set_prob_travel);
    BIND_FUNCTION(L, set_project);
    BIND_FUNCTION(L, set_tim_deadly);
    BIND_FUNCTION(L, set_tim_res_time);
    BIND_FUNCTION(L, set_tim_reflect);
    BIND_FUNCTION(L, set_meditation);
    BIND_FUNCTION(L, set_strike);
    BIND_FUNCTION(L, set_walk_water);
    BIND_FUNCTION(L, set_tim_ffall);
    BIND_FUNCTION(L, set_tim_fire_aura);
    BIND_FUNCTION(L, set_tim_regen);
    BIND_FUNCTION(L, set_holy);
    BIND_FUNCTION(L, set_grace);
    BIND_FUNCTION(L, set_mimic);
    BIND_FUNCTION(L, set_no_breeders);
    BIND_FUNCTION(L, set_tim_esp);
    BIND_FUNCTION(L, set_invis);
    BIND_FUNCTION(L, set_lite);
    BIND_FUNCTION(L, set_blind);
    BIND_FUNCTION(L, set_confused);
    BIND_FUNCTION(L, set_poisoned);
    BIND_FUNCTION(L, set_afraid);
    BIND_FUNCTION(L, set_paralyzed);
    BIND_FUNCTION(L, set_image);
    BIND_FUNCTION(L, set_fast);
    BIND_FUNCTION(L, set_light_speed);
    BIND_FUNCTION(L, set_slow);
    BIND_FUNCTION(L, set_shield);
    BIND_FUNCTION(L, apply_flags, 6);
}

// The second run follows the shield constants and ends just before the food constants, so set_food
// is registered next to them.
void open_other_timed_effects(lua_State* L) {
    BIND_FUNCTION(L, set_tim_thunder);
    BIND_FUNCTION(L, set_tim_breath);
    BIND_FUNCTION(L, set_tim_fly);
    BIND_FUNCTION(L, set_blessed);
    BIND_FUNCTION(L, set_hero);
    BIND_FUNCTION(L, set_shero);
    BIND_FUNCTION(L, set_protevil);
    BIND_FUNCTION(L, set_protgood);
    BIND_FUNCTION(L, set_protundead);
    BIND_FUNCTION(L, set_invuln);
    BIND_FUNCTION(L, set_tim_invis);
    BIND_FUNCTION(L, set_tim_infra);
    BIND_FUNCTION(L, set_mental_barrier);
    BIND_FUNCTION(L, set_poison);
    BIND_FUNCTION(L, set_oppose_acid);
    BIND_FUNCTION(L, set_oppose_elec);
    BIND_FUNCTION(L, set_oppose_fire);
    BIND_FUNCTION(L, set_oppose_cold);
    BIND_FUNCTION(L, set_oppose_pois);
    BIND_FUNCTION(L, set_oppose_ld);
    BIND_FUNCTION(L, set_oppose_cc);
    BIND_FUNCTION(L, set_oppose_ss);
    BIND_FUNCTION(L, set_oppose_nex);
    BIND_FUNCTION(L, set_stun);
    BIND_FUNCTION(L, set_cut);
    BIND_FUNCTION(L, set_food);
}

void open_experience(lua_State* L) {
    BIND_FUNCTION(L, check_experience);
    BIND_CHECKED(L, check_experience_obj, arg_live_object);
    BIND_FUNCTION(L, gain_exp);
    BIND_FUNCTION(L, lose_exp);
    // Bound through the level guard rather than as a plain function, because its answer depends on
    // the level the player stands on.
    BIND_ON_LEVEL(L, no_lite);
    BIND_GLOBAL(L, dun_level);
}

// inc_piety and abandon_god also accept GOD_ALL. follow_god and desc_god need one particular god,
// so they take only an index inside the table.
void open_god_functions(lua_State* L) {
    BIND_CHECKED(L, inc_piety, arg_god_or_all);
    BIND_CHECKED(L, abandon_god, arg_god_or_all);
    BIND_FUNCTION(L, wisdom_scale);
    BIND_CHECKED(L, follow_god, arg_god);
    // Scripts get the wrapper under the engine's name, so growing the table from a script always
    // passes through the step that forgets old records.
    BIND_FUNCTION_AS(L, script_add_new_gods, "add_new_gods");
    BIND_CHECKED(L, desc_god, arg_god);
}

void open_world_functions(lua_State* L) {
    BIND_FUNCTION(L, do_cmd_throw);
    BIND_FUNCTION(L, change_wild_mode);
    BIND_CHECKED(L, switch_class, arg_class);
    // The specialty is judged against the class cp_ptr points to at the time of the call, so the
    // same number can pass for one class and fail for another.
    BIND_CHECKED(L, switch_subclass, arg_specialty);
    BIND_CHECKED(L, switch_subrace, arg_subrace);
    BIND_CHECKED(L, get_subrace_title, arg_subrace);
    BIND_CHECKED(L, set_subrace_title, arg_subrace);
    BIND_FUNCTION(L, do_rebirth);
    BIND_FUNCTION(L, test_race_flags);
}

void open_end_globals(lua_State* L) {
    BIND_GLOBAL(L, wizard);
    BIND_GLOBAL(L, total_winner);
    BIND_GLOBAL(L, has_won);
    BIND_GLOBAL(L, plmr_monsters);
    BIND_GLOBAL(L, lark_monsters);
    BIND_GLOBAL(L, grv_monsters);
    // The array holds one entry for each dungeon, hence the dungeon count as its bound.
    BIND_GLOBAL_ARRAY(L, max_dlv, &max_d_idx);
}

} // namespace

// Constants are registered between the groups of functions and records, and that sequence is part
// of what scripts rely on. Record classes come before the globals that expose tables of them, so
// the race records precede open_globals.
int tolua_player_open(lua_State* L) {
    bind_open(L);
    declare_types(L);
    BIND_CONSTANT(L, PY_MAX_LEVEL);
    // The experience table has a fixed length, so its bound is the constant itself and not the
    // address of a count.
    BIND_GLOBAL_ARRAY(L, player_exp, PY_MAX_LEVEL);
    bind_player_state_constants(L);
    open_gods(L);
    bind_body_constants(L);
    open_player_record(L);
    bind_spellbinder_constants(L);
    open_player_race_records(L);
    open_globals(L);
    open_first_timed_effects(L);
    bind_shield_constants(L);
    open_other_timed_effects(L);
    bind_food_constants(L);
    open_experience(L);
    bind_god_constants(L);
    open_god_functions(L);
    bind_power_constants(L);
    open_world_functions(L);
    bind_winner_constants(L);
    open_end_globals(L);
    return 1;
}
