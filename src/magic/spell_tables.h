// The spell-school and school-spell tables the module's scripts declare at start-up.
#pragma once

#include "foundation/types.h"

struct school_type {
    char* name;
    s16 skill;
};

struct spell_type {
    char* name;
    u8 skill_level;
    u8 mana;
    u8 mana_max;
    s16 fail;
    s16 level;
};

extern school_type* school_info;
extern s16 max_schools;
extern spell_type* spell_info;
extern s16 max_spells;

// Make the tables, cleared, with n rows each and set their counts.
void alloc_schools(s16 n);
void alloc_spells(s16 n);
