// Bare-handed and bear-form blows, and the bleeding and poison a blow leaves.
#pragma once

#include "foundation/types.h"

struct monster_type;

// One row of the bare-handed or bear-form table: the message (one "%s" for the monster), the skill the
// row needs, the chance to pass, dice, effect bits and their power.
struct martial_arts {
    const char* desc;
    int min_level;
    int chance;
    int dd, ds;
    int effect;
    int power;
};

#define MA_KNEE 1
#define MA_KICK 2
#define MA_CUT 4
#define MA_STUN 8
#define MA_HUG 16

#define MARTIAL_ARTS_ROWS 17
#define BEAR_FORM_ROWS 8
extern const martial_arts martial_arts_table[MARTIAL_ARTS_ROWS];
extern const martial_arts bear_form_table[BEAR_FORM_ROWS];

// One bare-handed or bear-form blow against the monster: its damage; specials go to blow_special.
s16 martial_arts_blow(int dam, monster_type* m, u32* blow_special);
// The bleeding and poison of the blow's specials.
void apply_bleed_poison(monster_type* m, u32 bits, int dam);
