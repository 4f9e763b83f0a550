// Between the hook registry and its script side: calling one script entry of a walk.
#pragma once

#include <cstddef>

#include "foundation/args.h"

enum hook_walk_step {
    HOOK_WALK_ON,      // not handled: the walk goes on
    HOOK_WALK_HANDLED, // handled: the walk ends with TRUE
    HOOK_WALK_BROKEN,  // the script failed: the walk ends with FALSE
};

// True for the letters that take one argument each: O, M, d, l and s.
bool hook_letter_takes_arg(char c);
// The number of result slots a result format fills (its letters, at most the number of slots).
size_t hook_result_letters(const char* results);

// Calls the script function named `script` with the arguments of the format's letters and stores its
// further results in hook_results by the result letters.
hook_walk_step hook_call_script(const char* script, const char* results, const char* fmt, arg_list args);
