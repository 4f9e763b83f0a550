// Keeping the windows within the displays: a window's pixel size is held to the room of the display it
// is on, and a window that lies (almost) wholly off every display is brought back onto one.
#pragma once

#include <vector>

#include "foundation/types.h"

struct window_record;

// A display's usable area in screen pixels.
struct screen_area {
    int x, y, w, h;
};

// How much of a window must lie on a display for the player to see and move it.
#define WINDOW_GRIP 32

// The area that holds the most of the rectangle, the first when none holds any; NULL without areas.
const screen_area* window_display(const std::vector<screen_area>& areas, int x, int y, int w, int h);
// Fewer cells first (not below min_cols x min_rows), then smaller tiles (not below 1), until the
// window's cells and borders fit the room.
void window_hold_to_room(window_record* window, u32 min_cols, u32 min_rows, const screen_area& room);
// A window of window_wid x window_hgt at pos_x, pos_y with less than a grip on every area is moved onto
// the first, as much of it on the area as there is room for.
void window_bring_on_screen(window_record* window, const std::vector<screen_area>& areas);
