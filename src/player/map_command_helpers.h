// What the map commands share: the repeat count, the target grid, the worn body's limits, the disarm
// skill, and the counting of doors, traps and chests around the player.
#pragma once

#include "foundation/types.h"

// A pending repeat count becomes command_repeat (count - 1), with the state line redrawn.
void map_take_repeat_count();
// The grid one step in the direction read from the player; FALSE when no direction was given.
bool map_target_grid(int* y, int* x, int* dir);
// A monster standing there is attacked instead, for the turn; TRUE when there was one.
bool map_attack_monster(int y, int x, bool say);
// The worn monster body allows what rf2 names (RF2_OPEN_DOOR, RF2_BASH_DOOR); otherwise the refusal
// is shown and nothing is spent.
bool map_body_allows(u32 rf2, const char* refusal);
// The skill for traps and locks: the disarm skill, a tenth in the dark or blind, a tenth again when
// confused or hallucinating.
int map_disarm_skill();
// A roll against that skill less the difficulty, with 2 % left at worst.
bool map_skill_roll(int skill, int difficulty);

// A feature text (its block or tunnel message) by offset; empty before the features are read.
const char* feature_text(u32 offset);

bool is_door_feat(int feat);
bool is_closed_door_grid(int y, int x);
bool is_open_door_grid(int y, int x);
bool is_detected_trap_grid(int y, int x);
// The grids around the player (and its own grid when asked) that pass the test; the last one found is
// left in (y, x).
int count_adjacent_grids(int* y, int* x, bool (*test)(int y, int x), bool include_own);
// The keypad direction from the player to an adjacent grid; 0 for the player's own grid or a far one.
int direction_to_adjacent(int y, int x);
// The first pack slot holding spikes; -1 when none.
int find_spike();
