// Operations that work on the current level, as scripts call them. A module's first script runs before
// any data file is read and before the map exists: such a call then raises a script error instead of
// reaching a map that is not there.
#pragma once

#include <initializer_list>

#include "script/binding.h"

// A level is there to work on: the map storage, its size and the features its grids name.
bool script_level_present();
// "no level in function 'name'"
[[noreturn]] void script_no_level_error(lua_State* L, const char* name);

template <auto Fn> int script_level_wrapper(lua_State* L) {
    if (!script_level_present()) {
        auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
        script_no_level_error(L, info->name);
    }
    return bind_function_wrapper<Fn>::call(L);
}

// As bind_function: `required` -1 for all but trailing out-parameters, defaults for the optional ones.
template <auto Fn>
void bind_level_function(lua_State* L, const char* name, int required, std::initializer_list<s32> defaults,
                         std::initializer_list<bind_arg_check> checks) {
    bind_fn_info info =
        bind_make_info(name, required < 0 ? bind_function_wrapper<Fn>::required : required, defaults, checks);
    bind_function_raw(L, name, &script_level_wrapper<Fn>, &info, sizeof info);
}

// As BIND_CHECKED, for an operation that needs the level.
#define BIND_ON_LEVEL(L, fn, ...) bind_level_function<&fn>(L, #fn, -1, {}, {__VA_ARGS__})
