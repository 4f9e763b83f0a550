// Value tests of the arguments the player package passes on as indexes into the god, class and
// subrace tables.
#pragma once

#include "script/binding.h"

// A god 0..max_gods - 1; the same or GOD_ALL (any god worshipped).
extern const bind_arg_check arg_god;
extern const bind_arg_check arg_god_or_all;
// A class 0..max_c_idx - 1; a specialty the current class has; a subrace 0..max_rmp_idx - 1.
extern const bind_arg_check arg_class;
extern const bind_arg_check arg_specialty;
extern const bind_arg_check arg_subrace;
