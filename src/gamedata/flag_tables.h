// The name tables of the data files: flag names by bit number, and the numbered name lists.
// A flag name's place in its table is its bit (bit 0 = value 1); the script constants reuse the same bits.
#pragma once

#include "foundation/types.h"

#define FLAG_TABLE_SIZE 32

// Monster flags: words 1-3 and 7-9 are "F:" flags, words 4-6 the "S:" spells.
extern const char* const rf1_names[FLAG_TABLE_SIZE];
extern const char* const rf2_names[FLAG_TABLE_SIZE];
extern const char* const rf3_names[FLAG_TABLE_SIZE];
extern const char* const rf4_names[FLAG_TABLE_SIZE];
extern const char* const rf5_names[FLAG_TABLE_SIZE];
extern const char* const rf6_names[FLAG_TABLE_SIZE];
extern const char* const rf7_names[FLAG_TABLE_SIZE];
extern const char* const rf8_names[FLAG_TABLE_SIZE];
extern const char* const rf9_names[FLAG_TABLE_SIZE];

// Object flags; the trap-kit names are further names of bits of the second word.
extern const char* const tr1_names[FLAG_TABLE_SIZE];
extern const char* const tr2_names[FLAG_TABLE_SIZE];
extern const char* const trap_kit_names[FLAG_TABLE_SIZE];
extern const char* const tr3_names[FLAG_TABLE_SIZE];
extern const char* const tr4_names[FLAG_TABLE_SIZE];
extern const char* const tr5_names[FLAG_TABLE_SIZE];
extern const char* const esp_names[FLAG_TABLE_SIZE];
extern const char* const ego_flag_names[FLAG_TABLE_SIZE];

extern const char* const ff1_names[FLAG_TABLE_SIZE];
extern const char* const df1_names[FLAG_TABLE_SIZE];
extern const char* const df2_names[FLAG_TABLE_SIZE];
extern const char* const trap_flag_names[FLAG_TABLE_SIZE];
extern const char* const wilderness_flag_names[FLAG_TABLE_SIZE];
extern const char* const store_flag_names[FLAG_TABLE_SIZE];
extern const char* const pr1_names[FLAG_TABLE_SIZE];
extern const char* const pr2_names[FLAG_TABLE_SIZE];
extern const char* const skill_flag_names[FLAG_TABLE_SIZE];

// Numbered name lists. The index is the method, effect, essence, stat or activation number.
#define BLOW_METHOD_COUNT 25
#define BLOW_EFFECT_COUNT 35
#define PROJECTION_NAME_COUNT 34
#define ESSENCE_COUNT 19
#define STAT_NAME_COUNT 6
#define ACTIVATION_COUNT 201

struct projection_name_type {
    const char* name;
    int number;
};

extern const char* const blow_method_names[BLOW_METHOD_COUNT];
extern const char* const blow_effect_names[BLOW_EFFECT_COUNT];
// The three lists below end with an entry whose name is "".
extern const projection_name_type projection_names[PROJECTION_NAME_COUNT + 1];
extern const char* const essence_names[ESSENCE_COUNT + 1];
extern const char* const stat_names[STAT_NAME_COUNT];
extern const char* const activation_names[ACTIVATION_COUNT + 1];
