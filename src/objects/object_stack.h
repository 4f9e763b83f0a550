// Whether two objects may merge into one stack, and the merge.
#pragma once

#include "objects/object_type.h"

// The most items one stack holds.
#define MAX_STACK_SIZE 99

// Whether j may be merged into o (never past MAX_STACK_SIZE items).
bool object_similar(const object_type* o_ptr, const object_type* j_ptr);
// Merges j into o; the caller then deletes or wipes j.
void object_absorb(object_type* o_ptr, const object_type* j_ptr);
