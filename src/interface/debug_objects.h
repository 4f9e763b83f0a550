// The debug object tools: make objects from a menu or by number, and study or change one on a copy.
#pragma once

#include "foundation/types.h"

struct object_type;

// The rows of the kind menu's first page: a tval and its menu name.
struct wiz_tval_row {
    byte tval;
    const char* name;
};
#define WIZ_TVAL_ROWS 46
extern const wiz_tval_row wiz_tvals[WIZ_TVAL_ROWS];

void wiz_create_item(int count);
void wiz_create_item_by_number();
void wiz_create_artifact();
// The kind the tester picks from the two menu pages, or 0.
int wiz_choose_kind();
// Entry i of a menu page (its last 24 characters when longer), labelled a-t, A-T, then 0-.
void wiz_menu_entry(const char* text, int i);
// The kind's name without leading blanks and ampersands and without any '~' (buffer of 80 bytes).
void wiz_kind_name(char* buffer, int k_idx);

void wiz_display_item(object_type* o_ptr);
// 32 marks from column col of the row, bit 0 leftmost: '*' in blue for a set bit, '-' in white.
void wiz_flag_row(u32 flags, int row, int col);

void wiz_play_item();
// Each changes only the object given, which wiz_play_item's copy is.
void wiz_tweak_item(object_type* o_ptr);
void wiz_reroll_item(object_type* o_ptr);
void wiz_statistics(object_type* o_ptr);
void wiz_quantity_item(object_type* o_ptr);
