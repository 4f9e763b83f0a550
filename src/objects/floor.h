// Objects on the floor: counts of floor objects, dropping near a grid, piles, corpse decay.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// The most objects one floor pile holds.
#define MAX_PILE_SIZE 23

void floor_item_describe(int o_idx);
void floor_item_charges_msg(int o_idx);
// Changes the floor object's count by num, kept within 0..255.
void floor_item_increase(int o_idx, int num);
// Deletes the floor object when its count is 0.
void floor_item_optimize(int o_idx);
// Drops a copy of the object on or near the grid; a non-artifact breaks when a roll of 0..99 is below
// chance (-1 and 0 never). The new list slot, or 0 when it broke, vanished or merged.
s16 drop_near(object_type* j_ptr, int chance, int y, int x);
// As drop_near; true when the object lies on the floor afterwards, in a new slot or merged into a stack.
bool drop_near_placed(object_type* j_ptr, int chance, int y, int x);
// Puts a copy on the grid's pile, merged where it can be; the slot, or 0 when the pile or list is full.
s16 floor_carry(int y, int x, object_type* j_ptr);
// A trap not yet found on the grid is found and shown.
void reveal_grid_trap(int y, int x);
// A corpse on the floor has rotted away; its remains (skull, skeleton) take its place.
void decompose_floor_corpse(int o_idx);
// What a rotted corpse leaves (a head its skull, a skeleton-dropping race's corpse its skeleton);
// false when nothing is left.
bool corpse_remains(const object_type* old, object_type* remains);
