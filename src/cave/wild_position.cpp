// Keeping the player's overworld position on the map.
#include "cave/wild_position.h"

#include <algorithm>

#include "cave/wilderness.h"
#include "foundation/messages.h"
#include "player/player_type.h"

// Clamps each coordinate on its own, so on a 100 x 80 map (120, -3) becomes (99, 0) and the next
// call returns true. The message is sent first and shows the position as it was stored.
bool wild_position_bring_inside() {
    if (!player || max_wild_x < 1 || max_wild_y < 1) return false;
    s32 x = player->wilderness_x, y = player->wilderness_y;
    if (x >= 0 && x < max_wild_x && y >= 0 && y < max_wild_y) return true;
    msg_printf("The overworld position (%d, %d) lies outside the %d x %d map; it is moved inside.", x, y,
               int(max_wild_x), int(max_wild_y));
    player->wilderness_x = std::clamp<s32>(x, 0, max_wild_x - 1);
    player->wilderness_y = std::clamp<s32>(y, 0, max_wild_y - 1);
    return false;
}
