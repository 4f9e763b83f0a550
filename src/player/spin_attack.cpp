// Spinning around: one blow per weapon hand at every monster in the 3 x 3 square about the player.
#include "player/spin_attack.h"

#include "cave/cave_grid.h"
#include "foundation/messages.h"
#include "player/melee_attack.h"
#include "player/player_type.h"

void spin_attack() {
    msg_print("You start spinning around...");
    const player_type& p = *player;
    for (int y = p.py - 1; y <= p.py + 1; y++)
        for (int x = p.px - 1; x <= p.px + 1; x++)
            if (in_bounds_inner(y, x) && cave_grid[y][x].m_idx) melee_attack_grid(y, x, 1);
}
