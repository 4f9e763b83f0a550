// The start-up scripts compiled once: their chunks kept in a cache of their own beside the arrays'
// caches, refused and rebuilt like those when stale, damaged, or made by another Lua build.
#pragma once

#include <lua.hpp>

// "scripts.raw" in the data folder.
#define SCRIPT_CACHE_FILE "scripts.raw"

// What the start-ups took since the counts were cleared: chunks compiled from their files and chunks
// taken from the cache.
struct script_cache_counts {
    int compiled;
    int cached;
};
extern script_cache_counts script_cache_stats;

// While one lives (the start-up), each ".lua" file loaded through script_cache_load comes from the
// cache when the cache holds it unchanged; otherwise it is compiled and its chunk kept. finish() writes
// the cache again when a chunk was compiled; leaving the scope without it (a start that failed) writes
// nothing.
class script_cache_window {
  public:
    script_cache_window();
    ~script_cache_window();
    void finish();
    script_cache_window(const script_cache_window&) = delete;
    script_cache_window& operator=(const script_cache_window&) = delete;
};

// Loads the file's chunk onto the stack as luaL_loadfilex(L, path, "bt") does, with its result.
int script_cache_load(lua_State* L, const char* path);
