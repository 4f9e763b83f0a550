// What must hold between any two commands of a soak's game: the pack's counts, the view's copy of the
// sight bits, and the grid, monster and object lists pointing at each other.
#pragma once

#include <string>

// "" when everything holds, else the first fault found.
std::string soak_invariant_fault();
