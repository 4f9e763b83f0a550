// Reading scrolls and parchments.
#pragma once

#include "objects/object_type.h"

bool item_tester_readable(const object_type* o_ptr);
void do_cmd_read_scroll();

// What reading did: whether the kind made itself known, and whether the scroll is used up.
struct scroll_read {
    bool ident = false;
    bool used = true;
};
// The scroll kind's effect by sval.
scroll_read scroll_effect(int sval);
// A parchment: a text shown, or part of the wilderness map revealed.
scroll_read parchment_effect(int sval);
