// The start-up scripts compiled once: their chunks kept in a cache of their own beside the arrays'
// caches, refused and rebuilt like those when stale, damaged, or made by another Lua build.
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "foundation/types.h"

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

// One compiled chunk of the cache.
struct script_cache_chunk {
    std::string path; // as the start-up opened it: the chunk's name and its source in the seal
    std::vector<byte> bytes;
};
// The chunks of a script cache file, in the order the start-up loaded them, read and checked as a start
// reads them (sealed, every source unchanged, our Lua build); false when the file is refused or absent.
bool script_cache_read_file(const char* file, std::vector<script_cache_chunk>* out);

// Loads the file's chunk onto the stack as luaL_loadfilex(L, path, "t") does, with its result: text
// from the file, or the sealed cache's compiled chunk of it.
int script_cache_load(lua_State* L, const char* path);
