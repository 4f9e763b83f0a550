// The hook registry: registering and removing callbacks, and the walk that raises an event.
#include "foundation/hooks.h"

#include <cstring>
#include <vector>

#include "foundation/hook_script.h"
#include "foundation/messages.h"
#include "game/quests.h"

hook_entry_type* hook_lists[MAX_HOOKS];
hook_result_type hook_results[HOOK_RESULTS_MAX];
u32 hook_result_writes = 0;
hook_arg_frame hook_args;
s32 process_hooks_restart = 0;

namespace {

// Raises in progress, and entries deleted meanwhile. Entries are never given back during a walk, so a
// callback may delete its own entry, the next one or any other; the outermost raise gives them back.
int walk_depth = 0;
int dead_pending = 0;

bool valid_event(int event) {
    return event >= 0 && event < MAX_HOOKS;
}

// Names are kept cut to the field, and compared in that form, so a long name always finds itself.
void copy_name(char* field, const char* name) {
    size_t n = std::strlen(name);
    if (n > HOOK_NAME_LEN - 1) n = HOOK_NAME_LEN - 1;
    std::memmove(field, name, n);
    field[n] = '\0';
}

bool same_name(const hook_entry_type* e, const char* name) {
    return std::strncmp(e->name, name, HOOK_NAME_LEN - 1) == 0;
}

void give_back_dead() {
    for (hook_entry_type*& head : hook_lists) {
        hook_entry_type** link = &head;
        while (*link) {
            hook_entry_type* e = *link;
            if (e->dead) {
                *link = e->next;
                delete e;
            } else {
                link = &e->next;
            }
        }
    }
    dead_pending = 0;
}

void remove_entry(int event, hook_entry_type* victim) {
    if (walk_depth > 0) {
        victim->dead = true;
        dead_pending++;
        return;
    }
    for (hook_entry_type** link = &hook_lists[event]; *link; link = &(*link)->next) {
        if (*link == victim) {
            *link = victim->next;
            delete victim;
            return;
        }
    }
}

struct walk_guard {
    walk_guard() { walk_depth++; }
    ~walk_guard() {
        if (--walk_depth == 0 && dead_pending > 0) give_back_dead();
    }
    walk_guard(const walk_guard&) = delete;
    walk_guard& operator=(const walk_guard&) = delete;
};

// A raise nested inside a callback changes only the result slots it asks for: the outer raise's other
// results, which its callback may already have written, come back when the nested raise ends. Only the
// slots the nested raise wrote are put back; the others are left as they are, copies and all.
struct nested_results_guard {
    size_t kept_from;
    u32 writes_before = hook_result_writes;
    std::vector<hook_result_type> saved; // filled only for a nested raise

    explicit nested_results_guard(size_t letters) : kept_from(letters) {
        if (walk_depth > 1) saved.assign(hook_results + kept_from, hook_results + HOOK_RESULTS_MAX);
    }
    ~nested_results_guard() {
        for (size_t j = 0; j < saved.size(); j++) {
            // Wrapping of the write count only makes a slot look written: it is then put back, which
            // is what it held anyway.
            if (hook_results[kept_from + j].written - writes_before - 1 < u32(0x80000000u))
                hook_results[kept_from + j] = saved[j];
        }
    }
    nested_results_guard(const nested_results_guard&) = delete;
    nested_results_guard& operator=(const nested_results_guard&) = delete;
};

// The callback gets a frame of its own; the caller's frame (a callback that raised this event) comes back.
struct arg_frame_guard {
    hook_arg_frame saved;
    arg_frame_guard(const typed_arg* items, size_t count) : saved(hook_args) {
        hook_args = {items, count, 0, 0};
    }
    ~arg_frame_guard() { hook_args = saved; }
    arg_frame_guard(const arg_frame_guard&) = delete;
    arg_frame_guard& operator=(const arg_frame_guard&) = delete;
};

hook_walk_step run_entry(hook_entry_type* e, const char* results, const char* fmt, arg_list args) {
    if (e->type == HOOK_TYPE_LUA) return hook_call_script(e->script, results, fmt, args);
    if (!e->callback) return HOOK_WALK_ON;
    arg_frame_guard frame(args.items, args.count);
    return e->callback(fmt) ? HOOK_WALK_HANDLED : HOOK_WALK_ON;
}

// The argument of the next letter of the wanted kind; every argument letter owns one argument, so
// skipping a letter of another kind also skips its argument. NULL at ")" or at the end of the format.
const typed_arg* next_hook_arg(const char* fmt, bool want_text) {
    static const typed_arg none = make_typed_arg(0);
    if (!fmt) return nullptr;
    size_t len = std::strlen(fmt);
    while (hook_args.fmt_pos < len) {
        char c = fmt[hook_args.fmt_pos];
        if (c == ')') return nullptr;
        hook_args.fmt_pos++;
        if (!hook_letter_takes_arg(c)) continue;
        const typed_arg* a = hook_args.arg_pos < hook_args.count ? &hook_args.args[hook_args.arg_pos] : &none;
        hook_args.arg_pos++;
        bool is_text = (c == 's');
        bool is_int = (c == 'd' || c == 'l');
        if (want_text ? is_text : is_int) return a;
    }
    return nullptr;
}

} // namespace

bool hook_letter_takes_arg(char c) {
    return c == 'O' || c == 'M' || c == 'd' || c == 'l' || c == 's';
}

hook_entry_type* add_hook(int event, hook_type callback, const char* name) {
    if (!valid_event(event) || !name) return nullptr;
    char cut[HOOK_NAME_LEN];
    copy_name(cut, name);
    for (hook_entry_type* e = hook_lists[event]; e; e = e->next) {
        if (!e->dead && same_name(e, cut)) return e;
    }
    hook_entry_type* e = new hook_entry_type{};
    e->callback = callback;
    copy_name(e->name, cut);
    e->type = HOOK_TYPE_C;
    e->next = hook_lists[event];
    hook_lists[event] = e;
    return e;
}

hook_entry_type* add_hook_script(int event, const char* script, const char* name) {
    if (!script) return nullptr;
    hook_entry_type* e = add_hook(event, nullptr, name);
    if (!e) return nullptr;
    copy_name(e->script, script);
    e->type = HOOK_TYPE_LUA;
    return e;
}

void del_hook(int event, hook_type callback) {
    // A NULL callback would match the first script entry.
    if (!valid_event(event) || !callback) return;
    for (hook_entry_type* e = hook_lists[event]; e; e = e->next) {
        if (!e->dead && e->callback == callback) {
            remove_entry(event, e);
            return;
        }
    }
}

void del_hook_name(int event, const char* name) {
    if (!valid_event(event) || !name) return;
    char cut[HOOK_NAME_LEN];
    copy_name(cut, name);
    for (hook_entry_type* e = hook_lists[event]; e; e = e->next) {
        if (!e->dead && same_name(e, cut)) {
            remove_entry(event, e);
            return;
        }
    }
}

void dump_hooks(int event) {
    if (event != -1 && !valid_event(event)) return;
    int first = (event == -1) ? 0 : event;
    int last = (event == -1) ? MAX_HOOKS - 1 : event;
    for (int i = first; i <= last; i++) {
        for (const hook_entry_type* e = hook_lists[i]; e; e = e->next) {
            if (!e->dead) msg_printf("%s(%s)", e->name, e->type == HOOK_TYPE_LUA ? "Lua" : "C");
        }
    }
}

// The dropped entries are given back (at once, or when the raise in progress ends).
void clear_hook_lists() {
    for (int i = 0; i < MAX_HOOKS; i++) {
        hook_entry_type* e = hook_lists[i];
        while (e) {
            hook_entry_type* next = e->next;
            if (!e->dead) remove_entry(i, e);
            e = next;
        }
    }
}

void run_quest_inits() {
    int n = max_q_idx < QUEST_BUILTIN_COUNT ? max_q_idx : QUEST_BUILTIN_COUNT;
    for (int q = 0; q < n; q++) {
        if (quest_aux[q].type == 0 && quest_aux[q].init) quest_aux[q].init(q);
    }
}

// Entries added during the walk sit before the walk's position and are reached only after a restart.
bool process_hooks_walk(int event, const char* results, const char* fmt, arg_list args) {
    if (!valid_event(event) || !hook_lists[event]) return false;
    if (!fmt) fmt = "";
    if (!results) results = "";
    walk_guard walk;
    nested_results_guard keep(hook_result_letters(results));
    hook_entry_type* e = hook_lists[event];
    while (e) {
        if (!e->dead) {
            hook_walk_step step = run_entry(e, results, fmt, args);
            if (step != HOOK_WALK_ON) return step == HOOK_WALK_HANDLED;
        }
        if (process_hooks_restart) {
            process_hooks_restart = 0;
            e = hook_lists[event];
        } else {
            e = e->next;
        }
    }
    return false;
}

size_t hook_result_letters(const char* results) {
    size_t n = results ? std::strlen(results) : 0;
    return n < HOOK_RESULTS_MAX ? n : HOOK_RESULTS_MAX;
}

s32 hook_arg_int(const char* fmt) {
    const typed_arg* a = next_hook_arg(fmt, false);
    if (!a) return 0;
    arg_list one{a, 1, 0};
    return static_cast<s32>(one.next_int());
}

const char* hook_arg_str(const char* fmt) {
    const typed_arg* a = next_hook_arg(fmt, true);
    if (!a) return nullptr;
    arg_list one{a, 1, 0};
    return one.next_text();
}
