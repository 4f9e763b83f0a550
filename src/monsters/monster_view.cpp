// Monster visibility. Stand-in until it is built: the monster list is not walked.
#include "monsters/monster_view.h"

void update_all_monster_views(bool) {}
