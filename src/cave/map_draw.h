// Remembering and drawing grids of the map.
#pragma once

// Marks the grid remembered when the player would remember it.
void remember_grid(int y, int x);
// Draws the grid again in the map panel.
void redraw_grid(int y, int x);
// Draws the whole map panel again.
void redraw_map();
