// Engine operations written for the scripts: one grid of the level, the target, measuring and building
// maps written in the map-file language, carving a room, and level generators run by the scripts.
#pragma once

#include "cave/cave_grid.h"
#include "foundation/types.h"

// The grid at (y, x); NULL outside the grid storage (the map is MAX_HGT x MAX_WID whatever the level).
cave_type* cave(s32 y, s32 x);
// After a script wrote the info word at place (inside a grid of the array): the view plane takes its marks
// and the bits it mirrors.
void cave_info_stored(char* place);
// The info word at place as a script reads it: with the view marks of its grid when it lies in the array.
u32 cave_info_as_read(const char* place);
void set_target(s32 y, s32 x);
// The grid 100 steps away in direction dir, or the target for direction 5 when it is valid. A direction
// outside 0..9 counts as 0 (the player's own grid).
void get_target(s32 dir, s32* y, s32* x);
// Measures a map (a text when is_text is nonzero, else a file of the edit folder): rows and the width of
// the last row.
void get_map_size(s32 is_text, const char* map, s32* y, s32* x);
// Builds a map into the level from (*y, *x); leaves the row after the last and the column after the
// last grid of the last row.
void load_map(s32 is_text, const char* map, s32* y, s32* x);
// Reserves space on the block map and carves a lit room of height x width (with a border of floor);
// FALSE with the corners unchanged when there is no room or the size is below 1.
bool alloc_room(s32 block_y, s32 block_x, s32 height, s32 width, s32* y1, s32* x1, s32* y2, s32* x2);
// Registers a generator whose levels the script function "level_generate" builds.
void add_scripted_generator(const char* name, bool stairs, bool monsters, bool objects, bool misc);
