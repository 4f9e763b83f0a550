// The tables built into the engine that start-up copies and the data files look names up in: the
// innate powers and the gods.
#pragma once

#include "foundation/types.h"

// One innate power. The texts are the engine's own; what a power does belongs to the magic code.
struct power_type {
    const char* name;
    const char* desc;      // what it does, for the power list
    const char* gain_text; // shown when the character gains it
    const char* lose_text; // shown when the character loses it
    byte level;            // minimum character level
    byte cost;             // mana
    byte stat;             // stat the use roll takes (A_STR ... A_CHR)
    byte diff;             // difficulty
};

#define POWER_BUILTIN_COUNT 62
extern const power_type builtin_powers[POWER_BUILTIN_COUNT];

// The power table: the built-in rows first, then the ones modules add.
extern power_type* power_table;
extern s16 power_max;

// Makes the power table the 62 built-in rows (what the first start-up step does); earlier rows are dropped.
void init_power_table();
// Index of the power whose name matches without regard to case, -1 when none (the Z lines of the data files).
int find_power(const char* name);

#define DEITY_DESC_LINES 10
#define DEITY_DESC_SIZE 80

// One god: a name and up to ten description lines (an empty line ends them).
struct deity_type {
    const char* name;
    char desc[DEITY_DESC_LINES][DEITY_DESC_SIZE];
};

#define GOD_ALL -1
#define GOD_NONE 0
#define GOD_ERU 1
#define GOD_MANWE 2
#define GOD_TULKAS 3
#define GOD_MELKOR 4
#define GOD_YAVANNA 5
#define GOD_BUILTIN_COUNT 6
extern const deity_type builtin_gods[GOD_BUILTIN_COUNT];

extern deity_type* deity_info;
extern s32 max_gods;

// Makes the god table the six built-in gods.
void init_god_table();
// Gives back the god table and the names of the gods scripts added.
void release_god_table();
// Grows the table by one god with a copy of the name and no description; its index.
s16 add_new_gods(const char* name);
// Sets one description line (0..9) of the god, cut to 79 characters; other lines or gods do nothing.
void desc_god(int god, int line, const char* text);
// Index of the god whose name equals the text exactly, -1 when none.
int find_god(const char* name);
