// Rune spells: one element rune, a set of shape runes and the mana put in; memorised, carved or cast.
#pragma once

#include "foundation/types.h"

struct object_type;

#define MAX_RUNESPELLS 100
// The sval of a runestone among the shape runes; it is never a shape.
#define SV_RUNESTONE 255

// The shape bits; a shape rune of sval n sets bit 1 << n, and only svals 0..5 are shapes.
#define RUNE_SHAPE_SELF 0x01
#define RUNE_SHAPE_BOLT 0x02
#define RUNE_SHAPE_BEAM 0x04
#define RUNE_SHAPE_BALL 0x08
#define RUNE_SHAPE_VIEW 0x10
#define RUNE_SHAPE_CLOUD 0x20
#define RUNE_SHAPE_COUNT 6

struct rune_spell_type {
    char name[30];
    s16 effect; // effect type (GF_), the element rune's sval
    s16 shapes; // bit set of the shape runes (bit = shape rune sval)
    s16 mana;   // at least 1
};

extern rune_spell_type rune_spells[MAX_RUNESPELLS];
// Rows of rune_spells in use, 0..MAX_RUNESPELLS.
extern s16 rune_spell_num;
// The shapes already chosen while a spell is put together, so each is offered once.
extern u32 rune_shapes_chosen;

// The sum of the weights of the spell's shapes.
int rune_spell_weight(int shapes);
// The dice sides of a power (which receives them) and the number of dice.
int rune_spell_dice(int* power, int* number);
// The failure chance of the spell, 0..95.
int rune_spell_fail(const rune_spell_type* spell);
// Casts the spell paying percent of its mana (100 a spell, 75 a runestone, 0 an object's activation);
// the mana to take from the player.
s32 cast_runespell(rune_spell_type* spell, int percent);
// TRUE when the pack holds the spell's element rune and every shape rune.
bool rune_spell_has_runes(const rune_spell_type* spell);
// Lets the player put a spell together from carried runes; TRUE when one was made.
bool make_rune_spell(rune_spell_type* out);

bool item_tester_hook_rune1(const object_type* o);
bool item_tester_hook_new_rune2(const object_type* o);
bool item_tester_hook_empty_runestone(const object_type* o);
bool item_tester_hook_runestone(const object_type* o);
