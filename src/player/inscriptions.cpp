// Floor inscriptions.
#include "player/inscriptions.h"

bool inscription_fires_for_monsters(int) {
    return false;
}

bool activate_inscription(int, int, int) {
    return true;
}
