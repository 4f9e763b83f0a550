// Value tests of the arguments the object and monster packages pass on as indexes into engine tables:
// a value outside them fails the argument's test, and the function raises its own error.
#pragma once

#include "script/binding.h"

// Objects: a record that exists (not nil, not given back); one whose kind, artifact and ego indexes lie
// inside their tables; a record from new_object.
extern const bind_arg_check arg_live_object;
extern const bind_arg_check arg_known_object;
extern const bind_arg_check arg_scratch_object;
extern const bind_arg_check arg_live_theme;
// Pack and equipment slots 0..51; an item index (a slot, or minus a live floor object); a live floor
// object; a kind 1..max_k_idx - 1; the first slot of a body part (INVEN_WIELD..51).
extern const bind_arg_check arg_pack_slot;
extern const bind_arg_check arg_item_index;
extern const bind_arg_check arg_floor_object;
extern const bind_arg_check arg_object_kind_index;
extern const bind_arg_check arg_body_part_slot;
// A text an operation cannot do without: nil passes the text test but would reach it as a null text.
extern const bind_arg_check arg_text;
// A row and a column inside the current level.
extern const bind_arg_check arg_level_row;
extern const bind_arg_check arg_level_column;

// Monsters: a record that exists; one whose race and ego lie inside their tables; a list entry
// 0..max_m_idx - 1; a live list entry; a race 1..max_r_idx - 1; an ego 0..max_re_idx - 1.
extern const bind_arg_check arg_live_monster;
extern const bind_arg_check arg_known_monster;
extern const bind_arg_check arg_monster_entry;
extern const bind_arg_check arg_live_monster_index;
extern const bind_arg_check arg_race_index;
extern const bind_arg_check arg_ego_index;
