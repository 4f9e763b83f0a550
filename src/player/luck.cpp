// The player's luck mapped onto a range.
#include "player/luck.h"

#include <algorithm>

#include "player/player_type.h"

int luck(int min, int max) {
    int l = player->luck_cur;
    if (l < -30) return min;
    return min + (std::min(l, 30) + 30) * (max - min) / 60;
}
