// Stand-in until experience is built: the number changes, the level does not follow.
#include "player/experience.h"
#include "player/player_type.h"

void gain_exp(s32 amount) {
    player->exp += amount;
}

void lose_exp(s32 amount) {
    if (amount > player->exp) amount = player->exp;
    player->exp -= amount;
}
