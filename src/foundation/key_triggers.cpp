// Keeping the trigger definitions: owned copies of every text, replaced as a whole by a new template.
#include "foundation/key_triggers.h"

#include <cstring>

#include "foundation/memory.h"

// Keeps one global set of trigger definitions in which every text is a private copy, so callers
// may discard theirs after a call. The template and its modifiers go in first, because setting
// them wipes the triggers too; triggers are then appended one by one. Clearing nulls each pointer
// it releases, so it can be repeated.
trigger_defs_type trigger_defs;

static void trigger_text_release(char*& text) {
    string_release(text);
    text = nullptr;
}

void trigger_defs_clear() {
    trigger_defs_type& d = trigger_defs;
    trigger_text_release(d.template_text);
    trigger_text_release(d.modifier_chars);
    for (char*& name : d.modifier_names)
        trigger_text_release(name);
    for (int i = 0; i < d.count; i++) {
        trigger_text_release(d.names[i]);
        trigger_text_release(d.key_codes[0][i]);
        trigger_text_release(d.key_codes[1][i]);
    }
    d.count = 0;
}

int trigger_defs_set_template(const char* template_text, const char* modifier_chars, const char* const* names,
                              int n_names) {
    // The old definitions go before the arguments are checked, so a refused call also leaves the
    // set empty.
    trigger_defs_clear();
    if (!template_text || !modifier_chars) return -1;
    int n_chars = int(std::strlen(modifier_chars));
    if (n_chars > TRIGGER_MODIFIERS_MAX || n_names != n_chars) return -1;
    trigger_defs.template_text = string_dup(template_text);
    trigger_defs.modifier_chars = string_dup(modifier_chars);
    for (int i = 0; i < n_chars; i++)
        trigger_defs.modifier_names[i] = string_dup(names[i] ? names[i] : "");
    return 0;
}

int trigger_defs_add(const char* name, const char* plain, const char* shifted) {
    trigger_defs_type& d = trigger_defs;
    if (!name || !plain || d.count >= TRIGGERS_MAX) return -1;
    d.names[d.count] = string_dup(name);
    d.key_codes[0][d.count] = string_dup(plain);
    // Each column gets its own copy even when shifted is NULL, since trigger_defs_clear releases
    // both.
    d.key_codes[1][d.count] = string_dup(shifted ? shifted : plain);
    d.count++;
    return 0;
}
