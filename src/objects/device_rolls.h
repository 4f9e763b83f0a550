// The failure rolls of magic devices: staves and wands on the script's chance, rods and activations on
// the device skill against the object's level.
#pragma once

#include "foundation/random.h"
#include "foundation/types.h"

// A draw of 0..m-1; the game's generator in play, a scripted one in tests that sweep every outcome.
using device_draw = s32 (*)(s32 m);

// The staff or wand chance of failure in percent after the easy-use third and, for a staff only, the
// raise of a chance below 3 one time in (4 - chance).
int stick_failure_chance(int chance, bool easy_use, bool staff, device_draw draw = rand_div_int);
// Whether a use at that chance fails.
bool stick_use_fails(int chance, device_draw draw = rand_div_int);

// The skill a rod or activation rolls with: the device skill (halved when confused) less the level
// capped at 50, at least 1, times 10 with easy use.
int device_use_skill(int level, bool easy_use);
// Whether a use at that skill fails: a skill below 3 is first raised to 3 one time in (4 - skill), and
// the use then fails when 1 + R(skill) is below 3.
bool device_skill_fails(int skill, device_draw draw = rand_div_int);
