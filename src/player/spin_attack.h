// Spinning around: a blow at every monster next to the player.
#pragma once

void spin_attack();
