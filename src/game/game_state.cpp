// The game driver's state.
#include "game/game_state.h"

bool8 character_ready = FALSE;
s32 turn;
bool no_wilderness_mode;
char player_base[PLAYER_BASE_SIZE];
s16 leaving_quest;
bool8 wizard = FALSE;
u32 seed_flavor;
