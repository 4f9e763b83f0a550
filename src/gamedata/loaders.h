// The one loader every info array goes through: its cache when fresh, else a parse of its text file, a
// new cache, and the array read back from that cache.
#pragma once

#include "gamedata/raw_cache.h"

// Loads the array as its descriptor says. Returns 0; every failure ends the program through quit with
// the loader's message.
int init_info(info_array_desc& desc);

// The two named entry points of one array: its loader `init_NAME` and its cache reader `read_NAME_cache`.
#define INFO_ARRAY_ENTRY_POINTS(name)                                                                        \
    int init_##name() { return init_info(name##_desc); }                                                    \
    int read_##name##_cache(int fd) { return read_info_cache(fd, name##_desc); }

// The arrays whose loaders exist, in start-up order (for tools, tests and benchmarks). A new array adds
// its descriptor here; cave_loaders.cpp shows how one is made.
extern info_array_desc* const info_arrays[];
extern const int info_array_count;
