// Magic mapping and the level-wide lighting and forgetting.
#pragma once

// Maps the panel and a random margin around it: every wall-like grid next to an open grid, and the
// open grids worth remembering.
void map_area();
// Lights and maps the whole level and shows every object on the floor.
void wiz_lite();
// Remembers and lights every grid, then wiz_lite.
void wiz_lite_extra();
// Forgets the whole map and every object seen on the floor.
void wiz_dark();
