// The projection engine: every bolt, beam, ball, breath and cloud acts on the map through project.
#pragma once

#include "foundation/types.h"
#include "magic/projection_path.h"

#define BLAST_RINGS 64 // the largest radius is BLAST_RINGS - 1
#define BLAST_MAX_GRIDS ((2 * BLAST_RINGS - 1) * (2 * BLAST_RINGS - 1))

// Turns and shape flags for the next lasting projection (PROJECT_STAY); project resets both.
extern s32 project_time;
extern u32 project_effect_flags;
// Set around one spell: a projection of the player's also acts on the player.
extern byte project_affect_self;
// How many monster grids the monster pass hit, and the last of them.
extern s32 project_m_n, project_m_y, project_m_x;
// The base delay of one animation step (delay_factor³ milliseconds), 0..9.
extern byte delay_factor;

// A projection from `who` (a monster > 0, the player 0 or below, -100/-101 the grid itself) at (y, x)
// with radius rad; true when the player noticed anything.
bool project(int who, int rad, int y, int x, int dam, int typ, u32 flg);

// Whether monster `who` (> 0) is no live monster, or is the source of a projection now running and was
// deleted since it began (a new monster may hold its slot): the passes then blame nobody and spare no one.
bool project_source_gone(int who);
// Called by the monster list when it deletes a monster: projections it cast are from a source now gone.
void project_forget_source(int m_idx);
