// The overworld and the towns: the cells the map files fill, the surface areas built from them, the
// overview map and the random towns of dungeon levels.
#pragma once

#include "foundation/types.h"

struct store_type;

struct wilderness_map {
    s32 feat;     // wilderness feature (wf_info)
    u32 seed;     // the cell's area is built from it
    u16 entrance; // entrance on the cell, 0 none
    s8 known;     // shown on the overview map
};

struct town_type {
    char* name;
    u32 seed;
    store_type* store;
    byte numstores;
    byte flags; // 1: a real town
    s8 stocked;
    s8 destroyed;
};

extern u16 max_wild_x, max_wild_y;
// max_wild_y row pointers of max_wild_x cells; null until the start-up makes it.
extern wilderness_map** wild_map;

extern u16 max_towns, max_real_towns;
// max_towns records; town 0 holds no town. Null until the start-up makes it.
extern town_type* town_info;

// The neighbours' terrain along the area's frame, filled while an area is built.
struct border_type {
    byte north[198];
    byte south[198];
    byte east[66];
    byte west[66];
    byte north_west, north_east, south_west, south_east;
};
extern border_type border;

// The area is entered by an ambush (set by travel), and while set leaving is only possible at the edge.
extern bool wild_encounter;
extern bool ambush_active;

// The fractal: heights in the grids' feature bytes.
void plasma_set_centre(int a, int b, int c, int d, int x, int y, int roughness, int top);
void plasma_set_edge(int a, int b, int c, int x, int y, int roughness, int top);
void plasma_divide(int x1, int y1, int x2, int y2, int top, int roughness);

// An area's fractal spans these rows and columns, over a filler height.
#define WILD_AREA_TOP 1
#define WILD_AREA_BOTTOM 64
#define WILD_AREA_LEFT 1
#define WILD_AREA_RIGHT 196
#define WILD_AREA_FILL 9
enum plasma_edge_side { PLASMA_EDGE_TOP, PLASMA_EDGE_BOTTOM, PLASMA_EDGE_LEFT, PLASMA_EDGE_RIGHT };
// One edge of the area's fractal exactly as plasma_divide over the whole area leaves it, with the
// generator moved on as far: only the grids the edge depends on are worked out (the corners must be set).
void plasma_divide_edge(plasma_edge_side side, int top, int roughness);

// Builds one cell's area into the grid array; the number of floor grids. In corner mode only the
// four corners are made.
int build_wilderness_area(int y, int x, bool border_mode, bool corner, bool refresh);
// The area of the player's cell with its edges, lit by the time of day, with the player and (unless
// refreshing) its monsters.
void generate_wilderness_level(bool refresh);
// The overview map level.
void build_overview_map();
// Marks cells known: a height x size rectangle from (y, x), or with height 0 the cells within size.
void reveal_wilderness_area(int y, int x, int height, int size);

// A random town of town t in the middle of the current level.
void town_gen(int t);
void town_gen_normal(int t, int y0, int x0);
void town_gen_circle(int t, int y0, int x0);
void town_gen_hidden(int t, int y0, int x0);
// The store types a random town may hold, drawn by their rarity; their number.
int choose_town_stores(int* list);
bool is_townsperson(int r_idx);
