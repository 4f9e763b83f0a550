// Floor inscriptions.
#pragma once

#include "foundation/types.h"

// One of the eight inscriptions a grid can carry.
struct inscription_info_type {
    char text[40];
    byte when; // trigger bits: 2 when stepped on
    bool know;
    s16 mana;
};
#define MAX_INSCRIPTIONS 8
extern inscription_info_type inscription_info[MAX_INSCRIPTIONS];

// Whether the inscription fires when a monster steps on it.
bool inscription_fires_for_monsters(int kind);
// The inscription's effect at the grid; false when it holds the one who stepped there back.
bool activate_inscription(int kind, int y, int x);
