// The spells package's effect functions under their engine names: teleports, detections, projections,
// healing, curses and identification, area and aimed effects and the prompts spells use. Every
// direction, grid, monster, stat and feature a script passes is tested before the engine indexes with it.
#include "script/spells_effects.h"

#include "cave/area_mapping.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/alchemy.h"
#include "magic/detection.h"
#include "magic/earthquake.h"
#include "magic/fetch.h"
#include "magic/identify_pack.h"
#include "magic/item_identify.h"
#include "magic/item_recharge.h"
#include "magic/monster_area_effects.h"
#include "magic/passwall.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_grid_effects.h"
#include "magic/player_side_effects.h"
#include "magic/projection.h"
#include "magic/recall_dungeon.h"
#include "magic/remove_curse.h"
#include "magic/room_light.h"
#include "magic/sanity.h"
#include "magic/self_knowledge.h"
#include "magic/stat_change.h"
#include "magic/stat_changes.h"
#include "magic/swap_position.h"
#include "magic/teleport.h"
#include "magic/touch_spells.h"
#include "magic/void_gate_create.h"
#include "magic/wild_mode.h"
#include "objects/object_type.h"
#include "objects/random_artifacts.h"
#include "player/wishes.h"
#include "script/script_arg_checks.h"
#include "script/script_level_guard.h"
#include "script/spells_arg_checks.h"

namespace {

// Puts the engine's spell effects within reach of scripts, grouped by kind into helpers that three
// entry points call; get_pos_player has an entry point of its own. The checks listed after a
// function's name apply to its arguments by position. This empty check fills the place of an
// argument that needs no test, so that the check behind it meets the right one. Arguments that are
// used as directions, grids, monsters, stats or features get the matching check from the shared
// sets.
const bind_arg_check any{};

// The spot's row and column go back to the script; whether one was found does not.
void script_get_pos_player(int dis, int* y, int* x) {
    get_pos_player(dis, y, x);
}

void bind_teleports(lua_State* L) {
    // The direction is the second argument; without the filler in front, arg_direction would test
    // the first.
    BIND_CHECKED(L, teleport_player_directed, any, arg_direction);
    BIND_CHECKED(L, teleport_away, arg_live_monster_index);
    BIND_FUNCTION(L, teleport_player);
    // Grid arguments are given row first, then column, and the checks must stand in that same
    // order, since the two are tested separately.
    BIND_CHECKED(L, teleport_player_to, arg_level_row, arg_level_column);
    // Unlike teleport_away, this also takes a target grid, so the monster index is followed by row
    // and column checks.
    BIND_CHECKED(L, teleport_monster_to, arg_live_monster_index, arg_level_row, arg_level_column);
    BIND_CHECKED(L, teleport_monster, arg_direction);
    BIND_FUNCTION(L, teleport_player_level);
    BIND_ON_LEVEL(L, fetch, arg_direction);
    BIND_FUNCTION(L, recall_player);
}

void bind_player_effects(lua_State* L) {
    BIND_FUNCTION(L, take_hit);
    BIND_FUNCTION(L, take_sanity_hit);
    // The first two arguments pass as they are; the grid is the third and fourth.
    BIND_CHECKED(L, project, any, any, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, corrupt_player);
    // The feature to grow comes from the script, so it is held to 0..max_f_idx - 1; grow_grass and
    // grow_trees are bound with no such check.
    BIND_CHECKED(L, grow_things, arg_feature);
    BIND_ON_LEVEL(L, grow_grass);
    BIND_ON_LEVEL(L, grow_trees);
    BIND_FUNCTION(L, hp_player);
    BIND_FUNCTION(L, heal_insanity);
    BIND_ON_LEVEL(L, warding_glyph);
    BIND_ON_LEVEL(L, explosive_rune);
    // The stat must lie in A_STR..A_CHR for all three stat functions; a further function that
    // takes one needs arg_stat too.
    BIND_CHECKED(L, do_dec_stat, arg_stat);
    BIND_CHECKED(L, do_res_stat, arg_stat);
    BIND_CHECKED(L, do_inc_stat, arg_stat);
    BIND_FUNCTION(L, identify_pack);
    BIND_FUNCTION(L, remove_curse);
    BIND_FUNCTION(L, remove_all_curse);
    BIND_FUNCTION(L, restore_level);
    // nil or nothing: the list goes to the screen.
    BIND_FUNCTION(L, self_knowledge, 0);
    BIND_FUNCTION(L, lose_all_info);
}

void bind_detections(lua_State* L) {
    BIND_FUNCTION(L, detect_objects_gold);
    BIND_FUNCTION(L, detect_objects_normal);
    BIND_FUNCTION(L, detect_objects_magic);
    BIND_FUNCTION(L, detect_monsters_normal);
    BIND_FUNCTION(L, detect_monsters_invis);
    BIND_FUNCTION(L, detect_monsters_evil);
    BIND_FUNCTION(L, detect_monsters_good);
    BIND_FUNCTION(L, detect_monsters_xxx);
    BIND_FUNCTION(L, detect_monsters_string);
    BIND_FUNCTION(L, detect_monsters_nonliving);
    BIND_FUNCTION(L, detect_all);
}

void bind_objects_and_monsters(lua_State* L) {
    BIND_ON_LEVEL(L, stair_creation);
    BIND_FUNCTION(L, tgt_pt);
    BIND_CHECKED(L, wall_stone, arg_level_row, arg_level_column);
    // This takes an object record, not a number, so the test is on the record itself.
    BIND_CHECKED(L, create_artifact, arg_known_object);
    BIND_CHECKED(L, wall_to_mud, arg_direction);
    BIND_FUNCTION(L, ident_spell);
    BIND_FUNCTION(L, identify_fully);
    BIND_FUNCTION(L, recharge);
    BIND_FUNCTION(L, aggravate_monsters);
    BIND_FUNCTION(L, genocide_aux);
    BIND_FUNCTION(L, genocide);
    BIND_FUNCTION(L, mass_genocide);
    BIND_FUNCTION(L, probing);
    BIND_FUNCTION(L, banish_evil);
    BIND_FUNCTION(L, dispel_evil);
    BIND_FUNCTION(L, dispel_good);
    BIND_FUNCTION(L, dispel_undead);
    BIND_FUNCTION(L, dispel_monsters);
    BIND_FUNCTION(L, dispel_living);
    BIND_FUNCTION(L, dispel_demons);
    BIND_FUNCTION(L, turn_undead);
}

void bind_area_effects(lua_State* L) {
    BIND_FUNCTION(L, door_creation);
    BIND_FUNCTION(L, trap_creation);
    BIND_FUNCTION(L, glyph_creation);
    BIND_CHECKED(L, wipe, arg_level_row, arg_level_column);
    BIND_CHECKED(L, destroy_area, arg_level_row, arg_level_column);
    BIND_CHECKED(L, earthquake, arg_level_row, arg_level_column);
    BIND_CHECKED(L, lite_room, arg_level_row, arg_level_column);
    BIND_CHECKED(L, unlite_room, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, lite_area);
    BIND_FUNCTION(L, unlite_area);
    BIND_CHECKED(L, fire_ball_beam, any, arg_direction);
    BIND_FUNCTION(L, make_wish);
    BIND_CHECKED(L, fire_wave, any, arg_direction);
}

void bind_aimed(lua_State* L) {
    BIND_CHECKED(L, fire_cloud, any, arg_direction);
    BIND_CHECKED(L, fire_wall, any, arg_direction);
    BIND_CHECKED(L, fire_ball, any, arg_direction);
    BIND_CHECKED(L, fire_bolt, any, arg_direction);
    BIND_CHECKED(L, fire_beam, any, arg_direction);
    BIND_CHECKED(L, fire_druid_ball, any, arg_direction);
    BIND_CHECKED(L, fire_druid_bolt, any, arg_direction);
    BIND_CHECKED(L, fire_druid_beam, any, arg_direction);
    // Two arguments precede the direction here, one more than for fire_bolt or fire_beam, so the
    // filler stands twice; with only one, arg_direction would test the second argument.
    BIND_CHECKED(L, fire_bolt_or_beam, any, any, arg_direction);
    BIND_FUNCTION(L, alchemy);
    BIND_FUNCTION(L, alter_reality);
    BIND_CHECKED(L, swap_position, arg_level_row, arg_level_column);
    BIND_CHECKED(L, teleport_swap, arg_direction);
    // The radius is also the number of meteors: 255 passes and 256 is refused.
    BIND_CHECKED(L, project_meteor, arg_meteor_radius);
    BIND_CHECKED(L, passwall, arg_direction);
    BIND_CHECKED(L, project_hook, any, arg_direction);
    BIND_CHECKED(L, wizard_lock, arg_direction);
    BIND_FUNCTION(L, reset_recall);
}

void bind_prompts_and_maps(lua_State* L) {
    BIND_FUNCTION(L, get_aim_dir);
    BIND_FUNCTION(L, get_rep_dir);
    BIND_FUNCTION(L, project_los);
    BIND_FUNCTION(L, map_area);
    BIND_FUNCTION(L, wiz_lite);
    BIND_FUNCTION(L, wiz_lite_extra);
    BIND_FUNCTION(L, wiz_dark);
    BIND_CHECKED(L, create_between_gate, any, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, destroy_doors_touch);
    BIND_FUNCTION(L, destroy_traps_touch);
}

} // namespace

// First of the three steps. Four detections are bound here directly; the others come with
// bind_detections in the second step, so a script sees the full set only after both.
void bind_spells_effects_first(lua_State* L) {
    bind_teleports(L);
    bind_player_effects(L);
    BIND_FUNCTION(L, detect_traps);
    BIND_FUNCTION(L, detect_doors);
    BIND_FUNCTION(L, detect_stairs);
    BIND_FUNCTION(L, detect_treasure);
}

void bind_spells_effects_second(lua_State* L) {
    bind_detections(L);
    bind_objects_and_monsters(L);
    bind_area_effects(L);
}

// Most of the fire_ functions come with this step, but fire_ball_beam and fire_wave are bound in
// the second, by bind_area_effects.
void bind_spells_effects_third(lua_State* L) {
    bind_aimed(L);
    bind_prompts_and_maps(L);
}

void bind_spells_get_pos_player(lua_State* L) {
    // The wrapper takes the engine function's name; being void, it leaves the row and column
    // written through its pointers as the only results. None of the three steps above binds it, so
    // this call has to be made separately.
    BIND_FUNCTION_AS(L, script_get_pos_player, "get_pos_player");
}
