// Engine operations written for the scripts' objects: scratch records, the script item tester and the
// object name for scripts.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// A new zeroed record that belongs to the script until end_object gives it back.
object_type* new_object();
// Gives back a record from new_object; any other record, or one already given back, is left alone.
void end_object(object_type* o_ptr);
// TRUE for a record new_object made and end_object has not taken back.
bool script_object_is_scratch(const object_type* o_ptr);

// tval nonzero restricts the next item prompt to that class; else the script function called `name`
// becomes the next prompt's tester (a copy of the name is kept).
void lua_set_item_tester(s32 tval, const char* name);
// The tester the prompt asks: the named function's answer as a truth value; FALSE when the function is
// missing or fails.
bool lua_item_tester(const object_type* o_ptr);

// The object's name (object_desc_buf) in a buffer of this unit's that the next call reuses.
const char* object_desc(object_type* o_ptr, s32 pref, s32 mode);
