// The palette entries that preference files and the colour menu change.
#include "foundation/colors.h"

byte color_table[COLOR_TABLE_SIZE][4] = {COLOR_TABLE_START};
const byte color_table_start[16][4] = {COLOR_TABLE_START};

const char* const color_table_names[16] = {
    "Dark",       "White",       "Slate",  "Orange", "Red",       "Green",       "Blue",       "Umber",
    "Light Dark", "Light Slate", "Violet", "Yellow", "Light Red", "Light Green", "Light Blue", "Light Umber",
};
