// The bonus calculation: every derived value of the player record recomputed from scratch.
#pragma once

#include "foundation/types.h"

// Recomputes everything; silent ignores worn black-breath items and prints nothing. A call made while
// a calculation runs only sets PU_BONUS.
void calc_bonus(bool silent);
// Adds one set of flag words (an object's, or one level's of a race or class) to the record.
void apply_flags(u32 f1, u32 f2, u32 f3, u32 f4, u32 f5, u32 esp, s32 pval, int tval, int to_h, int to_d,
                 int to_a);

// Blows and shots summed from items and forms during a run, added near its end.
extern s32 bonus_blows;
extern s32 bonus_shots;

// Fighting bare-handed in armour heavier than the skill allows.
bool barehand_armor_heavy();
// Fighting bare-handed with every weapon slot empty.
bool barehand_hands_empty();
// The skill of the wielded weapons: 0 with none, -1 when two need different skills.
int weapon_skill();
// The skill of the worn launchers, -1 when they differ.
int launcher_skill();

struct class_blow_limit_type {
    int most;       // most blows
    int min_weight; // weight a weapon counts as at least
    int multiplier;
};
class_blow_limit_type class_blow_limits();

// The rows of the combat tactic and movement mode tables, 0..8 with 4 normal.
#define TACTIC_ROWS 9
struct combat_tactic_type {
    const char* name;
    int to_h, to_d, to_a, stealth, disarm, saving;
};
struct move_mode_type {
    const char* name;
    int speed, searching, stealth, perception;
};
extern const combat_tactic_type combat_tactics[TACTIC_ROWS];
extern const move_mode_type move_modes[TACTIC_ROWS];
