// The room plan: the scratch record of one generation attempt, in which rooms reserve blocks and record
// their centres and tunnels record their doors.
#pragma once

#include "foundation/types.h"

#define ROOM_PLAN_CENTRES 100
#define ROOM_PLAN_JUNCTIONS 200
#define ROOM_PLAN_PIERCINGS 500
#define ROOM_PLAN_TUNNEL 900
#define BLOCK_HGT 11
#define BLOCK_WID 11
#define MAX_ROOM_BLOCK_ROWS 6
#define MAX_ROOM_BLOCK_COLS 18

struct plan_grid {
    byte y, x;
};

struct room_plan_type {
    int centre_count;
    plan_grid centres[ROOM_PLAN_CENTRES];
    int junction_count;
    plan_grid junctions[ROOM_PLAN_JUNCTIONS];
    int piercing_count;
    plan_grid piercings[ROOM_PLAN_PIERCINGS];
    int tunnel_count;
    plan_grid tunnel_grids[ROOM_PLAN_TUNNEL];
    int block_rows;
    int block_cols;
    bool block_used[MAX_ROOM_BLOCK_ROWS][MAX_ROOM_BLOCK_COLS];
    bool crowded;
};

// The plan of the attempt under way; null outside level generation.
extern room_plan_type* room_plan;

// Gives the attempt a fresh plan for the current level size and makes it current.
void room_plan_begin();
// Ends the attempt's plan: outside generation there is none.
void room_plan_end();

// Appends a grid to one of the plan's lists; false (nothing kept) once the list is full.
bool room_plan_add(plan_grid* list, int* count, int limit, int y, int x);
