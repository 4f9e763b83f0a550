// Lighting and darkening the whole room around a grid, and the light and darkness spells that do it.
#pragma once

// Lists a room grid for the next light_room_grids or darken_room_grids (once each, up to the scratch
// list's capacity); corridors (no CAVE_ROOM) are never listed.
void add_room_grid(int y, int x);
// Lights the listed grids, wakes some monsters in them, and empties the list.
void light_room_grids();
// Darkens the listed grids, forgetting unremembered floors, and empties the list.
void darken_room_grids();
// The room around the grid, spread through its floors, lit or darkened.
void lite_room(int y1, int x1);
void unlite_room(int y1, int x1);
// A weak light or darkness ball of radius rad on the player, then the player's room; always true.
bool lite_area(int dam, int rad);
bool unlite_area(int dam, int rad);
