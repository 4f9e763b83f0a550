// The corruption bytes.
#include "player/corruptions.h"

#include <cstring>

#include "foundation/memory.h"
#include "player/player_type.h"

s16 max_corruptions = 0;

void alloc_corruptions(s16 n) {
    if (n < 0) n = 0;
    mem_release_array(player->corruptions_aux, static_cast<size_t>(max_corruptions));
    player->corruptions_aux = mem_acquire_array<s8>(static_cast<size_t>(n));
    if (n) std::memset(player->corruptions_aux, 0, static_cast<size_t>(n));
    max_corruptions = n;
}

// Stand-in until corruptions are built: nothing changes.
void roll_corruption_change() {}
