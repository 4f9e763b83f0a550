// The monsters' turns: the pass that gives each monster energy by its speed, and one monster's turn.
#pragma once

#include "foundation/types.h"

// What a monster's step sets off: the engine's own services unless a test points them at its own (a
// trap or an inscription that kills, say). A monster may be gone after any of them.
struct monster_step_services {
    bool (*inscription_fires)(int kind);
    bool (*activate_inscription)(int kind, int y, int x);
    bool (*trigger_trap)(int m_idx);
};
extern monster_step_services monster_step;

// The last monster of a doppelganger race that acted, 0 none; every monster's movement is drawn to it.
extern s16 doppleganger_idx;
// The monster whose turn is being run, 0 outside the monster pass.
extern s16 acting_monster_idx;
// Set while a monster hits or casts at another monster: messages then go through monster_msg.
extern bool monster_vs_monster;
// How loud the player is this pass: 2^(30 - stealth), the stealth held to 0..30.
extern u32 player_noise;

// One monster pass; the game loop calls it once per game turn.
void run_all_monster_turns();
void run_monster_turn(int m_idx);
// Charges the player's mana for a partially summoned monster, or lets it go.
void pay_pet_upkeep(int m_idx);
