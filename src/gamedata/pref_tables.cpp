// The display tables of preference files.
#include "gamedata/pref_tables.h"

byte misc_attr_table[MISC_SYMBOLS];
char misc_char_table[MISC_SYMBOLS];
byte tval_attr_table[TVAL_ATTRS];
