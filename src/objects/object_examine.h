// The full description of an object, the activation phrase, the place an object was found.
#pragma once

#include <cstdio>

#include "objects/object_type.h"

// Writes everything the player may know about the object, to the screen (file null) or a text file.
// trim_down leaves out the help, descriptions, device details, damage lines and hints; wait_for_it
// (screen only) waits for a key and restores the screen. A file gets every flag unless file_knows_all is
// false (a sub-window's text, which must tell no more than the screen). False when it had nothing to say
// (no more than blanks and line ends).
bool object_out_desc(object_type* o_ptr, FILE* file, bool trim_down, bool wait_for_it,
                     bool file_knows_all = true);
// The activation phrase, or null; second names the second of two stored rune spells.
const char* describe_activation(object_type* o_ptr, bool second);
// "on level %d of %s", "in the wilderness or in a town", "in the town of %s" or "in %s".
const char* describe_found_place(int level, int dungeon);
