// Gods and piety: following and abandoning a god, piety changes, and the god information screen.
#pragma once

#include "foundation/types.h"

// Piety stays within this many points either way.
#define GRACE_LIMIT 300000

// max scaled by the wisdom index: max × stat_ind[WIS] / 37.
int wisdom_scale(int max);
// Starts worshipping the god unless the character already worships one, cannot believe, or a script refuses.
void follow_god(int god, bool silent);
// Stops worshipping the god (any god with GOD_ALL), losing all piety.
void abandon_god(int god);
// Adds to the piety of the god (any god with GOD_ALL); the sum stops at the limits.
void inc_piety(int god, s32 amount);
// Stores the piety within the limits and asks for its redraw.
void set_grace(s32 value);
bool worships_eru();
// The piety a new character starts with: 0 for a race or class without gods, 200 for a friend of the
// gods, else 100.
s32 starting_piety();
// Shows the worshipped god's description; false without a god.
bool show_god_info();
