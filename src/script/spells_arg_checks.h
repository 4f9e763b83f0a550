// Value tests of the arguments the spells package passes on as indexes into engine tables.
#pragma once

#include "script/binding.h"

// A keypad direction 1..9 (5: the current target).
extern const bind_arg_check arg_direction;
// A stat A_STR..A_CHR.
extern const bind_arg_check arg_stat;
// A feature 0..max_f_idx - 1.
extern const bind_arg_check arg_feature;
// A row of the spell table or the school table, counted from 0.
extern const bind_arg_check arg_spell_row;
extern const bind_arg_check arg_school_row;
// A meteor shower's radius, which counts its meteors: at most METEOR_RADIUS_MAX (none below 0).
inline constexpr s32 METEOR_RADIUS_MAX = 255;
extern const bind_arg_check arg_meteor_radius;
// A power count for a new list; a record of a script-made list; an index within the list from the
// record before it; a count of powers from the record before it (the list argument of the menu).
extern const bind_arg_check arg_power_count;
extern const bind_arg_check arg_listed_power;
extern const bind_arg_check arg_power_index;
extern const bind_arg_check arg_power_list_count;
