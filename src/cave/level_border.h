// Sealing the level's outer ring.
#pragma once

// The outer ring becomes FEAT_PERM_SOLID; each grid shows what it had (or, on an empty level, filler).
void seal_level_border(bool empty);
