// Turning an ego object into a growing artifact, and spending the experience it gathers on powers.
#pragma once

#include "foundation/types.h"

struct object_type;

// Converts the object (or opens the power screen of one that already grows).
void alchemist_make_artifact(object_type* o_ptr);
// The power screen of a growing artifact.
void alchemist_artifact_powers(object_type* o_ptr);
// Takes n magic essences from the pack stacks together; FALSE (nothing taken) when fewer are carried.
bool alchemist_use_magic_essences(int n);
// Draws the group's rows in their state colours; the number of rows shown.
int alchemist_show_flag_group(int group, s32 pval);
