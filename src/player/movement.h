// Walking, staying and running: one step of the player and everything that follows it.
#pragma once

// One step in dir: attack, push past a friend, bump, open, tunnel, disarm, leave the town, or move.
// run_step keeps the overhead window from redrawing; allow_disarm lets easy_disarm disarm a known trap.
void move_player(int dir, bool do_pickup, bool run_step, bool allow_disarm);
// Leaving a town area through its border grid (y, x): the next overworld cell and where the player
// arrives in it; false when the grid is no way out.
bool leave_town_edge(int y, int x);
void walk_step(int dir, bool do_pickup);

// The commands: a step in a direction read from the player, a turn in place, a run.
void do_cmd_walk(bool pickup);
void do_cmd_stay(bool pickup);
void do_cmd_run();
// The next step of a run; dir starts a run in that direction, 0 continues it.
void run_step(int dir);

bool can_pass_feature(int feat);
bool on_straight_road(int y, int x);
bool straight_road_step_ok(int cy, int cx, int ny, int nx);

// One search of the grids around and under the player.
void search_grids();
void carry_after_step(bool do_pickup);
void step_on_trap();
