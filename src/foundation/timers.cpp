// Script timers and the world step's pass over them.
#include "foundation/timers.h"

#include <climits>

#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"

timer_type* first_timer = nullptr;

namespace {

// A timer's function may delete timers, its own or the next one among them, while the pass walks
// the list: those are only marked then, and given back when the pass ends.
int pass_depth = 0;
bool dead_pending = false;

void give_back(timer_type* t) {
    string_release(t->callback);
    delete t;
}

void give_back_dead() {
    timer_type** link = &first_timer;
    while (*link) {
        timer_type* t = *link;
        if (t->dead) {
            *link = t->next;
            give_back(t);
        } else {
            link = &t->next;
        }
    }
    dead_pending = false;
}

struct pass_guard {
    pass_guard() { pass_depth++; }
    ~pass_guard() {
        if (--pass_depth == 0 && dead_pending) give_back_dead();
    }
    pass_guard(const pass_guard&) = delete;
    pass_guard& operator=(const pass_guard&) = delete;
};

} // namespace

timer_type* new_timer(const char* callback, s32 delay) {
    timer_type* t = new timer_type{};
    t->enabled = FALSE;
    t->delay = delay;
    t->countdown = delay;
    t->callback = string_dup(callback ? callback : "");
    t->next = first_timer;
    first_timer = t;
    return t;
}

void del_timer(timer_type* timer) {
    timer_type** link = &first_timer;
    while (*link && !(*link == timer && !timer->dead))
        link = &(*link)->next;
    if (!*link) {
        cmsg_print(TERM_VIOLET, "Unknown timer!");
        return;
    }
    if (pass_depth > 0) {
        timer->dead = true;
        dead_pending = true;
        return;
    }
    *link = timer->next;
    give_back(timer);
}

// Timers made during the pass sit before its position and first count in the next pass.
void process_timers() {
    pass_guard pass;
    for (timer_type* t = first_timer; t; t = t->next) {
        if (t->dead || !t->enabled) continue;
        if (t->countdown == INT_MIN) continue;
        if (--t->countdown != 0) continue;
        t->countdown = t->delay;
        call_lua(t->callback, "()", "");
    }
}
