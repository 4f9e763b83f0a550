// Value tests of the god arguments the player package passes on as indexes into the god table.
#pragma once

#include "script/binding.h"

// A god 0..max_gods - 1; the same or GOD_ALL (any god worshipped).
extern const bind_arg_check arg_god;
extern const bind_arg_check arg_god_or_all;
