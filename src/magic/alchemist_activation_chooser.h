// Choosing the activation a growing artifact gains.
#pragma once

// Sets alchemy_chosen_activation to the one chosen, or 0 when the player leaves.
void alchemist_choose_activation();
// Shows the activation's level, cost, item and description; the key pressed.
char alchemist_show_activation(int n);
