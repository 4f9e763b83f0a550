// Experience: gaining and losing it, the character's level that follows it, and objects that learn.
#pragma once

#include "foundation/types.h"

struct object_type;

#define PY_MAX_EXP 99999999

// Applies the experience to the level, both ways.
void check_experience();
// Experience shared with the worn objects that learn, then applied.
void gain_exp(s32 amount);
void lose_exp(s32 amount);
// Levels an object that learns by its experience.
void check_experience_obj(object_type* o);
