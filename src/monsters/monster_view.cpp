// Whether the player sees, senses or knows of each monster.
#include "monsters/monster_view.h"

void update_monster_view(int, bool) {}
