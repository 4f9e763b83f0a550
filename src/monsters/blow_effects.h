// What a monster's blow does to the player, by its effect.
#pragma once

#include "foundation/types.h"

struct monster_race;

// Blow effect codes, as the race file names them.
enum {
    RBE_NONE, RBE_HURT, RBE_POISON, RBE_UN_BONUS, RBE_UN_POWER, RBE_EAT_GOLD, RBE_EAT_ITEM, RBE_EAT_FOOD,
    RBE_EAT_LITE, RBE_ACID, RBE_ELEC, RBE_FIRE, RBE_COLD, RBE_BLIND, RBE_CONFUSE, RBE_TERRIFY, RBE_PARALYZE,
    RBE_LOSE_STR, RBE_LOSE_INT, RBE_LOSE_WIS, RBE_LOSE_DEX, RBE_LOSE_CON, RBE_LOSE_CHR, RBE_LOSE_ALL,
    RBE_SHATTER, RBE_EXP_10, RBE_EXP_20, RBE_EXP_40, RBE_EXP_80, RBE_DISEASE, RBE_TIME, RBE_INSANITY,
    RBE_HALLU, RBE_PARASITE, RBE_ABOMINATION, RBE_COUNT
};

// Everything one hit hands to its effect.
struct blow_hit {
    int m_idx;        // the attacking monster; 0 when the symbiote attacks its host
    int race;         // the attacker's race index
    int damage;
    int rlev;         // the attacker's level, at least 1
    int armour;       // the player's ac + to_a
    const char* killer;
    int source_y, source_x; // where an earthquake it causes is centred
    bool symbiote;
    bool obvious;
    bool thief;       // set when the attacker is to flee after its blows
};

// Applies the effect of one hit to the player.
void apply_blow_effect(int effect, blow_hit* hit);
