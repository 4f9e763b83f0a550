// Line readers the kind, artifact, ego and random-artifact files share: activations, innate powers,
// bonus lines, dice and kind ranges.
#pragma once

#include "foundation/types.h"

// An "a:" line's text: "HARDCORE=name" gives the activation's index, "SPELL=name" minus the spell's
// index; any other text changes nothing. 1 for an unknown activation or spell.
int object_line_activation(const char* text, s16* activate);

// A "Z:" line's text: the index of the innate power of that name (any case); 6 when none has it.
int object_line_power(const char* text, s16* power);

// "XdY" at the cursor; the cursor moves past it. FALSE when either number is missing.
bool object_line_dice(const char** cursor, s32* dice, s32* sides);

// "ac:XdY:to_h:to_d:to_a" (the kind and artifact "P:" lines); 1 when a value is missing.
struct object_bonuses {
    s16 ac;
    byte dd, ds;
    s16 to_h, to_d, to_a;
};
int object_line_bonuses(const char* text, object_bonuses* out);

// "tval:min_sval:max_sval" into the next of capacity ranges; *used counts the ranges filled. 1 when a
// number is missing or every range is taken.
int object_line_kind_range(const char* text, byte* tval, byte* min_sval, byte* max_sval, int* used,
                           int capacity);

// Reads exactly count numbers ("a:b:..."); 1 when fewer are there.
int object_line_numbers(const char* text, s32* out, int count);

// Whether a stored innate power (-1 none) and activation (negative: a spell) can be looked up.
bool object_power_valid(s16 power);
bool object_activation_valid(s16 activate);
