// Small steps the town buildings share.
#include "game/building_helpers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/screen_text.h"
#include "player/player_type.h"

void clear_rows(int first, int last) {
    for (int row = first; row <= last; row++)
        prt("", row, 0);
}

s32 building_typed_number(const char* text) {
    // strtoll saturates a long digit string, so the clamp sees every overflow.
    const long long v = std::strtoll(text, nullptr, 10);
    return static_cast<s32>(std::clamp<long long>(v, -INT32_MAX, INT32_MAX));
}

void building_gain_gold(s64 gain) {
    player->au = static_cast<s32>(std::clamp<s64>(s64(player->au) + gain, INT32_MIN, INT32_MAX));
}
