// Effects of the effect library that nothing in the game calls yet, kept as services.
#pragma once

// Gives the wielded weapon an ego brand of the kind (0..6); ordinary weapons only.
void brand_weapon(int kind);
// One of four random outcomes of a shriek.
void wild_shriek();
// One random effect; a greater power reaches the worse ones.
void wild_magic_effect(int power);
// TRUE when the artifact is worn in one of the ring slots.
bool wearing_artifact_ring(int a_idx);
