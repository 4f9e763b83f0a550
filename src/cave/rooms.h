// Room builders by kind, the room choice of the classic generator, and the tools that stock rooms.
#pragma once

#include "foundation/types.h"

#define ROOM_KIND_MAX 12

// The builder of "dungeon": rooms on the block map, tunnels, doors, veins, rivers and streams.
bool build_dungeon_level(const char* name);

// True when the kind was eligible and its builder ran (whether or not it found space).
bool build_room_of_kind(int by, int bx, int kind);
// Reserves blocks for a room of the size around block (by, bx); its centre in (*x, *y). False when it
// does not fit, and always outside level generation (there is no room plan then).
bool alloc_room_space(int width, int height, bool crowded, int by, int bx, int* x, int* y);
// On cavern levels a room that would cut the cavern apart is opened to floor.
void open_cavern_room(int y1, int x1, int y2, int x2);
// A door (locked, or else secret) in the middle of a random side of the ring of half-extents (dy, dx)
// around the centre.
void door_in_ring(int yval, int xval, int dy, int dx, bool locked);

// Whether a room of kinds 1 to 4 is lit, and one of kinds 9 and 12.
bool room_is_lit_square();
bool room_is_lit_round();

// One builder per kind, each at a block position.
void build_simple_room(int by, int bx);       // 1
void build_overlapping_rooms(int by, int bx); // 2
void build_cross_room(int by, int bx);        // 3
void build_inner_room(int by, int bx);        // 4
void build_monster_nest(int by, int bx);      // 5
void build_monster_pit(int by, int bx);       // 6
void build_lesser_vault(int by, int bx);      // 7
void build_greater_vault(int by, int bx);     // 8
void build_circular_room(int by, int bx);     // 9
void build_fractal_room(int by, int bx);      // 10
void build_random_vault(int by, int bx);      // 11
void build_crypt_room(int by, int bx);        // 12

// The cavern underlay of cavern levels, carved before any room.
void carve_cavern();

// A vault plan of hgt rows of wid characters centred on (yval, xval): terrain, then population.
void build_vault(int yval, int xval, int hgt, int wid, const char* text);
// Stocks a random vault's rectangle with monsters, objects and traps, richer toward its centre.
void fill_treasure(int x1, int x2, int y1, int y2, int difficulty);
// One of the random vault's designs 1..7 (anything else builds nothing) over w x h around (y0, x0).
void build_vault_design(int design, int y0, int x0, int w, int h);
// A perfect maze over every second grid of the rectangle, from cell `node`.
void maze_visit(int y1, int x1, int y2, int x2, int node, int dir);
// The castle design's nested keeps, halls and inner rooms.
void castle_room(int x1, int y1, int x2, int y2, int power);

// Heights 0..254 in the feature bytes of the area (255: not set), the edge kept above cutoff.
void fractal_heightmap(int y0, int x0, int xsize, int ysize, int grd, int roug, int cutoff);
// Floods the height map from its centre into a cave; false (the area filler) when under 10 floors.
bool carve_fractal_cave(int y0, int x0, int xsize, int ysize, int cutoff, bool light, bool room);
// Tries of a cave before the room is given up as filler.
#define FRACTAL_CAVE_TRIES 100

// Stocking tools shared with the vaults.
void vault_scatter_objects(int y, int x, int count);
void vault_place_trap_near(int y, int x, int yd, int xd);
void vault_scatter_traps(int y, int x, int yd, int xd, int count);
void vault_scatter_monsters(int y, int x, int count);
void build_inner_cell(int x, int y);
void add_wall_door(int x, int y);
int distorted_distance(int y1, int x1, int y2, int x2, int h1, int h2, int h3, int h4);
void mark_connected_room(int x, int y, int light, int x1, int y1, int x2, int y2);
