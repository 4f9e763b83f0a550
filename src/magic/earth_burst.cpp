// The digging burst: walls around the player turn to mud, or the grids next to it shake.
#include "magic/item_curses.h"

#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/earthquake.h"
#include "player/player_type.h"

void earth_burst() {
    if (rand_div_int(player->lev + 80) + 1 < 70) {
        int dir;
        do {
            dir = rand_div_int(9) + 1;
        } while (dir == 5);
        wall_to_mud(dir);
    } else if (rand_div_int(100) + 1 > 30) {
        // The surface and quest levels are never shaken.
        if (!get_level_quest(dun_level) && dun_level) earthquake(player->py, player->px, 1);
    } else {
        for (int dir = 1; dir <= 9; dir++)
            if (dir != 5) wall_to_mud(dir);
    }
}
