// Walking, staying and running.
#pragma once

// One step in a direction read from the player; pickup picks up what lies on the new grid.
void do_cmd_walk(bool pickup);
// Stays in place for a turn, with the same pickup as a step.
void do_cmd_stay(bool pickup);
// The next step of a run; dir starts a run in that direction, 0 continues it.
void run_step(int dir);
