// Running: the player moves on until something interesting happens.
#pragma once

#include "foundation/types.h"

// Steps of the run in progress (0 not running).
extern s16 running;

// The run's state: where it heads and where it last stepped, whether it runs in the open, and the
// walls seen on either side.
extern int run_heading, run_last_heading;
extern bool run_in_open, run_left_wall, run_right_wall;

// The grid one step in d from (y, x) stops a run as a wall; FALSE outside the level.
bool run_sees_wall(int d, int y, int x);
// Nothing is known of the grid one step in d from (y, x); TRUE outside the level.
bool run_sees_nothing(int d, int y, int x);
// Sets the run's state for a run starting in dir.
void run_start(int dir);
// TRUE when the run must stop here; otherwise the headings are set for the next step.
bool run_should_stop();
