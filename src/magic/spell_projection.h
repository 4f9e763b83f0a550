// Where the projections of the aimed spells, the touches and the area effects on monsters go.
#pragma once

#include "foundation/types.h"

// The projection engine (project) unless a test points it at a recorder.
using spell_project_fn = bool (*)(int who, int rad, int y, int x, int dam, int typ, u32 flg);
extern spell_project_fn spell_project;
