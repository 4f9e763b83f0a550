// The skills script package: the character's class record, the skill and ability tables with their
// numbers, and the functions that read skills, find skills and abilities by name and name the
// character's class, race and subrace.
#include "gamedata/player_info.h"
#include "gamedata/skill_file.h"
#include "gamedata/skill_info.h"
#include "game/savefile.h"
#include "player/abilities.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/packages.h"
#include "script/script_arg_checks.h"

namespace {

// Registers the skills package with Lua: tolua_skills_open names three record types, then four
// open_ functions bind their fields, the engine tables, the constants and the functions. A number
// checked as a skill or an ability passes skill_number or ability_number first, because
// get_skill_name, for one, indexes s_info with no test of its own. The script_ wrappers narrow
// engine results to s16 and are bound under the engine's names. The name functions turn offsets
// held in records into text by adding them to shared blocks such as s_name and c_name.
bool skill_number(lua_State* L, int pos) {
    const s32 s = bind_to_s32(L, pos);
    // The table itself, too: its count alone does not say it is there.
    return s_info && s >= 0 && s < max_s_idx;
}

// The same rule for abilities: with max_ab_idx at 40, 0 to 39 pass and 40 is refused, as is every
// number while ab_info is null.
bool ability_number(lua_State* L, int pos) {
    const s32 a = bind_to_s32(L, pos);
    return ab_info && a >= 0 && a < max_ab_idx;
}

const bind_arg_check arg_skill{skill_number, "skill"};
const bind_arg_check arg_ability{ability_number, "ability"};

// The name field is an offset into s_name, not a pointer. Nothing here tests the index, so the
// function must stay bound with arg_skill.
const char* get_skill_name(s32 skill) {
    return s_name + s_info[skill].name;
}

s16 script_get_skill(s32 skill) {
    return s16(get_skill(skill));
}

s16 script_get_skill_scale(s32 skill, s32 scale) {
    return s16(get_skill_scale(skill, scale));
}

// get_melee_skills needs an array of MELEE_STYLES entries to work in; it is dropped on return and
// the script gets the number alone.
s16 script_get_melee_skills() {
    bool usable[MELEE_STYLES];
    return s16(get_melee_skills(usable));
}

s16 script_find_skill(const char* name) {
    return s16(find_skill(name));
}

s16 script_find_skill_i(const char* name) {
    return s16(find_skill_i(name));
}

s16 script_find_ability(const char* name) {
    return s16(find_ability(name));
}

// A class without specialties names itself.
const char* get_class_name() {
    // A specialty whose title offset is 0 counts as having none, so the class title is used; with
    // no class record either, the result is an empty text.
    if (spec_ptr && spec_ptr->title) return c_name + spec_ptr->title;
    return cp_ptr ? c_name + cp_ptr->title : "";
}

// Race titles are offsets into rp_name; while no race is set the script gets an empty text rather
// than a null pointer.
const char* get_race_name() {
    return race_ptr ? rp_name + race_ptr->title : "";
}

// Subrace offsets count from rmp_name, a different block from the one get_race_name uses; mixing
// the two would give the wrong text.
const char* get_subrace_name() {
    return race_mod_ptr ? rmp_name + race_mod_ptr->title : "";
}

void open_class(lua_State* L) {
    BIND_CLASS(L, player_class);
    // get_class_name adds title to c_name, so the field is limited by the size of the class names;
    // a larger value would point past them.
    BIND_FIELD_LIMITED(L, player_class, title, table_name_bytes<&c_head>);
    BIND_FIELD_LIMITED(L, player_class, desc, table_text_bytes<&c_head>);
    BIND_ARRAY_LIMITED(L, player_class, titles, table_text_bytes<&c_head>, 0);
    BIND_FIELD(L, player_class, c_adj);
    BIND_FIELD(L, player_class, c_dis);
    BIND_FIELD(L, player_class, c_dev);
    BIND_FIELD(L, player_class, c_sav);
    BIND_FIELD(L, player_class, c_stl);
    BIND_FIELD(L, player_class, c_srh);
    BIND_FIELD(L, player_class, c_fos);
    BIND_FIELD(L, player_class, c_thn);
    BIND_FIELD(L, player_class, c_thb);
    BIND_FIELD(L, player_class, x_dis);
    BIND_FIELD(L, player_class, x_dev);
    BIND_FIELD(L, player_class, x_sav);
    BIND_FIELD(L, player_class, x_stl);
    BIND_FIELD(L, player_class, x_srh);
    BIND_FIELD(L, player_class, x_fos);
    BIND_FIELD(L, player_class, x_thn);
    BIND_FIELD(L, player_class, x_thb);
    BIND_FIELD(L, player_class, c_mhp);
    BIND_FIELD(L, player_class, c_exp);
    // add_new_power lengthens the power table during a run, so the limit is table_count_powers and
    // not a fixed number.
    BIND_ARRAY_LIMITED(L, player_class, powers, table_count_powers, -1);
    BIND_FIELD(L, player_class, spell_book);
    BIND_FIELD(L, player_class, spell_stat);
    BIND_FIELD(L, player_class, spell_lev);
    BIND_FIELD(L, player_class, spell_fail);
    BIND_FIELD(L, player_class, spell_mana);
    BIND_FIELD(L, player_class, spell_first);
    BIND_FIELD(L, player_class, spell_weight);
    BIND_FIELD(L, player_class, max_spell_level);
    BIND_FIELD(L, player_class, magic_max_spell);
    BIND_FIELD(L, player_class, flags1);
    BIND_FIELD(L, player_class, mana);
    BIND_FIELD(L, player_class, blow_num);
    BIND_FIELD(L, player_class, blow_wgt);
    BIND_FIELD(L, player_class, blow_mul);
    BIND_FIELD(L, player_class, extra_blows);
    BIND_FIELD(L, player_class, sense_base);
    BIND_FIELD(L, player_class, sense_pl);
    BIND_FIELD(L, player_class, sense_plus);
    BIND_FIELD(L, player_class, sense_heavy);
    BIND_FIELD(L, player_class, sense_heavy_magic);
    BIND_GLOBAL(L, cp_ptr);
}

void open_skills(lua_State* L) {
    BIND_CLASS(L, skill_type);
    BIND_FIELD_LIMITED(L, skill_type, name, table_name_bytes<&s_head>);
    BIND_FIELD_LIMITED(L, skill_type, desc, table_text_bytes<&s_head>);
    BIND_FIELD_LIMITED(L, skill_type, action_desc, table_text_bytes<&s_head>);
    BIND_FIELD(L, skill_type, action_mkey);
    BIND_FIELD(L, skill_type, i_value);
    BIND_FIELD(L, skill_type, i_mod);
    BIND_FIELD(L, skill_type, value);
    BIND_FIELD(L, skill_type, mod);
    BIND_FIELD(L, skill_type, rate);
    BIND_FIELD(L, skill_type, uses);
    BIND_FIELD(L, skill_type, action);
    // Held to the number of skills, like an index into s_info, with a value for no father also
    // accepted.
    BIND_FIELD_LIMITED_OR_NONE(L, skill_type, father, table_count_skills);
    BIND_FIELD(L, skill_type, dev);
    BIND_FIELD(L, skill_type, order);
    BIND_FIELD(L, skill_type, hidden);
    BIND_CONSTANT(L, MAX_SKILLS);
    BIND_CHECKED(L, get_skill_name, arg_skill);
    BIND_GLOBAL(L, old_max_s_idx);
    // A script that could raise this would widen what skill_number accepts past the end of s_info.
    BIND_GLOBAL_READ_ONLY(L, max_s_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, s_info, &max_s_idx);
    // Names for skill numbers. Passing one to get_skill still goes through arg_skill, so a number
    // at or above max_s_idx is refused.
    BIND_CONSTANT(L, SKILL_CONVEYANCE);
    BIND_CONSTANT(L, SKILL_MANA);
    BIND_CONSTANT(L, SKILL_FIRE);
    BIND_CONSTANT(L, SKILL_AIR);
    BIND_CONSTANT(L, SKILL_WATER);
    BIND_CONSTANT(L, SKILL_NATURE);
    BIND_CONSTANT(L, SKILL_EARTH);
    BIND_CONSTANT(L, SKILL_SYMBIOTIC);
    BIND_CONSTANT(L, SKILL_MUSIC);
    BIND_CONSTANT(L, SKILL_DIVINATION);
    BIND_CONSTANT(L, SKILL_TEMPORAL);
    BIND_CONSTANT(L, SKILL_DRUID);
    BIND_CONSTANT(L, SKILL_DAEMON);
    BIND_CONSTANT(L, SKILL_META);
    BIND_CONSTANT(L, SKILL_MAGIC);
    BIND_CONSTANT(L, SKILL_COMBAT);
    BIND_CONSTANT(L, SKILL_MASTERY);
    BIND_CONSTANT(L, SKILL_SWORD);
    BIND_CONSTANT(L, SKILL_AXE);
    BIND_CONSTANT(L, SKILL_POLEARM);
    BIND_CONSTANT(L, SKILL_HAFTED);
    BIND_CONSTANT(L, SKILL_BACKSTAB);
    BIND_CONSTANT(L, SKILL_ARCHERY);
    BIND_CONSTANT(L, SKILL_SLING);
    BIND_CONSTANT(L, SKILL_BOW);
    BIND_CONSTANT(L, SKILL_XBOW);
    BIND_CONSTANT(L, SKILL_BOOMERANG);
    BIND_CONSTANT(L, SKILL_SPIRITUALITY);
    BIND_CONSTANT(L, SKILL_MINDCRAFT);
    BIND_CONSTANT(L, SKILL_MISC);
    BIND_CONSTANT(L, SKILL_NECROMANCY);
    BIND_CONSTANT(L, SKILL_MIMICRY);
    BIND_CONSTANT(L, SKILL_ANTIMAGIC);
    BIND_CONSTANT(L, SKILL_RUNECRAFT);
    BIND_CONSTANT(L, SKILL_SNEAK);
    BIND_CONSTANT(L, SKILL_STEALTH);
    BIND_CONSTANT(L, SKILL_DISARMING);
    BIND_CONSTANT(L, SKILL_ALCHEMY);
    BIND_CONSTANT(L, SKILL_STEALING);
    BIND_CONSTANT(L, SKILL_SORCERY);
    BIND_CONSTANT(L, SKILL_HAND);
    BIND_CONSTANT(L, SKILL_THAUMATURGY);
    BIND_CONSTANT(L, SKILL_SUMMON);
    BIND_CONSTANT(L, SKILL_SPELL);
    BIND_CONSTANT(L, SKILL_DODGE);
    BIND_CONSTANT(L, SKILL_BEAR);
    BIND_CONSTANT(L, SKILL_LORE);
    BIND_CONSTANT(L, SKILL_PRESERVATION);
    BIND_CONSTANT(L, SKILL_POSSESSION);
    BIND_CONSTANT(L, SKILL_MIND);
    BIND_CONSTANT(L, SKILL_CRITS);
    BIND_CONSTANT(L, SKILL_PRAY);
    BIND_CONSTANT(L, SKILL_LEARN);
    BIND_CONSTANT(L, SKILL_UDUN);
    BIND_CONSTANT(L, SKILL_DEVICE);
    BIND_CONSTANT(L, SKILL_STUN);
    BIND_CONSTANT(L, SKILL_BOULDER);
    BIND_CONSTANT(L, SKILL_GEOMANCY);
    BIND_CONSTANT(L, SKILL_MAX);
    BIND_CONSTANT(L, SKILL_STEP);
}

void open_skill_functions(lua_State* L) {
    // Scripts call get_skill and reach the wrapper. The check covers the first argument, the
    // skill; the scale in the line below is a plain number.
    BIND_CHECKED_AS(L, script_get_skill, "get_skill", arg_skill);
    BIND_CHECKED_AS(L, script_get_skill_scale, "get_skill_scale", arg_skill);
    BIND_FUNCTION(L, do_get_new_skill);
    BIND_FUNCTION_AS(L, script_get_melee_skills, "get_melee_skills");
    BIND_CHECKED_AS(L, script_find_skill, "find_skill", arg_text);
    BIND_FUNCTION_AS(L, script_find_skill_i, "find_skill_i");
    BIND_FUNCTION(L, get_class_name);
    BIND_FUNCTION(L, get_race_name);
    BIND_FUNCTION(L, get_subrace_name);
}

void open_abilities(lua_State* L) {
    BIND_CLASS(L, ability_type);
    // These three fields are the ones bound for ability_type; a script goes from a name to a row
    // with find_ability and reads the row from ab_info.
    BIND_FIELD(L, ability_type, action_mkey);
    BIND_FIELD(L, ability_type, cost);
    BIND_FIELD(L, ability_type, acquired);
    BIND_CHECKED_AS(L, script_find_ability, "find_ability", arg_text);
    BIND_FUNCTION(L, do_cmd_ability);
    BIND_CHECKED(L, has_ability, arg_ability);
    // Read-only for the same reason as max_s_idx: ability_number takes its upper bound from it.
    BIND_GLOBAL_READ_ONLY(L, max_ab_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, ab_info, &max_ab_idx);
    BIND_CONSTANT(L, AB_SPREAD_BLOWS);
    BIND_CONSTANT(L, AB_TREE_WALK);
    BIND_CONSTANT(L, AB_PERFECT_CASTING);
    BIND_CONSTANT(L, AB_MAX_BLOW1);
    BIND_CONSTANT(L, AB_MAX_BLOW2);
    BIND_CONSTANT(L, AB_AMMO_CREATION);
    BIND_CONSTANT(L, AB_DEATH_TOUCH);
    BIND_CONSTANT(L, AB_CREATE_ART);
    BIND_CONSTANT(L, AB_FAR_REACHING);
    BIND_CONSTANT(L, AB_TRAPPING);
    BIND_CONSTANT(L, AB_UNDEAD_FORM);
}

} // namespace

int tolua_skills_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, player_class);
    BIND_USERTYPE(L, skill_type);
    BIND_USERTYPE(L, ability_type);
    open_class(L);
    open_skills(L);
    open_skill_functions(L);
    open_abilities(L);
    // A Lua C function returns its number of results, here one.
    return 1;
}
