// The sixteen colours of the colour table and the letters that name them in texts and files.
#pragma once

#include "foundation/types.h"

#define TERM_DARK 0
#define TERM_WHITE 1
#define TERM_SLATE 2
#define TERM_ORANGE 3
#define TERM_RED 4
#define TERM_GREEN 5
#define TERM_BLUE 6
#define TERM_UMBER 7
#define TERM_L_DARK 8
#define TERM_L_WHITE 9
#define TERM_VIOLET 10
#define TERM_YELLOW 11
#define TERM_L_RED 12
#define TERM_L_GREEN 13
#define TERM_L_BLUE 14
#define TERM_L_UMBER 15

// Letter k names colour k.
#define COLOR_LETTERS "dwsorgbuDWvyRGBU"

#define COLOR_TABLE_SIZE 256
// The front end's palette: per entry a palette selector, then red, green and blue.
// Each of the sixteen colours selects its own palette slot; the other entries start unused (all zero).
#define COLOR_TABLE_START                                                                                    \
    {0, 0, 0, 0}, {1, 255, 255, 255}, {2, 128, 128, 128}, {3, 255, 128, 0}, {4, 192, 0, 0}, {5, 0, 128, 64}, \
        {6, 0, 0, 255}, {7, 128, 64, 0}, {8, 64, 64, 64}, {9, 192, 192, 192}, {10, 255, 0, 255},             \
        {11, 255, 255, 0}, {12, 255, 0, 0}, {13, 0, 255, 0}, {14, 0, 255, 255}, {                            \
        15, 200, 128, 64                                                                                     \
    }
extern byte color_table[COLOR_TABLE_SIZE][4];
// The sixteen colours' entries as they start.
extern const byte color_table_start[16][4];
// The sixteen colours' names, "Dark" to "Light Umber".
extern const char* const color_table_names[16];
