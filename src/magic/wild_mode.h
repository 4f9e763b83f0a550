// Entering and leaving the overview map, and regenerating the level.
#pragma once

// Enters or leaves the overview map (not while a recall is pending on the local map); sets leaving.
void change_wild_mode();
// "The world changes!": the level is left and made again.
void alter_reality();
