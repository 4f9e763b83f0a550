// Script timers: each calls a named script function every so many world steps.
#pragma once

#include "foundation/types.h"

struct timer_type {
    timer_type* next;
    s8 enabled;     // counts down only while nonzero; new timers start disabled
    s32 delay;      // world steps between calls
    s32 countdown;  // world steps left before the next call
    char* callback; // owned copy of the script function's name
    bool dead;      // deleted during a pass; given back when the pass ends
};

// The list, newest first.
extern timer_type* first_timer;

// A new disabled timer at the head of the list, with delay and countdown both `delay`.
timer_type* new_timer(const char* callback, s32 delay);
// Unlinks the timer and gives it back; a timer not in the list is reported and left alone.
void del_timer(timer_type* timer);
// The world step's pass over the list: each enabled timer counts down, and at 0 is reloaded and calls
// its script function.
void process_timers();
