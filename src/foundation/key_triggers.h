// The names of special keys: the trigger template, the modifiers and the triggers that "T:" preference
// lines define, so macros can name a special key as "\[modifiers name]".
#pragma once

#include "foundation/types.h"

#define TRIGGER_MODIFIERS_MAX 12
#define TRIGGERS_MAX 200

struct trigger_defs_type {
    // NULL: no template, and "\[" introduces no trigger.
    char* template_text;
    // One character per modifier (as the front end sends it), and each modifier's name.
    char* modifier_chars;
    char* modifier_names[TRIGGER_MODIFIERS_MAX];
    s16 count;
    char* names[TRIGGERS_MAX];
    // The key code texts: [0] plain, [1] with the modifier "S" present.
    char* key_codes[2][TRIGGERS_MAX];
};

extern trigger_defs_type trigger_defs;

// Drops the template, the modifiers and every trigger.
void trigger_defs_clear();
// Replaces the definitions: a template, the modifier characters and one name per character.
// -1 (nothing kept) when the names do not match the characters one for one, else 0.
int trigger_defs_set_template(const char* template_text, const char* modifier_chars, const char* const* names,
                              int n_names);
// Adds a trigger; a NULL shifted code equals the plain one. -1 when TRIGGERS_MAX exist already.
int trigger_defs_add(const char* name, const char* plain, const char* shifted);
