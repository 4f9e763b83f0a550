// Monster visibility. Stand-in until it is built: monsters stay unseen and the list is not walked.
#include "monsters/monster_view.h"

void update_monster_view(int, bool) {}
void update_all_monster_views(bool) {}
