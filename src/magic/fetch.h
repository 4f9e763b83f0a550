// Pulling an object to the player's feet, and the name messages give the carried symbiote.
#pragma once

// Fetches the first object in direction dir (5: at the target) weighing at most wgt.
void fetch(int dir, int wgt, bool require_los);
// The symbiote's name, at most 79 characters; the text is overwritten by the next call.
const char* symbiote_name(bool capitalize);
