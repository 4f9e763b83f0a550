// Stand-in until levels follow experience: the level stays.
#include "player/player_exp.h"

void check_experience() {}
