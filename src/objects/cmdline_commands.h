// The named commands that the command line offers and the line editor completes from.
#pragma once

#include "foundation/types.h"

#define CMDLINE_COMMANDS_MAX 128

struct cmdline_command_type {
    const char* name; // NULL: the table ends here
    const char* help;
    u16 key;
};

// Entries 0 .. cmdline_count - 1 are in use; filled by the preference files' command lines, never emptied.
extern cmdline_command_type cmdline_commands[CMDLINE_COMMANDS_MAX];
extern int cmdline_count;

// Adds a named command for a preference-file line. The key text is a nonzero number or else one
// character; in the name, a character between single quotes stands for itself. A missing help takes
// the previous entry's when that has the same key; the entry counts only with key, name and help.
// Nothing happens when the table is full or the key is refused.
void add_cmdline_command(const char* name, const char* key, const char* help);
// Empties the table (for a fresh start).
void cmdline_commands_clear();
