// Keyboard macros: trigger key sequences replaced by action key sequences, with first-key flags.
#pragma once

#include "foundation/types.h"

#define MACRO_MAX 256
#define MACRO_ACTION_BUF 1024

struct macro_table_type {
    s16 count;
    char* triggers[MACRO_MAX];
    char* actions[MACRO_MAX];
    // Set for every byte that begins some trigger, so most keys cost one look-up.
    bool8 first_key[256];
};

extern macro_table_type macro_table;
// The action of the last "A:" preference line, as keys.
extern char macro_action_buffer[MACRO_ACTION_BUF];

// Indexes into the table, -1 when none; bytes are compared exactly.
int macro_lookup_exact(const char* keys);
int macro_lookup_starting(const char* keys);
int macro_lookup_longer(const char* keys);
// The longest trigger that keys begin with; the later entry on equal lengths.
int macro_lookup_ready(const char* keys);
// Replaces the action of the macro with this trigger, or adds one. -1 for a NULL or empty text and
// when the table is full (the new macro is refused), else 0.
int macro_define(const char* trigger, const char* action);
// Gives back every macro.
void macro_table_clear();
