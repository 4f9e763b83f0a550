// The spell look-up by name that data files reach through the script function find_spell.
#include "script/find_spell.h"

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "script/binding.h"

s32 lua_find_spell(const char* name) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    // A missing function fails as a call of nil would, without the cost of a failed protected call.
    bool called = script_has_function("find_spell");
    if (called) {
        lua_checkstack(L, 2);
        lua_getglobal(L, "find_spell");
        lua_pushstring(L, name);
        called = script_pcall(L, 1, 1);
    }
    if (!called) {
        cmsg_print(TERM_VIOLET, "ERROR in lua_call while calling 'find_spell'.");
        return -1;
    }
    return lua_isnumber(L, -1) ? bind_to_s32(L, -1) : -1;
}
