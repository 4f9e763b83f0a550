// The blow vocabulary shared by the melee routines.
#pragma once

#include "foundation/types.h"
#include "monsters/monster_melee.h"

struct blow_method_info {
    const char* player_text; // NULL where the text is drawn from a list
    bool touch, cut, stun;
    int sound;
    const char* monster_text; // "%s" is the defender
    bool wakes;
};

extern const blow_method_info blow_methods[RBM_COUNT];
extern const char* const blow_insults[8];
extern const char* const blow_moans[4];
extern const char* const blow_giggles[3];
extern const char* const blow_songs[2];
