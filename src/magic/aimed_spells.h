// Spells aimed in a direction: balls, clouds, waves, walls, bolts and beams. A direction is a keypad
// digit 0..9 (5: the current target when there is one); any other is refused (false, nothing cast).
// Each returns whether the player noticed anything.
#pragma once

#include "foundation/types.h"
#include "magic/effect_types.h"

// A ball of radius rad (at most 16) where the direction's path ends; at the current target it passes
// over the monsters on its way.
bool fire_ball(int typ, int dir, int dam, int rad);
// A ball that stays for `time` turns.
bool fire_cloud(int typ, int dir, int dam, int rad, int time);
// A lasting ball whose shape the EFF_ bits of eff give.
bool fire_wave(int typ, int dir, int dam, int rad, int time, int eff);
// A ball that follows the mana of the grids.
bool fire_druid_ball(int typ, int dir, int dam, int rad);
// A ball whose path strikes every grid on its way.
bool fire_ball_beam(int typ, int dir, int dam, int rad);
// A ball at (y, x), its radius held only by the projection's own limit.
bool fire_ball_at(int y, int x, int typ, int rad, int dam);
bool fire_ball_at_copy(int y, int x, int typ, int rad, int dam);

// A projection along the direction from the player's next grid on; flg gains PROJECT_THRU.
bool project_hook(int typ, int dir, int dam, u32 flg);
bool fire_bolt(int typ, int dir, int dam);
bool fire_beam(int typ, int dir, int dam);
bool fire_druid_bolt(int typ, int dir, int dam);
bool fire_druid_beam(int typ, int dir, int dam);
// A beam that stays for `time` turns.
bool fire_wall(int typ, int dir, int dam, int time);
// A beam with a chance of prob in 100, else a bolt.
bool fire_bolt_or_beam(int prob, int typ, int dir, int dam);
