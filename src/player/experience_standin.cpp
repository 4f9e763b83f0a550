// Stand-in until levels follow experience: the level stays.
#include "player/player_exp.h"

#include "player/player_type.h"

void check_experience() {}

void gain_exp(s32 amount) {
    player->exp += amount;
    if (player->exp > player->max_exp) player->max_exp = player->exp;
}
