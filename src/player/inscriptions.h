// Floor inscriptions: the eight a grid can carry and what each does.
#pragma once

#include "foundation/types.h"

// One of the eight inscriptions a grid can carry.
struct inscription_info_type {
    char text[40];
    byte when; // trigger bits: 1 engraving fires it, 2 the player stepping on it, 4 a monster
    bool know; // the player may engrave it
    s16 mana;  // taken from the grid's mana when it fires
};
#define MAX_INSCRIPTIONS 8
#define INSCRIPTION_ENGRAVED 1
#define INSCRIPTION_PLAYER_STEPS 2
#define INSCRIPTION_MONSTER_STEPS 4
extern inscription_info_type inscription_info[MAX_INSCRIPTIONS];

// Whether the inscription fires when a monster steps on it.
bool inscription_fires_for_monsters(int kind);
// The inscription's effect at the grid; false when it holds the one who stepped there back. It may
// delete the monster standing there and the objects lying there.
bool activate_inscription(int kind, int y, int x);
