// What an alchemist learns of the objects it studies.
#pragma once

struct object_type;

// Marks the object's kind as fully known and lets an alchemist learn its abilities; FALSE without the
// alchemy skill.
bool alchemist_learn_object(object_type* o_ptr);
