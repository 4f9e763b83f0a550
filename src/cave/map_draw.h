// Remembering and drawing grids of the map.
#pragma once

// Marks the grid remembered when the player would remember it.
void remember_grid(int y, int x);
// Draws the grid again in the map panel.
void redraw_grid(int y, int x);

// Shows the whole level scaled to the screen until a key is pressed.
void do_cmd_full_map();
// Redraws every grid of the map panel, then the player's grid.
void redraw_map();
// Moves the terminal's cursor to the grid's cell on the screen.
void move_cursor_to_grid(int y, int x);
