// What the windows do with the events of their window system: the main window's new size, a
// sub-window snapped to whole cells, close boxes, minimising and restoring, and menu commands.
#pragma once

#include "platform/backend.h"

// Handles the window events (sized, close, minimise, restore, menu); false for any other event.
bool window_events_deliver(const platform_event& ev);
// The main window's client area is now width x height pixels: its terminal takes the cell counts that
// fit (held to 1..255 only; a narrower window than 80 columns keeps its narrower terminal).
void main_window_sized(int width, int height);
// A sub-window dragged to width x height pixels snaps to whole cells; its terminal takes the new size
// at the next REACT.
void list_window_sized(int w, int width, int height);
// The main window's close box: the game is saved when there is one, and the program ends.
void main_window_close();
// A sub-window's close box hides it.
void list_window_close(int w);
