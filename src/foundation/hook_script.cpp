// Calling a script entry of a hook walk.
#include "foundation/hook_script.h"

#include "foundation/messages.h"

// No interpreter runs yet: every script entry fails as a missing function does.
hook_walk_step hook_call_script(const char* script, const char* /*results*/, const char* /*fmt*/,
                                arg_list /*args*/) {
    cmsg_printf(TERM_VIOLET,
                "ERROR in lua_call while calling '%s' lua hook script. Breaking the hook chain now.", script);
    return HOOK_WALK_BROKEN;
}
