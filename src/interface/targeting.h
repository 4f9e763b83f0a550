// The target state and its test. Stand-in until targeting and the direction prompts are built: the
// globals are the real ones; target_okay knows location targets only.
#pragma once

#include "foundation/types.h"

// 0 no target; > 0 the targeted monster's index in m_list; -1 a location target.
extern s16 target_who;
extern s16 target_row;
extern s16 target_col;

// TRUE for a location target. Stand-in: a monster target is never valid yet (no monster can be tested).
bool target_okay();
