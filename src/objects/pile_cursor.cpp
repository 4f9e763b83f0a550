// Pile walks that survive deletions: the live cursors form a stack, innermost first.
#include "objects/pile_cursor.h"

#include "cave/cave_grid.h"
#include "objects/object_list.h"

namespace {
// Keeps the live walks in a linked stack, so that a change to the object list reaches nested walks
// too. Constructing a cursor pushes it and destroying it pops it, so cursors must end in the
// reverse order of their creation. advance steps to the link saved earlier, which the pile_cursors
// functions correct in between.
pile_cursor* innermost = nullptr;
}

void pile_cursor_enter(pile_cursor* c) {
    if (cave_grid && in_bounds(c->y, c->x)) c->next = cave_grid[c->y][c->x].o_idx;
    c->outer = innermost;
    innermost = c;
}

void pile_cursor_leave(pile_cursor* c) {
    innermost = c->outer;
}

bool pile_cursor::advance() {
    current = 0;
    if (next <= 0 || next >= max_o_idx || !o_list || steps++ >= max_o_idx) return false;
    current = next;
    next = o_list[current].next_o_idx;
    return true;
}

void pile_cursors_excised(int o_idx) {
    for (pile_cursor* c = innermost; c; c = c->outer) {
        if (c->current == o_idx) c->current = 0;
        // With a pile 5, 8, 9 and a cursor standing on 5, removing 8 turns next from 8 into 9.
        if (c->next == o_idx) c->next = o_list[o_idx].next_o_idx;
    }
}

void pile_cursors_moved(int from, int to) {
    for (pile_cursor* c = innermost; c; c = c->outer) {
        if (c->current == from) c->current = static_cast<s16>(to);
        if (c->next == from) c->next = static_cast<s16>(to);
    }
}

void pile_cursors_pile_wiped(int y, int x) {
    for (pile_cursor* c = innermost; c; c = c->outer)
        if (c->y == y && c->x == x) c->current = c->next = 0;
}

void pile_cursors_list_wiped() {
    for (pile_cursor* c = innermost; c; c = c->outer)
        c->current = c->next = 0;
}
