// The engine's side of the corruptions the module's scripts define.
#pragma once

#include "foundation/types.h"

// One byte per corruption, and how many the scripts declared.
extern s8* corruptions_aux;
extern s16 max_corruptions;

// Makes the corruption bytes (n, cleared) and sets the corruption count.
void alloc_corruptions(s16 n);
