// What the scripts change of the character's make-up: class, specialty, subrace and subrace titles, and
// the recomputation after such a change. None of the switches recomputes anything by itself.
#pragma once

#include "gamedata/player_info.h"

// A class or specialty outside the tables changes nothing.
void switch_class(int c);
void switch_subclass(int s);
// r outside the subrace table changes nothing. keep with r the slot: the current subrace (title
// included) is copied into the slot first, unless it is the slot.
void switch_subrace(int r, bool keep);
const char* get_subrace_title(int r);
void set_subrace_title(int r, const char* text);
// Experience factor and hit die from the current race, subrace and class; the hit points rolled
// again; level, pools and screen brought up to date.
void do_rebirth();
