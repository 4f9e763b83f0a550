// The recall text. It is not written yet: the recall shows nothing.
#include "monsters/monster_recall.h"

void show_monster_recall(int, int, int) {}
