// The character status screen: which powers each worn object and the character's own nature give, on
// seven pages of flags, and a page listing the character's companions.
#pragma once

#include "foundation/types.h"

// One entry per equipment slot INVEN_WIELD .. INVEN_TOOL (0 .. 27), entry 28 unused, entry 29 the
// character. Words: 0 the ESP word, 1 .. 5 TR1 .. TR5, 6 "present" (1 when the entry takes part).
#define STATUS_ENTRIES 30
#define STATUS_WORDS 7
#define STATUS_PRESENT 6
#define STATUS_CHARACTER 29
typedef u32 status_flag_table[STATUS_ENTRIES][STATUS_WORDS];

// The column at which a group of rows starts (0 the left half, 40 the right half).
extern s32 status_column_base;

void do_cmd_status_screen();
// Flag page n (0 statistics .. 6 sight), shown until Escape.
void status_show_page(int n);

// Fills the table from the equipment and the character and writes the column headings on row 2 from
// first_column: a slot letter per occupied slot, then "@".
void status_collect_flags(int first_column, status_flag_table table);

// Rows: the label at the base column, one cell per present entry from the base + 11 on. w is the word
// index (0 ESP, 1 .. 5 TR1 .. TR5), m the mask.
void status_row_flag(const char* label, int w, u32 m, int row, status_flag_table table);
void status_row_pair(const char* label, int w1, u32 m1, int w2, u32 m2, int row, status_flag_table table);
void status_row_pval(const char* label, int w, u32 m, int row, status_flag_table table);
// Up to four flags with their weights (a weight 0 ends the list); each entry shows its sum.
void status_row_sum(const char* label, const int* w, const u32* m, const int* weight, int row,
                    status_flag_table table);
void status_row_stat(const char* label, int s, u32 bit, int row, status_flag_table table);
// which: 0 to-hit, 1 to-damage.
void status_row_bonus(const char* label, int which, int row, status_flag_table table);

// Cells at (row, col).
void status_cell_flag(bool set, int row, int col);
void status_cell_pair(bool strong, bool weak, int row, int col);
void status_cell_number(s32 n, int row, int col);

void status_page_companions();
