// Luck onto a range.
#include "player/luck.h"

#include "player/player_type.h"

s32 luck(s32 min, s32 max) {
    s32 l = player ? player->luck_cur : 0;
    if (l < -30) return min;
    if (l > 30) l = 30;
    // Worked in 64 bits: a script may give any range.
    return static_cast<s32>(min + (static_cast<s64>(l) + 30) * (static_cast<s64>(max) - min) / 60);
}
