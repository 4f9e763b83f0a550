// The player's chosen melee style.
#pragma once

// The index 0-2 of the chosen style in the style table ("Weapon combat", "Barehanded combat",
// "Bearform combat").
int get_melee_style();
