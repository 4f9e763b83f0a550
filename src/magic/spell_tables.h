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

// Row i named (a private copy of the text) with its skill; i, or -1 with a message when the table has
// no row i.
s16 new_school(int i, const char* name, s16 skill);
// Row i named (a private copy) with its level back to 0; the other fields are kept. i, or -1 as above.
s16 new_spell(int i, const char* name);
// The record of row i counted from 0 (i taken as 16 bits), null with a message outside the table.
spell_type* spell(int i);
school_type* school(int i);
