// Levels that change while they are played.
#pragma once

// One step of the cellular evolution of the current level; noise adds random changes.
void evolve_level(bool noise);
