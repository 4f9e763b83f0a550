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
extern byte color_table[COLOR_TABLE_SIZE][4];
