// The character sheet: identity, stats, combat and skills (mode 0), the background (mode 1), and the
// flag grid of the equipment and the character (modes 2 to 5). Nothing here changes the game.
#pragma once

#include "foundation/types.h"

// The name's field: from column 9 to the blank before "Age" at column 32.
#define SHEET_NAME_WIDTH 22

// The colour the last skill_rating chose.
extern byte skill_rating_color;

// Clears the screen and draws the sheet of the mode (0..5; another mode draws nothing past the clear).
void display_player(int mode);

void sheet_label_number9(const char* label, s32 value, int row, int col, byte colour);
void sheet_label_number6(const char* label, s32 value, int row, int col, byte colour, const char* pad);
void sheet_label_text6(const char* label, const char* text, int row, int col, byte colour);
void sheet_combat_block();
// A word for how good a skill is; the "Legendary[%d]" text lives in one buffer the next call overwrites.
const char* skill_rating(int value, int divisor);
void sheet_skill_block();
// The melee damage a round does, as the skill block shows it.
const char* sheet_melee_damage();
// The flags the character has without equipment.
void player_intrinsic_flags(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp);
// The flag grid of page 0..3 (modes 2..5).
void sheet_flag_grid(int page);
