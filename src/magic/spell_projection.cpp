// The projection the spells send: the engine itself outside tests.
#include "magic/spell_projection.h"

#include "magic/projection.h"

spell_project_fn spell_project = project;
