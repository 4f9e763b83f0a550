// Whether the player sees, senses or knows of each monster.
#include "monsters/monster_view.h"

// Stand-ins until monster visibility is built: every monster keeps what it had.
void update_monster_view(int, bool) {}
void update_all_monster_views(bool) {}
