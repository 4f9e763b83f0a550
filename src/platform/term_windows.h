// The front end's eight terminal windows: their records, their creation, and the hooks through which
// the terminals reach the backend.
#pragma once

#include "foundation/term.h"
#include "platform/backend.h"

#define WINDOW_TITLE_MAX 80

// One terminal window. The terminal comes first and its front_data points back at the record.
// (Window styles and font handles belong to the backends that have them.)
struct window_record {
    term_type term;
    char* title;       // one of window_titles
    s32 window_handle; // the backend's window number; -1 until created
    u32 key_queue_size;
    u32 rows, cols;
    s32 pos_x, pos_y;
    s32 window_wid, window_hgt; // outer size in pixels, from fit_window_size
    u32 border_left, border_top, border_right, border_bottom;
    byte resizing;
    byte visible;
    byte perfect;
    byte bizarre;
    char* font_wanted;
    char* font_file;
    u32 font_wid, font_hgt;
    u32 tile_wid, tile_hgt;
};

extern window_record window_records[TERM_WINDOWS_MAX];
extern char window_titles[TERM_WINDOWS_MAX][WINDOW_TITLE_MAX];

// Makes the eight windows with their terminals (7 down to 1, then the main one), enters them in
// term_windows and makes the main terminal current.
void init_windows();
// Creates the window's terminal and gives it this front end's flags and hooks.
void link_term_window(window_record* window);
// Clamps the window's cell counts and computes its outer size (the client area: backends size windows
// by it), held to the room of its display (fewer cells, then smaller tiles); with the window made, its
// position becomes where the backend says it is, and before that it is brought onto a display.
void fit_window_size(window_record* window);
// Gives the made window the size fit_window_size computed.
void apply_window_size(window_record* window);
// Draws the window's terminal again, then makes the main terminal current.
void redraw_term_window(window_record* window);
// The smallest and largest client sizes the user may drag window w to.
void window_tracking_sizes(int w, int* min_wid, int* min_hgt, int* max_wid, int* max_hgt);

// The terminal hooks, acting on the window of the current terminal.
int term_user_hook(int n);
int term_xtra_hook(int action, int value);
int term_cursor_hook(int x, int y);
int term_wipe_hook(int x, int y, int n);
int term_text_hook(int x, int y, int n, byte attr, const char* text);
int term_pict_hook(int x, int y, int n, const byte* attrs, const char* chars, const byte* terrain_attrs,
                   const char* terrain_chars, const byte* overlay_attrs, const char* overlay_chars);

// On a shared screen: lays the windows out again for a terminal of cols x rows cells (each terminal
// takes its region's size through the resize path). follow_flags does it for the last size, and only
// when which windows have views changed.
void windows_lay_out(int cols, int rows);
void windows_follow_flags();
// True when window w has views but the shared screen has no room for it, with the terminal size that
// would show it.
bool window_room_needed(int w, int* need_cols, int* need_rows);

// Hands one backend event to the engine: keys and characters go to the current terminal's key ring.
void term_windows_deliver(const platform_event& ev);
