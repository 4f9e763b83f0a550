// What the chosen artifact powers need besides experience: extra items and essences from the pack.
#pragma once

#include "foundation/types.h"

#define ALCHEMY_ITEMS_SHOW 0
#define ALCHEMY_ITEMS_TAKE 1
#define ALCHEMY_ITEMS_CHECK (-1)

// TRUE when every needed item is carried; mode shows them, takes them or only checks.
bool alchemist_artifact_items(s32 new_pval, s32 old_pval, int mode);
// TRUE when every essence and item is carried (and, with take, taken); otherwise shows what is missing.
bool alchemist_artifact_essences(s32 new_pval, s32 old_pval, bool take);
