// Stand-in until the recall chooser is built: the player cannot choose, as if backing out.
#include "magic/recall_dungeon.h"

bool reset_recall(bool) { return false; }
