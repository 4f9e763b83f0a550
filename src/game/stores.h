// The stores of the towns.
#pragma once

// Puts a store in its initial state: a new owner, no dealings, no stock.
void init_store(int town, int store);

struct object_type;
// TRUE when the flags the player knows of the object include TR3_BLESSED.
bool is_blessed(const object_type* o_ptr);
