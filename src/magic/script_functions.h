// The game module's script functions the engine calls by name: device spells, activations and mimic
// forms. A function the module lacks, or one that fails, answers 0 or "" (after the error line).
#pragma once

#include <string>

#include "foundation/types.h"

s32 lua_get_stick_base_level(int tval, int level, int spell);
s32 lua_get_stick_max_level(int tval, int level, int spell);
s32 lua_get_stick_charges(int spell);
// A spell for a new device of the tval (TV_WAND, TV_STAFF) at the depth; -1 when the module has none.
s32 lua_get_random_stick(int tval, int depth);
// A spell for a new book of the skill (SKILL_MAGIC, SKILL_SPIRITUALITY); -1 when none.
s32 lua_get_random_spell(int skill, int level);
s32 lua_find_random_mimic_shape(int level, bool limit);
// Failure chance of the spell in percent.
s32 lua_spell_chance(int spell);
// Casts the device spell; whether it was noticed and whether it used up a charge.
void lua_activate_stick(int spell, bool* noticed, bool* used_charge);
std::string lua_get_activation_desc(int activation);
void lua_activate_activation(int activation, int item);
s32 lua_get_activation_timeout(int activation);
s32 lua_get_mimic_rand_dur(int form);
s32 lua_resolve_mimic_name(const char* name);
// The "level" field of a mimic form, and its text fields ("name", "obj_name").
s32 lua_get_mimic_level(int form);
std::string lua_get_mimic_info(int form, const char* field);
// The script globals a device spell reads for its levels, set around its casting.
void lua_set_stick_levels(s32 use_level, s32 max_level);
