// The one loader every info array goes through: its cache when fresh, else a parse of its text file, a
// new cache, and the array read back from that cache.
#pragma once

#include "gamedata/raw_cache.h"

// Loads the array as its descriptor says. Returns 0; every failure ends the program through quit with
// the loader's message. A cache that cannot be written is not a failure: the parsed arrays are kept
// and one message per start says why.
int init_info(info_array_desc& desc);

// Forgets what this start has already told the player (the start-up calls it first).
void info_loader_start();

// Removes the temporary cache files an interrupted start left in the data folder.
void info_remove_leftovers();

// Set: every array is parsed from text, whatever cache exists.
extern bool info_skip_caches;
// Set while arrays read from caches this start could explain a parse failure: the failure throws
// info_cached_arrays_suspect instead of ending the program, so the start-up can parse from text.
extern bool info_retry_armed;
struct info_cached_arrays_suspect {};

// The two named entry points of one array: its loader `init_NAME` and its cache reader `read_NAME_cache`.
#define INFO_ARRAY_ENTRY_POINTS(name)                                                                        \
    int init_##name() { return init_info(name##_desc); }                                                    \
    int read_##name##_cache(int fd) { return read_info_cache(fd, name##_desc); }

// The arrays whose loaders exist, in start-up order (for tools, tests and benchmarks). A new array adds
// its descriptor here; cave_loaders.cpp shows how one is made.
extern info_array_desc* const info_arrays[];
extern const int info_array_count;
