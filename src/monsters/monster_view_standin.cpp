// Stand-in until monster visibility is built: no monster is seen.
#include "monsters/monster_view.h"

void update_monster_view(int, bool) {}
