// The integer functions scripts get from the host: bnot, imod, band, bor, bxor, lshift, rshift, arshift.
#pragma once

#include <lua.hpp>

void script_open_bits(lua_State* L);
