// Subrace titles as the game shows them: the module's own, or one a script gave since the module loaded.
#pragma once

// Room for a title, as the savefile keeps it.
#define SUBRACE_TITLE_SIZE 80

// The title of subrace r; "" when there is no such subrace.
const char* subrace_title(int r);
// Gives subrace r a title of its own (cut to SUBRACE_TITLE_SIZE - 1 characters); the module's shared
// name block is never written. Nothing happens for a subrace that does not exist.
void subrace_title_set(int r, const char* text);
