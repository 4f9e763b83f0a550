// Calling a script entry of a hook walk through the script host.
#include "foundation/hook_script.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "script/binding.h"

namespace {

// The value at idx into result slot j, as result letter c reads it.
void store_hook_result(lua_State* L, int idx, char c, hook_result_type& slot) {
    switch (c) {
    case 'd':
    case 'l':
        slot.set_int(bind_to_s32(L, idx));
        break;
    case 's':
        // Copied into the slot: the script's text dies with its stack slot.
        slot.set_text(script_to_text(L, idx));
        break;
    case 'O':
        slot.set_object(static_cast<object_type*>(script_to_record(L, idx, 'O')));
        break;
    case 'M':
        slot.set_monster(static_cast<monster_type*>(script_to_record(L, idx, 'M')));
        break;
    default:
        slot.clear();
        break;
    }
}

} // namespace

hook_walk_step hook_call_script(const char* script, const char* results, const char* fmt, arg_list args) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    const size_t letters = hook_result_letters(results);
    lua_checkstack(L, static_cast<int>(std::strlen(fmt)) + LUA_MINSTACK);
    lua_getglobal(L, script);
    const int base = lua_gettop(L); // the function's slot; the results start there after the call
    int nargs = 0;
    for (const char* p = fmt; *p; p++) {
        if (hook_letter_takes_arg(*p) && script_push_arg(L, *p, args)) nargs++;
    }
    if (!script_pcall(L, nargs, static_cast<int>(letters) + 1)) {
        cmsg_printf(TERM_VIOLET,
                    "ERROR in lua_call while calling '%s' lua hook script. Breaking the hook chain now.",
                    script);
        return HOOK_WALK_BROKEN;
    }
    for (size_t j = 0; j < letters; j++) {
        store_hook_result(L, base + 1 + static_cast<int>(j), results[j], hook_results[j]);
    }
    return bind_to_s32(L, base) != 0 ? HOOK_WALK_HANDLED : HOOK_WALK_ON;
}
