// Stand-ins until the savefile is built: there is never a character to load, saving keeps nothing, and
// no level is kept.
#include "game/savefile.h"

#include "cave/level_state.h"
#include "game/game_state.h"

u16 savefile_skill_count = 0;

bool save_game() { return true; }

bool load_savefile() {
    savefile_loaded = FALSE;
    level_ready = false;
    return true;
}

void save_persistent_level() {}
