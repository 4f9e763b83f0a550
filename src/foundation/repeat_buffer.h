// The command-repeat buffer: the keys and answers of the last command, replayed by "n".
#pragma once

#include "foundation/types.h"

#define REPEAT_MAX 20

// Entries are ints: prompts push quantities as well as keys.
void repeat_push(int key);
bool repeat_pull(int* key);
void repeat_check();
void repeat_reset();
