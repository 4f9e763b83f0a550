// Stand-in until character creation is built: the character is the first sex, race, subrace, class and
// speciality of the module, at level 1 with plain stats and fixed pools.
#include "player/birth.h"

#include <cstring>

#include "cave/level_state.h"
#include "game/game_state.h"
#include "gamedata/init_tables.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"

void player_birth() {
    player_record_wipe();
    player->psex = SEX_MALE;
    player_point_records();
    player->lev = 1;
    player->max_plv = 1;
    player->expfact = 100;
    for (int i = 0; i < STAT_COUNT; i++)
        player->stat_max[i] = player->stat_cur[i] = player->stat_use[i] = 10;
    player->mhp = player->chp = 20;
    player->msp = player->csp = 0;
    player->msane = player->csane = 20;
    player->food = PY_FOOD_FULL - 1;
    player->pspeed = 110;
    player->combat_tactic = player->move_mode = 4; // the normal rows
    player->age = 20;
    player->sc = 50;
    player->lives = 0;
    if (!player_name[0]) std::strcpy(player_name, "Adventurer");
    std::strcpy(player_base, "PLAYER");
    current_dungeon_idx = 0;
}
