// The spell look-up by name that data files reach through the script function find_spell.
#include "script/find_spell.h"

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"

s32 lua_find_spell(const char* name) {
    s32 index = -1;
    // A missing function is a failed call, not a script error: test first, it is far cheaper.
    if (!script_has_function("find_spell") || !call_lua("find_spell", "(s)", "d", name, &index)) {
        cmsg_print(TERM_WHITE, "ERROR in lua_call while calling 'find_spell'.");
        return -1;
    }
    return index;
}
