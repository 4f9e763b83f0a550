// Stand-in until the symbol query is built: no race is researched and nothing is shown.
#include "objects/research_monster.h"

bool research_monster() {
    return false;
}
