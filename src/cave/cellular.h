// Levels that change while they are played.
#pragma once

// One step of the cellular evolution of the current level; noise adds random changes.
void evolve_level(bool noise);
// Steps of the evolution without noise on a level being built, which nothing else changes between them:
// the same level as that many calls of evolve_level(false).
void evolve_new_level(int steps);
