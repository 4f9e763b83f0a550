// The activations with rules of their own: whirlwind, analysis, perilous identify, getaway, undead
// summons, the dimension door, word of recall, light absorption and the ring's destruction.
#pragma once

#include "objects/activation_table.h"

void activation_whirlwind();
// False when no monster stood on the chosen grid.
bool activation_analyze_monster();
// False when nothing was identified.
bool activation_perilous_identify();
void activation_getaway();
void activation_summon_undead(int dev);
// False when refused or no destination was chosen.
bool activation_dimension_door(int dev);
void activation_word_of_recall();
// False when the direction was cancelled (the light is absorbed all the same).
bool activation_light_absorption(activation_use& use);
// False when refused; otherwise the object at item is destroyed.
bool activation_ring_destruction(int item);
