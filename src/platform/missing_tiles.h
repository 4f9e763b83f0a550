// Pictures the loaded tile sheet does not hold: a sheet smaller than the tiles the preference files
// name would draw those grids as nothing (walls, doors and the player vanished), so they go back to
// their characters.
#pragma once

// Each monster race, object kind and feature whose picture lies outside the tile sheet (or its mask)
// in effect takes its default character and colour again; returns how many did. Nothing without
// graphics in effect.
int missing_tiles_to_text();
