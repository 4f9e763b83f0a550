// A walk over one grid's pile that survives the pile changing under it: while a cursor lives, every
// list operation that removes or moves the object it stands on or will visit next re-points it.
#pragma once

#include "foundation/types.h"

struct pile_cursor;
void pile_cursor_enter(pile_cursor* c);
void pile_cursor_leave(pile_cursor* c);

struct pile_cursor {
    s16 current = 0; // the object being looked at; 0 once it left the pile
    s16 next = 0;    // the object to visit after it; 0 at the end
    int y, x;
    int steps = 0; // bounds the walk on a damaged pile
    pile_cursor* outer = nullptr;

    // Starts before the first object of the pile on (y, x).
    pile_cursor(int gy, int gx) : y(gy), x(gx) { pile_cursor_enter(this); }
    ~pile_cursor() { pile_cursor_leave(this); }
    pile_cursor(const pile_cursor&) = delete;
    pile_cursor& operator=(const pile_cursor&) = delete;

    // Steps onto the next object; false at the end of the pile.
    bool advance();
};

// Called by the object list: the object left its pile or hoard (its next link still readable), moved to
// another slot, the whole pile of a grid was wiped, or the whole list was.
void pile_cursors_excised(int o_idx);
void pile_cursors_moved(int from, int to);
void pile_cursors_pile_wiped(int y, int x);
void pile_cursors_list_wiped();
