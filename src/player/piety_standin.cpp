// Stand-in until piety is built: the grace of the player's own god moves by the amount.
#include "player/gods.h"

#include "player/player_type.h"

void inc_piety(int god, int amount) {
    if (player->pgod == god) player->grace += amount;
}
