// Game-wide state kept with the savefile.
#include "game/game_state.h"

s32 turn;
bool no_wilderness_mode;
char player_base[PLAYER_BASE_SIZE];
s16 leaving_quest;
