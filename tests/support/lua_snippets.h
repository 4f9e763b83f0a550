// Lua snippets run from tests, and the error texts the binding runtime gives for wrong arguments.
#pragma once

#include <initializer_list>
#include <string>

#include <lua.hpp>

// Runs the code; its results joined by "," through tostring, or "error: " and the error text.
std::string run_lua(lua_State* L, const std::string& code);

struct snippet {
    const char* code;
    std::string expected;
};

// Runs each snippet and expects its result.
void run_table(lua_State* L, std::initializer_list<snippet> cases);

// The error a bound function raises when argument `pos` has the wrong type.
std::string fail_f(const char* fn, int pos, const char* provided, const char* expected);
