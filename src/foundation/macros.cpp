// The macro table and its look-ups.
#include "foundation/macros.h"

#include <cstring>

#include "foundation/memory.h"

// Stores macros as parallel arrays of owned trigger and action texts, searched from the front. The
// look-ups first test the flag of the first key, which macro_define sets and only
// macro_table_clear resets. Single macros are never removed, so an index stays valid until the
// table is cleared.
macro_table_type macro_table;
char macro_action_buffer[MACRO_ACTION_BUF];

static bool macro_may_start(const char* keys) {
    // Empty keys find nothing, as macro_define refuses empty triggers and so never sets the flag
    // of byte 0.
    return keys && macro_table.first_key[byte(keys[0])];
}

int macro_lookup_exact(const char* keys) {
    if (!macro_may_start(keys)) return -1;
    for (int i = 0; i < macro_table.count; i++) {
        if (std::strcmp(macro_table.triggers[i], keys) == 0) return i;
    }
    return -1;
}

int macro_lookup_starting(const char* keys) {
    if (!macro_may_start(keys)) return -1;
    size_t n = std::strlen(keys);
    for (int i = 0; i < macro_table.count; i++) {
        if (std::strncmp(macro_table.triggers[i], keys, n) == 0) return i;
    }
    return -1;
}

int macro_lookup_longer(const char* keys) {
    if (!macro_may_start(keys)) return -1;
    size_t n = std::strlen(keys);
    for (int i = 0; i < macro_table.count; i++) {
        const char* t = macro_table.triggers[i];
        // Reading t[n] is within bounds because the first n characters matched; a terminator there
        // means the trigger equals the keys.
        if (std::strncmp(t, keys, n) == 0 && t[n] != '\0') return i;
    }
    return -1;
}

int macro_lookup_ready(const char* keys) {
    if (!macro_may_start(keys)) return -1;
    int best = -1;
    size_t best_len = 0;
    for (int i = 0; i < macro_table.count; i++) {
        const char* t = macro_table.triggers[i];
        size_t n = std::strlen(t);
        // Here the trigger's length limits the comparison: for the keys "abc", the triggers "a"
        // and "ab" both match, and "ab" wins.
        if (n < best_len || std::strncmp(t, keys, n) != 0) continue;
        best = i;
        best_len = n;
    }
    return best;
}

int macro_define(const char* trigger, const char* action) {
    if (!trigger || !action || !trigger[0]) return -1;
    int i = macro_lookup_exact(trigger);
    if (i >= 0) {
        string_release(macro_table.actions[i]);
        macro_table.actions[i] = string_dup(action);
        return 0;
    }
    // The limit is tested only for new triggers, so an existing macro can still be changed in a
    // full table.
    if (macro_table.count >= MACRO_MAX) return -1;
    i = macro_table.count++;
    macro_table.triggers[i] = string_dup(trigger);
    macro_table.actions[i] = string_dup(action);
    macro_table.first_key[byte(trigger[0])] = TRUE;
    return 0;
}

void macro_table_clear() {
    for (int i = 0; i < macro_table.count; i++) {
        string_release(macro_table.triggers[i]);
        string_release(macro_table.actions[i]);
        macro_table.triggers[i] = macro_table.actions[i] = nullptr;
    }
    macro_table.count = 0;
    std::memset(macro_table.first_key, 0, sizeof(macro_table.first_key));
}
