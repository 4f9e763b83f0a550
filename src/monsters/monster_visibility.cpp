// Monster visibility.
#include "monsters/monster_visibility.h"

// Monster visibility is not computed yet: every monster keeps what it had.
void update_monster_view(int, bool) {}
