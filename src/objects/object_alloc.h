// Drawing object kinds for a level: the allocation draw and the filters on it.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"

// The kind filter of the allocation table, or null for none.
extern bool (*get_obj_num_hook)(int k_idx);
extern obj_theme current_obj_theme;
// The table's filtered chances hold kind_is_legal under the current theme.
extern bool kind_legal_prepared;
// A chest is dropping its contents: no chest kind may be drawn.
extern bool chest_dropping;
// When non-zero, the gold kind (0..17) make_gold must make.
extern s16 coin_type;

// Applies the current filter to every entry. Returns 0.
int get_obj_num_prep();
// A kind for the level (now and then for a much deeper one), 0 when nothing can be drawn.
s16 get_obj_num(int level);
void set_object_theme(obj_theme theme);
bool obj_theme_differs(obj_theme theme);
bool kind_in_theme(int k_idx);
bool kind_is_legal(int k_idx);
bool kind_is_good(int k_idx);
// Installs the filter, prepares the table, draws one kind, and puts the legal filter back.
s16 get_obj_num_filtered(bool (*hook)(int k_idx), int level);
