// The full description of an object.
#pragma once

#include <cstdio>

#include "objects/object_type.h"

// Describes the object on the screen (or into file); wait_for_it waits for a key and restores the screen.
bool object_out_desc(object_type* o_ptr, FILE* file, bool trim_down, bool wait_for_it);
