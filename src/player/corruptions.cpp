// The corruption bytes.
#include "player/corruptions.h"

#include <cstring>

#include "foundation/memory.h"

// The player record does not exist yet: the bytes it will point at wait here.
s8* corruptions_aux = nullptr;
s16 max_corruptions = 0;

void alloc_corruptions(s16 n) {
    if (n < 0) n = 0;
    mem_release_array(corruptions_aux, static_cast<size_t>(max_corruptions));
    corruptions_aux = mem_acquire_array<s8>(static_cast<size_t>(n));
    if (n) std::memset(corruptions_aux, 0, static_cast<size_t>(n));
    max_corruptions = n;
}
