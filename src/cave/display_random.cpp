// A small xorshift generator kept apart from the game's.
#include "cave/display_random.h"

namespace {
u32 display_state = 0x9E3779B9u;
}

void display_rand_seed(u32 seed) {
    display_state = seed ? seed : 0x9E3779B9u;
}

int display_rand(int n) {
    if (n <= 1) return 0;
    display_state ^= display_state << 13;
    display_state ^= display_state >> 17;
    display_state ^= display_state << 5;
    return static_cast<int>(display_state % static_cast<u32>(n));
}
