// The menu as the window front end draws it: a strip of titles above the main window's cells, the
// drop-down of the open title (and of a sub-menu), and the moves of the highlight by key.
#pragma once

#include "platform/backend.h"
#include "platform/menu.h"
#include "platform/pixel_canvas.h"

class font_face;

// Where the player is in the open menu: the title, the entry of its drop-down and, inside a sub-menu,
// the entry there (-1 while none is open).
struct menu_cursor {
    int title = 0;
    int item = 0;
    int sub = -1;
};

enum class menu_step : u8 { stay, closed, chosen };

// The strip's height in pixels for the main window's font.
int menu_strip_height(const font_face* font);
// Draws the strip across a canvas as wide as the window, the open title (none when `open` is NULL)
// marked, and the open drop-downs below it onto `below` (the window's cell canvas, drawn over).
void menu_strip_draw(pixel_canvas* strip, pixel_canvas* below, const font_face* font,
                     const menu_cursor* open);
// The title under pixel column x of the strip; -1 for none.
int menu_strip_title_at(const font_face* font, int x);
// Moves the cursor by one key: arrows move, Return opens a sub-menu or chooses an enabled command
// (*command then set), Escape closes a sub-menu or the menu.
menu_step menu_cursor_key(menu_cursor* cursor, const platform_key& key, int* command);
// Moves the cursor by a click at (x, y) of the drop-downs' canvas (y < 0 lies on the strip): a title
// opens its drop-down, an entry with a list of its own opens that list, an enabled command is chosen,
// anywhere else closes the menu.
menu_step menu_cursor_click(menu_cursor* cursor, const font_face* font, int x, int y, int* command);
// Draws text in the font at (x, y) in colour, clipped to the canvas.
void canvas_text(pixel_canvas* c, const font_face* font, int x, int y, const char* text, u32 colour);
