// Stand-in until floor inscriptions are built: the eight have no text yet, none fires for monsters,
// and none holds back the one who stepped on it.
#include "player/inscriptions.h"

inscription_info_type inscription_info[MAX_INSCRIPTIONS];

bool inscription_fires_for_monsters(int) {
    return false;
}

bool activate_inscription(int, int, int) {
    return true;
}
