// The shared tools of the level generators: the player's spot, staircases, scattered features, doors,
// veins, streams, rivers, destroyed levels and tunnels.
#pragma once

#include "foundation/types.h"

// Codes of scatter_features: where, then what.
#define ALLOC_SET_CORR 1
#define ALLOC_SET_ROOM 2
#define ALLOC_SET_BOTH 3
#define ALLOC_TYP_RUBBLE 1
#define ALLOC_TYP_NOTHING 2
#define ALLOC_TYP_TRAP 3
#define ALLOC_TYP_GOLD 4
#define ALLOC_TYP_OBJECT 5
#define ALLOC_TYP_ALTAR 6
#define ALLOC_TYP_BETWEEN 7
#define ALLOC_TYP_FOUNTAIN 8

// Floor of a kind things may be put on: no monster trap, not permanent, no object, no monster.
bool grid_is_free_floor(int y, int x);
// One of the dungeon type's floor features.
bool grid_is_dungeon_floor(int y, int x);
// A floor grid strictly inside the level (note the order of the arguments).
bool grid_is_floor_xy(int x, int y);

// Places the player on the new level (with the connected staircase unless no_stairs); false when no spot.
bool new_player_spot(int no_stairs);
// A spot on the edge of a flat level joined to its open ground; always found unless the level has none.
bool find_edge_entrance(int* y, int* x);

void place_up_stair_at(int y, int x);
void place_down_stair_at(int y, int x);
void place_branch_stair_at(int y, int x, int dungeon);
void place_random_stair_at(int y, int x);
// Orthogonal neighbours with FF1_WALL (0..4).
int count_adjacent_walls(int y, int x);
// Places count staircases of the feature on free floor with at least `walls` walls beside them.
void scatter_stairs(int feature, int count, int walls, int branch);

void scatter_features(int where, int what, int count);
void place_rubble_at(int y, int x);
void place_altar_at(int y, int x);
void place_fountain_at(int y, int x);
void place_gate_pair(int y, int x);
void place_locked_door_at(int y, int x);
void place_secret_door_at(int y, int x);
void place_random_door_at(int y, int x);
// The border grids of the rectangle get the feature and the CAVE_ bits.
void place_rect_outline(int y1, int x1, int y2, int x2, int feature, int info);

void draw_vein(int feature, int chance);
void draw_stream(int feature, bool kill_walls);
void add_river(int deep, int shallow);
void carve_river_segment(int x1, int y1, int x2, int y2, int deep, int shallow, int width);

// Blasts of rock and rubble across the level.
void ruin_level();

void set_tunnel_direction(int* dy, int* dx, int y1, int x1, int y2, int x2);
void random_tunnel_direction(int* dy, int* dx);
void dig_tunnel(int y1, int x1, int y2, int x2, bool water);
void place_junction_doors(int y, int x);
int count_corridor_neighbours(int y, int x);
bool is_doorway_spot(int y, int x);
