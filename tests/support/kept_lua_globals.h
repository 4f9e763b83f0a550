// Script globals a test defines over the engine's own (its bindings, the module's functions), each put
// back as it was when the keeper goes: a name set to nil instead would take a binding from every later
// game of the process.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class kept_lua_globals {
  public:
    template <typename Names> explicit kept_lua_globals(const Names& names) {
        for (const char* name : names)
            keep(name);
    }
    explicit kept_lua_globals(std::initializer_list<const char*> names);
    ~kept_lua_globals();
    kept_lua_globals(const kept_lua_globals&) = delete;
    kept_lua_globals& operator=(const kept_lua_globals&) = delete;

  private:
    void keep(const char* name);
    std::vector<std::pair<std::string, int>> kept; // name, registry reference of its value
};
