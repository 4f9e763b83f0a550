// The thaumaturgy spells the character gains at random: their list, the generator and their names.
#pragma once

#include "foundation/types.h"

#define MAX_RANDOM_SPELLS 100

struct random_spell_type {
    char damage_text[30]; // the comment shown beside the spell; the player may rewrite it
    char name[30];
    s16 mana;
    u32 flags; // PROJECT_ flags, exactly one shape among them
    byte effect;
    byte radius;
    byte dice_sides;
    byte dice_count;
    byte level;
    byte untried;
};

extern random_spell_type random_spells[MAX_RANDOM_SPELLS];
// Rows of random_spells in use, 0..MAX_RANDOM_SPELLS.
extern s16 random_spell_num;

// Appends a spell made at the level; nothing once the list is full.
void gain_random_spell(int level);
// Writes the spell's name from its shape and element.
void random_spell_name(random_spell_type* spell);
// The element word of an effect type (a static text).
const char* random_spell_element(int typ);
