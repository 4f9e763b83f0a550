// The current level's state.
#include "cave/level_state.h"

#include "cave/cave_grid.h"

// Defines the globals of the level in play or being built, and the one routine that derives the
// panel limits from the level's size.
s16 dun_level;
s16 current_dungeon_idx;
u32 level_flags1, level_flags2;
bool level_ready;
s16 monster_level;
s16 object_level;
s16 max_panel_rows, max_panel_cols;
s16 panel_row, panel_col;
s16 level_rating;
s16 level_feeling;
bool special_feeling_flag;
bool fate_on_level;
bool level_from_map;
u32 seed_dungeon;
s32 old_turn;

void set_level_size(int hgt, int wid) {
    cur_hgt = static_cast<s16>(hgt);
    cur_wid = static_cast<s16>(wid);
    // Panels step by half: 11 rows or 33 columns. For hgt 66, 66 / 22 * 2 - 2 = 4, and panel_row
    // starts at 4 * 11 = 44.
    max_panel_rows = static_cast<s16>((hgt / 22) * 2 - 2);
    max_panel_cols = static_cast<s16>((wid / 66) * 2 - 2);
    panel_row = static_cast<s16>(max_panel_rows * 11);
    panel_col = static_cast<s16>(max_panel_cols * 33);
}
