// Lifting curses from the pack and the equipment.
#pragma once

struct object_type;

// Lifts the object's known curse: a heavy curse only with all, a permanent one never. TRUE when lifted.
bool remove_curse_object(object_type* o_ptr, bool all);
// remove_curse_object over every slot; how many slots lost a curse. No message: callers print their own.
int remove_curse_all_slots(bool all);
// Plain curses only, and heavy ones too; TRUE when any curse was lifted.
bool remove_curse();
bool remove_all_curse();
