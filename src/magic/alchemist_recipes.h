// The alchemist's recipes: which kinds and egos have one, and the essences they take or give.
#pragma once

#include "foundation/types.h"

// Index of the artifact that, worn as a light, aids the alchemist.
#define ART_ALCHEMY_AID 209

#define ALCHEMIST_CHECK 0
#define ALCHEMIST_CONSUME (-1)

bool alchemy_artifact_worn();
bool alchemist_recipe_exists(int tval, int sval, int ego, bool artifact);
// Mode 0 checks, -1 takes the essences from the pack, a positive mode extracts that many objects' worth.
// TRUE when a recipe matched and, for check and consume, every essence was there.
bool alchemist_essences(int tval, int sval, int ego, int mode, bool describe);
