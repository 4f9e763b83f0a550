// Whether two objects may merge into one stack, the merge, and taking part of a stack out.
#pragma once

#include "objects/object_type.h"

// The most items one stack holds.
#define MAX_STACK_SIZE 99

// Whether j may be merged into o (never past MAX_STACK_SIZE items).
bool object_similar(const object_type* o_ptr, const object_type* j_ptr);
// Merges j into o; the caller then deletes or wipes j.
void object_absorb(object_type* o_ptr, const object_type* j_ptr);

// A wand stack's pval holds the charges of the whole stack, so a part taken out must take its share and
// the stack keep the rest: otherwise charges double. Staves keep charges per staff and need no share.

// amount objects of the stack o, with their share of its charges.
object_type object_stack_share(const object_type* o_ptr, int amount);
// The stack o after share left it: a wand stack keeps only the charges the share did not take. The
// count is the caller's to lower.
void object_stack_give_share(object_type* o_ptr, const object_type* share);
