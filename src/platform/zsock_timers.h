// The timer list's scheduler: the front ends' event waits run it every ZSOCK_TIMER_DELAY milliseconds.
#pragma once

#include "foundation/types.h"

// Calls every callback of the list once, newest first. A callback may add or remove entries: one
// removed before its turn is not called, one added waits for the next tick.
void timer_tick();

// The periodic timer runs exactly while the list holds a callback.
bool zsock_timer_running();
// Ticks once when the timer runs and a period has passed on the backend's clock since the last tick.
void zsock_timer_pump();
// Milliseconds until the next tick is due (0 when it is due now); -1 when the timer is stopped.
s32 zsock_timer_due_in();
