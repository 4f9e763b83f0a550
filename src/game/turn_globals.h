// Flags the game loop acts on between turns.
#pragma once

// Stand-in until the command dispatcher is built: set when a monster that shimmers or one made asleep
// by its race appears, so the loop redraws or repairs them.
extern bool monsters_shimmer;
extern bool monsters_need_repair;
