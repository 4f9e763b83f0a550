// The palette entries that preference files and the colour menu change.
#include "foundation/colors.h"

byte color_table[COLOR_TABLE_SIZE][4];
