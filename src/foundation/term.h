// The virtual terminal: screens of cells the engine draws into, their refresh through the front end's
// hooks, and each terminal's key ring. Every Term_ operation works on the current terminal `Term`.
#pragma once

#include "foundation/types.h"

// Requests the engine sends to the front end through Term_xtra; the values are shared with scripts.
#define TERM_XTRA_EVENT 1
#define TERM_XTRA_FLUSH 2
#define TERM_XTRA_CLEAR 3
#define TERM_XTRA_SHAPE 4
#define TERM_XTRA_FROSH 5
#define TERM_XTRA_FRESH 6
#define TERM_XTRA_NOISE 7
#define TERM_XTRA_SOUND 8
#define TERM_XTRA_BORED 9
#define TERM_XTRA_REACT 10
#define TERM_XTRA_ALIVE 11
#define TERM_XTRA_LEVEL 12
#define TERM_XTRA_DELAY 13
#define TERM_XTRA_GET_DELAY 14
#define TERM_XTRA_SCANSUBDIR 15
#define TERM_XTRA_TITLE 16

// Sizes are bytes: no terminal is wider or taller than this.
#define TERM_SIZE_MAX 255
// The number of terminals the front end creates (0 is the main one).
#define TERM_WINDOWS_MAX 8
// Attribute and character of a cell covered by an enlarged picture tile.
#define TERM_TILE_FILLER 255

// One screen: the cursor and three attribute/character layers, each a table of row pointers into one
// block. `width` and `height` record the size it was made with, so a copy never outruns it.
struct term_screen_type {
    bool8 cursor_unusable;
    bool8 cursor_visible;
    byte cursor_x;
    byte cursor_y;

    byte** attrs;
    char** chars;
    byte** terrain_attrs;
    char** terrain_chars;
    byte** overlay_attrs;
    char** overlay_chars;

    byte* attr_block;
    char* char_block;
    byte* terrain_attr_block;
    char* terrain_char_block;
    byte* overlay_attr_block;
    char* overlay_char_block;

    byte width;
    byte height;
};

struct term_type;

typedef int (*term_life_hook_fn)(term_type* t);
typedef int (*term_user_hook_fn)(int n);
typedef int (*term_xtra_hook_fn)(int request, int value);
typedef int (*term_cursor_hook_fn)(int x, int y);
typedef int (*term_wipe_hook_fn)(int x, int y, int n);
typedef int (*term_text_hook_fn)(int x, int y, int n, byte attr, const char* text);
typedef int (*term_resize_hook_fn)();
typedef int (*term_pict_hook_fn)(int x, int y, int n, const byte* attrs, const char* chars,
                                 const byte* terrain_attrs, const char* terrain_chars,
                                 const byte* overlay_attrs, const char* overlay_chars);

struct term_type {
    void* front_data;

    bool8 active;
    bool8 mapped;
    bool8 total_erase;
    bool8 fixed_shape;
    bool8 spare_corner;
    bool8 drawn_cursor;
    bool8 all_pictures;
    bool8 high_pictures;
    bool8 text_for_blank;
    bool8 no_idle;
    bool8 no_row_flush;

    byte blank_attr;
    char blank_char;

    char* key_queue;
    u16 key_head;
    u16 key_tail;
    u16 key_size;

    byte width;
    byte height;

    byte dirty_top;
    byte dirty_bottom;
    byte* dirty_left;
    byte* dirty_right;

    term_screen_type* shown;
    term_screen_type* current;
    term_screen_type* spare;
    term_screen_type* saved;

    term_life_hook_fn init_hook;
    term_life_hook_fn close_hook;
    term_user_hook_fn user_hook;
    term_xtra_hook_fn xtra_hook;
    term_cursor_hook_fn cursor_hook;
    term_wipe_hook_fn wipe_hook;
    term_text_hook_fn text_hook;
    term_resize_hook_fn resize_hook;
    term_pict_hook_fn pict_hook;

    // The front end's tile mode (big tiles, zoom factor) at the previous resize.
    bool8 resize_bigtile;
    s16 resize_zoom;
};

// The current terminal (NULL: none, and every operation then fails with -1).
extern term_type* Term;
// The terminals the front end made, entry 0 the main screen.
extern term_type* term_windows[TERM_WINDOWS_MAX];
// The front end's millisecond clock, written on TERM_XTRA_GET_DELAY.
extern s32 Term_xtra_long;

// Screens.
void term_screen_alloc(term_screen_type* screen, int w, int h);
void term_screen_free(term_screen_type* screen, int w, int h);
void term_screen_copy(term_screen_type* to, const term_screen_type* from, int w, int h);

// Lifecycle. term_create refuses (-1) sizes outside 1..255 and an empty key ring.
int term_create(term_type* t, int w, int h, int k);
int term_destroy(term_type* t);
int Term_select(term_type* t);
int Term_xtra(int request, int value);
int Term_call_user_hook(int n);

// Drawing into `current`.
void Term_put_cell(int x, int y, byte a, char c, byte ta, char tc, byte ea, char ec);
void Term_put_run(int x, int y, int n, byte a, const char* text);
int Term_set_cursor(int v);
int Term_gotoxy(int x, int y);
int Term_plot_char(int x, int y, byte a, char c);
int Term_add_char(byte a, char c);
int Term_add_text(int n, byte a, const char* text);
int Term_putch(int x, int y, byte a, char c);
int Term_putstr(int x, int y, int n, byte a, const char* text);
int Term_erase_run(int x, int y, int n);
int Term_clear();
int Term_redraw();
int Term_redraw_section(int x1, int y1, int x2, int y2);

// Queries.
int Term_query_cursor(int* v);
int Term_get_size(int* w, int* h);
int Term_query_pos(int* x, int* y);
int Term_peek_cell(int x, int y, byte* a, char* c);

// Whole screens.
int Term_save();
int Term_load();
term_screen_type* Term_snapshot();
int Term_restore(term_screen_type* screen, int release);

int Term_set_size(int w, int h);

// Refresh and keys.
int Term_refresh();
int Term_queue_key(char k);
int Term_unget_key(char k);
int Term_read_key(char* ch, int wait, int take);
int Term_drop_keys();

// Widens the current terminal's dirty region over cell (x, y).
void term_mark_dirty(int x, int y);
// Marks every row of the current terminal dirty across the whole width.
void term_mark_all_dirty();
