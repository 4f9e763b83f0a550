// The timer list of the socket layer, and its tick on the front ends' own clock.
#include "platform/zsock_timers.h"

#include <vector>

#include "foundation/colors.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "platform/backend.h"
#include "platform/zsock.h"

// Keeps a list of callbacks and runs them by polling the backend's clock, with no thread or
// signal. The first callback added starts the period, and removing the last one stops it.
// zsock_timer_pump asks zsock_timer_due_in whether a period has passed and then runs timer_tick,
// so callbacks wait until someone pumps.
static bool timer_running = false;
static s32 timer_last_tick = 0;

static void timer_start() {
    timer_running = true;
    timer_last_tick = backend_current()->ticks_ms();
}

static bool zsock_add_timer(timer_callback_fn callback) {
    auto* entry = static_cast<timer_callback*>(mem_acquire(sizeof(timer_callback)));
    entry->callback = callback;
    entry->next = zsock.timer_list;
    zsock.timer_list = entry;
    zsock.timer_count++;
    // Only the step from empty to one starts a period; later additions join the one already
    // running.
    if (zsock.timer_count == 1) timer_start();
    return true;
}

static bool zsock_remove_timer(timer_callback_fn callback) {
    // Walks the pointers that lead to entries, so the head unlinks like any other. A callback
    // listed twice loses only its newest entry.
    timer_callback** link = &zsock.timer_list;
    while (*link && (*link)->callback != callback)
        link = &(*link)->next;
    if (*link) {
        timer_callback* gone = *link;
        *link = gone->next;
        mem_release(gone, sizeof *gone);
        zsock.timer_count--;
    } else {
        cmsg_print(TERM_VIOLET, "WARNING: tried to remove a non existing timer callback!");
    }
    if (zsock.timer_count <= 0) timer_running = false;
    return true;
}

void zsock_install_timers(zsock_hooks* hooks) {
    hooks->add_timer = zsock_add_timer;
    hooks->remove_timer = zsock_remove_timer;
}

static bool timer_listed(timer_callback_fn callback) {
    for (timer_callback* t = zsock.timer_list; t; t = t->next)
        if (t->callback == callback) return true;
    return false;
}

void timer_tick() {
    // The walk goes over a copy: a callback may unlink and release any entry, its own included.
    std::vector<timer_callback_fn> due;
    for (timer_callback* t = zsock.timer_list; t && due.size() < size_t(INT16_MAX); t = t->next)
        due.push_back(t->callback);
    for (timer_callback_fn fn : due)
        if (fn && timer_listed(fn)) fn();
}

bool zsock_timer_running() {
    return timer_running && zsock.timer_count > 0;
}

s32 zsock_timer_due_in() {
    if (!zsock_timer_running()) return -1;
    s32 passed = backend_current()->ticks_ms() - timer_last_tick;
    // With a delay of 100, 30 ms passed leaves 70. A clock that went backwards counts as due, so
    // the timer cannot stall on it.
    if (passed < 0 || passed >= ZSOCK_TIMER_DELAY) return 0;
    return ZSOCK_TIMER_DELAY - passed;
}

void zsock_timer_pump() {
    if (zsock_timer_due_in() != 0) return;
    // Stamped before the callbacks run, so their own time counts towards the next period. A late
    // pump gives one tick, not one for each period missed.
    timer_last_tick = backend_current()->ticks_ms();
    timer_tick();
}
