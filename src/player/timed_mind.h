// Timed states of the player's mind: confusion, hallucination, paralysis.
#pragma once

// Stand-ins until the timed effects are built: the counter is set (0 to 10000) with no message or
// redraw; true when it changed.
bool set_confused(int v);
bool set_image(int v);
bool set_paralyzed(int v);
