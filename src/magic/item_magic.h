// Magic worked on items: random resistances and the like.
#pragma once

struct object_type;

// Gives the object one random resistance or power of the range's kind (the range's numbers select it).
void add_random_resistance(object_type* o_ptr, int is_scroll, int specific);
// Every object of the level's list made aware and known, each followed by HOOK_IDENTIFY with minus its
// index and "normal". TRUE.
bool ident_all();
